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
  // GTK keeps allocations until exit whose stacks end in glib's allocator,
  // where no suppression can tell them apart: the child's leaks go unchecked.
  // The parent runs the same test without GTK, leak-checked.
  const std::string sanitizer = qEnvironmentVariable("ASAN_OPTIONS").toStdString();
  return XServerChild::RunThisTest(false, {{"QT_QPA_PLATFORM", "offscreen"},
                                           {"QT_QPA_PLATFORMTHEME", "gtk3"},
                                           {"GTK_THEME", "Adwaita:dark"},
                                           {"ASAN_OPTIONS", sanitizer + (sanitizer.empty() ? "" : ":") + "detect_leaks=0"},
                                           {kInChild, "1"}});
}

bool InChild() { return qEnvironmentVariableIsSet(kInChild); }

bool HandedADarkPalette() { return QGuiApplication::palette().color(QPalette::Window).lightness() < 128; }

}  // namespace DarkDesktop
