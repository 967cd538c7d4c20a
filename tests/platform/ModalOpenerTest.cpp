// A window shown modally has the window it is opened from as its parent for
// the window system, which keeps it above that window, whichever window the
// desktop has activated: at start-up on Wayland none is yet when the case
// file manager opens, and a click on the blocked main window activates it
// while a dialog stays modal over it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include "platform/FakeUIServices.h"
#include "platform/ModalOpener.h"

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

}  // namespace
