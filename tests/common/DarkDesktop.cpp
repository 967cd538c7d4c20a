#include "tests/common/DarkDesktop.h"

#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPalette>

#include "tests/common/XServerChild.h"

namespace DarkDesktop {

namespace {

constexpr const char* kInChild = "TOLV_DARK_DESKTOP";

bool GtkThemeInstalled() {
  return QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platformthemes/libqgtk3.so");
}

}  // namespace

std::string RunThisTest() {
  if (!GtkThemeInstalled()) return "Qt's GTK platform theme (qt6-gtk-platformtheme) is not installed";
  return XServerChild::RunThisTest(false, {{"QT_QPA_PLATFORM", "offscreen"},
                                           {"QT_QPA_PLATFORMTHEME", "gtk3"},
                                           {"GTK_THEME", "Adwaita:dark"},
                                           {kInChild, "1"}});
}

bool InChild() { return qEnvironmentVariableIsSet(kInChild); }

bool HandedADarkPalette() { return QGuiApplication::palette().color(QPalette::Window).lightness() < 128; }

}  // namespace DarkDesktop
