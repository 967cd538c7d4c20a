// Most tests of this program build the main window, whose start-up uses its
// accessors: where one would find no control, each of them would crash
// before the checks of the page table could name the page or control. So
// before any test of this program the window's form is checked, and the
// test below owns the check: its shard names the slice or row to add, and
// every other test of this program, test_dialogs and test_forms skips.
#include <gtest/gtest.h>

#include "mainwindow/TolvWindowForm.h"
#include "platform/ControlTable.h"
#include "tests/common/MainWindowFormCheck.h"

namespace {

[[maybe_unused]] const ::testing::Environment* const kMainWindowFormCheckedFirst =
    ::testing::AddGlobalTestEnvironment(new MainWindowFormCheck);

TEST(MainWindowForm, EveryAccessorFindsItsControl) { MainWindowFormCheck().ExpectNoFault(); }

// Two rows of one name, among names numbered by their kind and others: the
// next free number of a kind is one past the highest of its rows whose name
// is the kind's and a number alone.
TEST(MainWindowForm, ANameGivenTwiceIsNamedWithTheNextFreeDesignNumberOfEachKind) {
  const auto row = [](const char* kind, const char* name) {
    ControlRow named;
    named.kind = kind;
    named.name = name;
    return named;
  };
  const TolvWindowForm::Rows rows = {
      row("rectangle", "Rectangle907"), row("rectangle", "Rectangle12"),    row("label", "Label3"),
      row("label", "DateLabel1133"),    row("label", "Client1Label2623"), row("rectangle", "Label500"),
      row("group box", "GroupBox2"),    row("rectangle", "Rectangle907"),
  };
  EXPECT_EQ(NamesGivenTwice(rows),
            "Rectangle907 names 2 rows: a control's name is its own, by which the form and its accessor find it: "
            "give the row added another, one that says what it holds, or the next free design number of its kind "
            "(GroupBox3, Label4, Rectangle908)\n");
}

}  // namespace
