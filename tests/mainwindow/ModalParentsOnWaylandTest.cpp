// On a Wayland desktop no window is active yet when Tolv's start-up opens the
// case file manager; every window shown modally still has the window it is
// opened from as its parent, so that the desktop keeps it above the window
// it blocks (a manager without one fell behind the main window, which then
// took no input). Under weston with XWayland (tests/common/WaylandDesktop),
// skipped where it is missing.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include "mainwindow/TolvWindow.h"
#include "platform/ModalOpener.h"
#include "platform/UIServices.h"
#include "tests/common/ModalByHand.h"
#include "tests/common/WaylandDesktop.h"
#include "tests/mainwindow/WindowTestSupport.h"
#include "tests/common/WaylandProtocolLog.h"

namespace {

constexpr int kWaitMs = 20000;

// The program tolv on the desktop, with a case in its client folder so that
// its start-up shows the case file manager; stopped when this goes.
class TolvOnTheDesktop {
public:
  TolvOnTheDesktop(const WaylandDesktop& desktop, const std::string& platform,
                   const std::map<std::string, std::string>& variables = {}) {
    fProgram.setProcessEnvironment(desktop.Environment(platform, variables));
    fProgram.start(TOLV_TOLV_PATH, {});
  }
  ~TolvOnTheDesktop() {
    fProgram.kill();
    fProgram.waitForFinished();
  }
  TolvOnTheDesktop(const TolvOnTheDesktop&) = delete;
  TolvOnTheDesktop& operator=(const TolvOnTheDesktop&) = delete;

  // What it has written on its standard error so far.
  const std::string& Errors() {
    fErrors += fProgram.readAllStandardError().toStdString();
    return fErrors;
  }

private:
  QProcess fProgram;
  std::string fErrors;
};

// What an X11 tool prints for these arguments.
std::string ToolOutput(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  process.waitForFinished(5000);
  return process.readAllStandardOutput().toStdString();
}

// The X11 window of that title, as xwininfo lists the display's windows
// ("0x40000d "Manage Client Data Files": ..."); 0 for none.
unsigned long XWindowTitled(const std::string& display, const std::string& title) {
  const QRegularExpression line("(0x[0-9a-f]+) \"" + QRegularExpression::escape(QString::fromStdString(title)) + "\":");
  const auto m = line.match(
      QString::fromStdString(ToolOutput("xwininfo", {"-display", QString::fromStdString(display), "-root", "-tree"})));
  return m.hasMatch() ? m.captured(1).toULong(nullptr, 16) : 0;
}

// The window the window's WM_TRANSIENT_FOR names; 0 for none.
unsigned long TransientFor(const std::string& display, unsigned long window) {
  static const QRegularExpression named("window id # (0x[0-9a-f]+)");
  const auto m = named.match(QString::fromStdString(ToolOutput(
      "xprop", {"-display", QString::fromStdString(display), "-id", QString::number(window), "WM_TRANSIENT_FOR"})));
  return m.hasMatch() ? m.captured(1).toULong(nullptr, 16) : 0;
}

TEST(ModalParentsOnWayland, TheStartUpCaseManagerHasTheMainWindowAsParentThereAndOnX11) {
  const WaylandDesktop desktop;
  if (!desktop.Missing().empty()) GTEST_SKIP() << desktop.Missing();
  ASSERT_FALSE(desktop.XWaylandDisplay().empty());
  PutACaseInTheClientFolder();

  {
    TolvOnTheDesktop tolv(desktop, "wayland", {{"WAYLAND_DEBUG", "client"}});
    // Qt names a toplevel's parent before its title.
    ASSERT_TRUE(QTest::qWaitFor([&] { return WaylandProtocolLog(tolv.Errors()).Titled(kManagerTitle); }, kWaitMs))
        << "no manager shown; the program says:\n" << tolv.Errors();
    const WaylandProtocolLog log(tolv.Errors());
    const auto& toplevels = log.Toplevels();
    const int parent = log.Titled(kManagerTitle)->parent;
    const QStringList asked =
        QString::fromStdString(tolv.Errors()).split('\n').filter(QRegularExpression("-> xdg_(surface|toplevel)@"));
    EXPECT_EQ(parent < 0 ? "none" : toplevels[parent].title, kMainTitle)
        << "the manager's xdg_toplevel.set_parent names the main window's toplevel; the program asked:\n"
        << asked.join('\n').toStdString();
  }

  // Through XWayland the manager is transient for the main window, not for
  // Qt's hidden group leader.
  const std::string& display = desktop.XWaylandDisplay();
  TolvOnTheDesktop tolv(desktop, "xcb");
  unsigned long manager = 0;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (manager = XWindowTitled(display, kManagerTitle)) != 0; }, kWaitMs))
      << "no manager shown; the program says:\n" << tolv.Errors();
  EXPECT_EQ(TransientFor(display, manager), XWindowTitled(display, kMainTitle))
      << "the manager's WM_TRANSIENT_FOR names the main window";
}

// Opened through the Qt services from inside each window's event loop, as a
// person would open and close them: its parent is noted against the window
// it is opened from, then it is closed.
class OpenedFrom {
public:
  void AtNextModal(const QWidget& opener, std::function<void(QWidget&)> then = {}) {
    ModalByHand::AtNextModal([this, &opener, then](QWidget& modal) {
      const QWindow* parent = modal.windowHandle()->transientParent();
      if (parent != opener.windowHandle())
        fFaults += modal.windowTitle().toStdString() + " (" + modal.metaObject()->className() + "): opened from \"" +
                   opener.windowTitle().toStdString() + "\", but its parent is " +
                   (parent ? "\"" + parent->title().toStdString() + "\"" : std::string("none")) + "\n";
      ++fSeen;
      if (then) then(modal);
      if (auto* dialog = qobject_cast<QDialog*>(&modal))
        dialog->reject();
      else
        modal.hide();
    });
  }

  std::string fFaults;
  int fSeen = 0;
};

TEST(ModalParentsOnWayland, EachKindOfModalWindowHasTheWindowItIsOpenedFromAsParent) {
  if (!WaylandChild::InChild()) {
    const std::string why = WaylandChild::RunThisTest(Compositor::Weston, "wayland");
    if (!why.empty()) GTEST_SKIP() << why;
    return;
  }
  const ModalByHand::ScopedQtUI qtUI;
  TolvWindow main;
  ModalOpener::SetMainWindow(&main);  // as the program does
  main.show();                        // and the first window opens before the desktop activates it
  OpenedFrom opened;

  // The case file manager, and from it a form dialog and the file chooser.
  opened.AtNextModal(main, [&](QWidget& manager) {
    const auto click = [&](const char* button) {
      QTest::mouseClick(manager.findChild<QPushButton*>(button), Qt::LeftButton);
    };
    opened.AtNextModal(manager);
    click("AdvisorBtn");
    opened.AtNextModal(manager);
    click("ImportBtn");
  });
  main.doSelectClient();

  opened.AtNextModal(main);
  UI().MessageBox("A message");
  opened.AtNextModal(main);
  UI().AskYesNoCancel("Save changes to Ann");
  opened.AtNextModal(main);
  UI().ChooseSaveFile("", "Ann.tolv");
  opened.AtNextModal(main);
  QPrinter printer;
  UI().PrintDialog(printer);

  EXPECT_EQ(opened.fSeen, 7);
  EXPECT_EQ(opened.fFaults, "");
  ModalOpener::SetMainWindow(nullptr);
}

}  // namespace
