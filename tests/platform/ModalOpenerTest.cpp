// A window shown modally has the window it is opened from as its parent for
// the window system, which keeps it above that window, whichever window the
// desktop has activated: at start-up on Wayland none is yet when the case
// file manager opens, and a click on the blocked main window activates it
// while a dialog stays modal over it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <string>

#include "platform/ModalOpener.h"
#include "platform/QtUIServices.h"
#include "tests/common/XServerChild.h"
#include "tests/fakes/FakeUIServices.h"

namespace {

const QWindow* ParentOf(const QWidget& window) {
  return window.windowHandle() ? window.windowHandle()->transientParent() : nullptr;
}

TEST(ModalOpener, AModalWindowHasItsOpenerAsParentWhicheverWindowIsActive) {
  ScopedFakeUI fake;
  QWidget main;
  ModalOpener::SetMainWindow(&main);
  main.show();
  QApplication::processEvents();
  QApplication::setActiveWindow(nullptr);  // the desktop has activated no window yet

  QWidget dialog;
  QWidget inner;
  fake->fModalScripts.push_back([&](QWidget&) {
    QApplication::setActiveWindow(&main);  // the blocked main window clicked
    UI().RunModal(inner);
  });
  UI().RunModal(dialog);
  EXPECT_EQ(ParentOf(dialog), main.windowHandle()) << "the main window, where no window is active";
  EXPECT_EQ(ParentOf(inner), dialog.windowHandle()) << "the modal window it is opened from, not the active window";

  // Only a shown main window counts: Setwell's messages before its window shows have none.
  main.hide();
  QApplication::setActiveWindow(nullptr);
  QWidget beforeTheWindow(nullptr, Qt::Dialog);
  UI().RunModal(beforeTheWindow);
  EXPECT_EQ(ParentOf(beforeTheWindow), nullptr);
  // A dialog would be named transient for a window nobody sees (X11's Qt
  // names its leader window): it stands alone.
  EXPECT_EQ(beforeTheWindow.windowType(), Qt::Window);
  ModalOpener::SetMainWindow(nullptr);
}

// A main window made as a dialog (Setwell's, of a modal frame) is opened from
// no window: it stands alone from the start, keeping its size and flags.
TEST(ModalOpener, AMainWindowMadeAsADialogStandsAlone) {
  QWidget main(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  main.resize(396, 238);
  ModalOpener::SetMainWindow(&main);
  EXPECT_EQ(main.windowType(), Qt::Window);
  EXPECT_TRUE(main.windowFlags() & Qt::CustomizeWindowHint);
  EXPECT_EQ(main.size(), QSize(396, 238));
  main.show();
  EXPECT_EQ(ParentOf(main), nullptr);
  ModalOpener::SetMainWindow(nullptr);
}

// What the X server holds as a window's parent for the window manager, as
// xprop prints it ("… not found." where none).
std::string TransientFor(const QWidget& window) {
  QProcess xprop;
  xprop.start("xprop", {"-id", QString::number(window.winId()), "WM_TRANSIENT_FOR"});
  xprop.waitForFinished(10000);
  return xprop.readAllStandardOutput().trimmed().toStdString();
}

// Qt's message box, shown by the program's own UI services, answered by
// this once it shows; what the X server held as its parent.
std::string ParentOfAMessageBox() {
  std::string parent;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    parent = TransientFor(*box);
    box->accept();
  });
  answer.start(50);
  QtUIServices().MessageBox("A message");
  return parent;
}

// A message box names the window it is opened from as its parent, and
// where no window is shown (Setwell's abort, its main window hidden), none:
// Qt's X11 client would name its own leader window, which nobody sees, and
// GNOME's compositor logs that parent as invalid.
TEST(ModalOpener, AMessageBoxNamesAShownParentOrNoneOnX11) {
  if (!XServerChild::UnderX()) {
    const std::string why = XServerChild::RunThisTest(false);
    if (!why.empty()) GTEST_SKIP() << why;
    return;
  }
  const std::string alone = ParentOfAMessageBox();
  EXPECT_NE(alone.find("not found"), std::string::npos) << alone;

  QWidget main;
  ModalOpener::SetMainWindow(&main);
  main.show();
  const std::string opener = "0x" + QString::number(main.winId(), 16).toStdString();
  const std::string parent = ParentOfAMessageBox();
  EXPECT_NE(parent.find(opener), std::string::npos) << parent << "; the main window is " << opener;
  ModalOpener::SetMainWindow(nullptr);
}

}  // namespace
