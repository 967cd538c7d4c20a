/*
 * Exercises the editor's item list and its window: adding, copying, moving and deleting items,
 * storing on a change of focus, and placing the dialog on different work areas. The list tests
 * compare the visible rows, the stored items and the enabled buttons after each operation, since
 * the three have to stay in step. The layout tests set the work area through the fake services and
 * then check geometry in pixels.
 */
#include <gtest/gtest.h>

#include <QWheelEvent>

#include "DataFileEditorFixture.h"

using namespace DataFileEditorFixture;

namespace {

// Joins the four button states into one value, so a single comparison covers them. The order in
// the braces is delete, duplicate, up, down.
struct Buttons {
  bool remove, duplicate, up, down;
  bool operator==(const Buttons&) const = default;
};

Buttons Enabled(const TDataFileEditorDlg& d) {
  return {d.DeleteNameBtn()->isEnabled(), d.DuplicateNameBtn()->isEnabled(), d.UpBtn()->isEnabled(),
          d.DownBtn()->isEnabled()};
}

}  // namespace

TEST(DataFileEditorList, NewAppendsASelectedVariableReadyToBeNamed) {
  Editor e;
  e.Select(1);
  e.dlg.NewNameBtnClick();
  // The number in the name is the new item count: four samples and this one give 5. Its row is 4,
  // as rows count from 0.
  EXPECT_EQ(e.ItemAt(4), (Item{"Variable5", "variable", ""}));
  EXPECT_EQ(e.Rows().back(), "Variable5");
  EXPECT_EQ(ListBoxes::SelectedRow(*e.dlg.NameListBox()), 4);
  EXPECT_EQ(e.dlg.fSelectedItem, 4);
  EXPECT_EQ(e.dlg.SizeEdit()->text(), "1");
  EXPECT_TRUE(e.dlg.VariableRadio()->isChecked());
  EXPECT_EQ(e.dlg.NameEdit()->selectedText(), "Variable5");
  // The extra parentheses keep the commas inside the braces from being read as macro arguments.
  // Down is disabled because the new item is last.
  EXPECT_EQ((Enabled(e.dlg)), (Buttons{true, true, true, false}));
  // The array shown before keeps its elements; a new array starts empty.
  EXPECT_EQ(e.ItemAt(1), SampleItems()[1]);
  e.dlg.ArrayRadio()->click();
  // Empty units leave two # side by side. The elements of array A, shown earlier, must not carry
  // over, so the size is 1 and the value is empty.
  EXPECT_EQ(e.ItemAt(4), (Item{"Variable5", "array##1", ""}));
  EXPECT_EQ(e.dlg.Grid()->CellValue(1, 1), "1");
}

TEST(DataFileEditorList, DuplicateCopiesTheShownItemWithItsEdits) {
  Editor e;
  e.Select(0);
  e.Type(e.dlg.ValueEdit(), "7");
  e.dlg.DuplicateNameBtnClick();
  // Both the item and its copy must hold 7, so the typed value has to be stored before the copy is
  // taken.
  EXPECT_EQ(e.ItemAt(0), (Item{"RunCount", "variable#integer", "7"}));
  EXPECT_EQ(e.ItemAt(4), (Item{"RunCountCopy", "variable#integer", "7"}));
  EXPECT_EQ(e.Rows().back(), "RunCountCopy");
  EXPECT_EQ(ListBoxes::SelectedRow(*e.dlg.NameListBox()), 4);
  EXPECT_EQ(e.dlg.NameEdit()->selectedText(), "RunCountCopy");
}

TEST(DataFileEditorList, UpAndDownSwapTheItemsAndKeepItShown) {
  Editor e;
  e.Select(1);
  // The name is still an unsaved edit when Up is clicked; it has to move along with its item and
  // appear cleaned as A2.
  e.Type(e.dlg.NameEdit(), "A.2");
  e.dlg.UpBtnClick();
  EXPECT_EQ(e.Rows(), (std::vector<std::string>{"A2", "RunCount", "B", "E"}));
  EXPECT_EQ(e.ItemAt(0).type, "array#u#3");
  EXPECT_EQ(e.ItemAt(1), SampleItems()[0]);
  EXPECT_EQ(ListBoxes::SelectedRow(*e.dlg.NameListBox()), 0);
  EXPECT_EQ((Enabled(e.dlg)), (Buttons{true, true, false, true}));
  e.dlg.UpBtnClick();  // no item above: nothing changes
  EXPECT_EQ(e.Rows(), (std::vector<std::string>{"A2", "RunCount", "B", "E"}));
  e.dlg.DownBtnClick();
  // Leaving the item after two moves shows that its fields go to row 1, where Down put it. An
  // index left over from before the move would overwrite RunCount instead.
  e.Select(3);
  EXPECT_EQ(e.Items()[1], (Item{"A2", "array#u#3", "1$|~2$|~3"}));
  EXPECT_EQ((Enabled(e.dlg)), (Buttons{true, true, true, false}));
}

TEST(DataFileEditorList, DeleteRemovesTheItemAndShowsNone) {
  Editor e;
  e.Select(1);
  e.dlg.DeleteNameBtnClick();
  EXPECT_EQ(e.Rows(), (std::vector<std::string>{"RunCount", "B", "E"}));
  EXPECT_EQ(e.Items().size(), 3u);
  EXPECT_EQ(ListBoxes::SelectedRow(*e.dlg.NameListBox()), -1);
  EXPECT_EQ(e.dlg.fSelectedItem, -1);
  EXPECT_TRUE(e.dlg.NameEdit()->isHidden());
  EXPECT_EQ((Enabled(e.dlg)), (Buttons{false, false, false, false}));
  // The handlers are called directly, past the disabled buttons, so they must themselves do
  // nothing when the selection is -1.
  e.dlg.UpBtnClick();
  e.dlg.DuplicateNameBtnClick();
  EXPECT_EQ(e.Rows(), (std::vector<std::string>{"RunCount", "B", "E"}));
  // Names follow the count, so a New after a Delete may repeat one.
  e.dlg.NewNameBtnClick();
  EXPECT_EQ(e.Rows().back(), "Variable4");
}

TEST(DataFileEditorList, FocusIntoTheListStoresTheShownItem) {
  Editor e;
  // A widget receives keyboard focus only in an active window, so without this the focus change
  // below might not arrive.
  e.dlg.activateWindow();
  e.Select(0);
  e.Type(e.dlg.ValueEdit(), "9");
  e.dlg.NameListBox()->setFocus();
  EXPECT_EQ(e.ItemAt(0).value, "9");
}

TEST(DataFileEditorLayout, FullScreenAndBackOnTheWorkArea) {
  Editor e;
  e.fake->fScreen = QRect(0, 0, 1440, 877);
  e.dlg.FullScreenCheckBox()->click();
  TDataFileEditorDlg& d = e.dlg;
  // The top 80 pixels stay free for the toolbar, which leaves 877 - 80 = 797 in height.
  EXPECT_EQ(d.geometry(), QRect(0, 80, 1440, 797));
  // The grid grows by as much as the window: 365 + (1440 - 708) = 1097 wide and 221 + (797 - 389)
  // = 629 high. The OK button and the scroll bar move by the same amounts.
  EXPECT_EQ(d.Grid()->size(), QSize(1097, 629));
  EXPECT_EQ(d.Grid()->ColumnWidth(1), 240);
  EXPECT_EQ(d.Grid()->ColumnWidth(2), 857);
  EXPECT_EQ(d.Bounds(d.OKBtn()).topLeft(), QPoint(1351, 761));
  EXPECT_EQ(d.Bounds(d.NameListBox()).height(), 704);
  EXPECT_EQ(d.Bounds(d.GridYScrollBar()).left(), 1404);
  EXPECT_EQ(d.Bounds(d.GridYScrollBar()).height(), 629);
  e.Select(1);
  GrabEditor(d, "full-screen");
  d.FullScreenCheckBox()->click();
  // The window returns to its design size, centred on the work area: (1440 - 708) / 2 = 366 and
  // (877 - 389) / 2 = 244.
  EXPECT_EQ(d.geometry(), QRect(366, 244, 708, 389));
  EXPECT_EQ(d.Grid()->ColumnWidth(1), 120);
  EXPECT_EQ(d.Grid()->ColumnWidth(2), 245);
  EXPECT_EQ(d.Bounds(d.OKBtn()), QRect(619, 353, 69, 20));
  EXPECT_EQ(d.Bounds(d.Grid()), QRect(305, 113, 365, 221));
  EXPECT_EQ(d.Bounds(d.GridYScrollBar()), QRect(672, 113, 16, 221));
}

// On a work area too low for the design height, keeping the window under
// the toolbar and laying it out would undo each other.
TEST(DataFileEditorLayout, ALowWorkAreaSettlesInTheLayout) {
  Editor e;
  e.fake->fScreen = QRect(0, 0, 1000, 400);
  e.dlg.setGeometry(QRect(100, 10, 708, 389));
  // Several rounds let queued moves and layouts run out; the extra round further down then proves
  // that the window has come to rest.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  const QRect settled = e.dlg.geometry();
  // Below the toolbar the window would end at 80 + 389 = 469, past the 400 available, so it is
  // centred instead, at 146 and 5.
  EXPECT_EQ(settled, QRect(146, 5, 708, 389));
  QApplication::processEvents();
  EXPECT_EQ(e.dlg.geometry(), settled);
  // Elsewhere a move above the toolbar is put back under it.
  e.fake->fScreen = QRect(0, 0, 1440, 877);
  e.dlg.setGeometry(QRect(100, 20, 708, 389));
  EXPECT_EQ(e.dlg.geometry().top(), 80);
}

TEST(DataFileEditorLayout, TheWheelScrollsTheGridByItsRows) {
  Editor e({{"L", "list##40", ""}});
  e.Select(0);
  QScrollBar* bar = e.dlg.GridYScrollBar();
  ASSERT_GE(bar->maximum(), 10);
  bar->setValue(2);
  const auto wheel = [&](int notches) {
    const QPointF at(20, 20);
    // One wheel notch is 120 units, and a negative angle turns the wheel down, so positive notches
    // scroll towards later rows.
    QWheelEvent event(at, e.dlg.Grid()->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(e.dlg.Grid(), &event);
    return event.isAccepted();
  };
  // Three notches move the bar from 2 to 5, one row each, although the event itself stays
  // unaccepted.
  EXPECT_FALSE(wheel(3));
  EXPECT_EQ(bar->value(), 5);
  // Nine notches up from 5 would give -4; the bar stops at its minimum.
  wheel(-9);
  EXPECT_EQ(bar->value(), 0);
}
