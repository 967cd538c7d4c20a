/*
 * Tests how dialogs are placed, opened and closed, and how a row is looked up by its text in lists
 * and popups. The dialog tests queue a script in the fake UI, show a small two-button form
 * modally, and judge the result by the button name the form stored before hiding. The lookup tests
 * build throwaway widgets and compare row numbers, with -1 for no match.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTreeWidget>

#include "foundation/DialogBracket.h"
#include "foundation/GlobalsVy.h"
#include "foundation/Utf8.h"
#include "foundation/ViewConst.h"
#include "platform/FormWindow.h"
#include "tests/fakes/FakeUIServices.h"

namespace {

// The parent owns the returned list and deletes it, so callers can pass the result straight into a
// lookup. The second column holds "x" in each row; only the first carries the text searched for.
QTreeWidget* ListOf(QWidget& parent, const std::vector<const char*>& rows) {
  auto* list = new QTreeWidget(&parent);
  for (const char* row : rows) list->addTopLevelItem(new QTreeWidgetItem(QStringList{row, "x"}));
  return list;
}

// A dialog with OK and Cancel whose buttons store a name and hide it.
class ResultDlg : public FormWindow {
public:
  explicit ResultDlg(std::string okName) : FormWindow(WindowRecord{}) {
    BuildForm({{"push button", okName, "", 0, 10, 10, 60, 20, "OK", Settings().Default(), "",
                {On(Event::Action, &ResultDlg::Ok_Action)}},
               {"push button", "CancelBtn", "", 0, 80, 10, 60, 20, "Cancel", Settings().Cancel(), "",
                {On(Event::Action, &ResultDlg::Cancel_Action)}}});
    fOkName = okName;
  }
  void Ok_Action() { Close(fOkName); }
  void Cancel_Action() { Close("CancelBtn"); }

private:
  // The name is stored before the form hides, so it is in place when the modal show returns and
  // the caller reads it.
  void Close(const std::string& name) {
    fBtnName = name;
    hide();
  }
  std::string fOkName;
};

// Runs the whole bracket in order: DialogStart, modal show, DialogEnd. The button name is read
// before the dialog is handed to DialogEnd.
bool OpenedWithOK(ResultDlg& dlg) {
  ViewConst::DialogStart("Dialog");
  ViewConst::ModalScriptShow(dlg);
  const bool ok = Utf8::EqualsIgnoreCase(dlg.fBtnName, "OKBtn");
  ViewConst::DialogEnd(&dlg);
  return ok;
}

}  // namespace

TEST(UnderToolbar, MovedAboveTheToolbarComesBackAndIsCutToTheScreen) {
  ScopedFakeUI fake;
  fake->fScreen = QRect(0, 0, 1000, 700);
  QWidget tall;
  tall.setGeometry(50, 30, 300, 650);
  ViewConst::UnderToolbar(tall);
  // Top 30 is above 80, so the window moves down to 80. Its height of 650 is cut to 638, which
  // puts the lower edge at 80 + 638 = 718. The next window, 500 high, would end at 580 and keeps
  // its height.
  EXPECT_EQ(tall.geometry(), QRect(50, 80, 300, 638));

  QWidget shorter;
  shorter.setGeometry(50, 30, 300, 500);
  ViewConst::UnderToolbar(shorter);
  EXPECT_EQ(shorter.geometry(), QRect(50, 80, 300, 500));

  QWidget low;  // top 80 or more: kept, even reaching below the screen
  low.setGeometry(50, 100, 300, 900);
  ViewConst::UnderToolbar(low);
  EXPECT_EQ(low.geometry(), QRect(50, 100, 300, 900));
}

TEST(ListLookups, LastMatchIgnoringCaseWins) {
  QWidget parent;
  EXPECT_EQ(ViewConst::IndexOfListBox(ListOf(parent, {"A", "b", "a"}), "a"), 2);
  EXPECT_EQ(ViewConst::IndexOfListBox(ListOf(parent, {"A", "b", "a"}), "c"), -1);
  EXPECT_EQ(ViewConst::IndexOfListBox(ListOf(parent, {}), "a"), -1);
  EXPECT_EQ(ViewConst::IndexOfListBox(nullptr, "a"), -1);
  // Letter case is also ignored outside ASCII.
  EXPECT_EQ(ViewConst::IndexOfListBox(ListOf(parent, {"Ärger", "x"}), "äRGER"), 0);

  QComboBox popup;
  popup.addItems({"b", "A"});
  EXPECT_EQ(ViewConst::IndexOfPopup(popup, "a"), 1);
  EXPECT_EQ(ViewConst::IndexOfPopup(popup, "c"), -1);
}

// Sales.data and sales.data are two files: a list of files selects the one
// named, and a letter-case twin only when the name itself is not listed.
TEST(ListLookups, AFileNameFindsItselfBeforeItsLetterCaseTwin) {
  QWidget parent;
  const struct {
    std::vector<const char*> rows;
    const char* name;
    std::int64_t row;
  } cases[] = {
      {{"Sales.data", "sales.data", "SALES.data"}, "Sales.data", 0},
      {{"Sales.data", "sales.data", "SALES.data"}, "sales.data", 1},
      {{"Sales.data", "sales.data"}, "SALES.data", 1},  // no exact one: the last twin
      {{"Other.data"}, "Sales.data", -1},
  };
  // The list and the popup overloads must agree on each case.
  for (const auto& c : cases) {
    QComboBox popup;
    for (const char* row : c.rows) popup.addItem(row);
    EXPECT_EQ(ViewConst::IndexOfFileName(ListOf(parent, c.rows), c.name), c.row) << c.name;
    EXPECT_EQ(ViewConst::IndexOfFileName(popup, c.name), c.row) << c.name;
  }
  EXPECT_EQ(ViewConst::IndexOfFileName(nullptr, "a"), -1);
}

TEST(DialogResult, OKBtnIgnoringCaseIsOKAndAnythingElseCancel) {
  ScopedFakeUI fake;
  ResultDlg okBtn("OkBtn");
  fake->fModalScripts.push_back(FakeUI::Press("OkBtn"));
  EXPECT_TRUE(OpenedWithOK(okBtn));

  ResultDlg cancelled("OKBtn");
  fake->fModalScripts.push_back(FakeUI::Press("CancelBtn"));
  EXPECT_FALSE(OpenedWithOK(cancelled));

  // No script is queued, so neither button handler runs and no OK name is stored.
  ResultDlg closed("OKBtn");  // closed without any button
  EXPECT_FALSE(OpenedWithOK(closed));
}

TEST(DialogResult, DoShowModalPlacesAtTopLeftOnlyWhenAsked) {
  ScopedFakeUI fake;
  ResultDlg stays("OKBtn");
  stays.setGeometry(200, 150, 300, 100);
  ViewConst::DoShowModal(stays);
  EXPECT_EQ(stays.geometry().topLeft(), QPoint(200, 150));

  // The flag is set only after the first dialog was shown, so that one keeps its place and the
  // second moves to (5, 40).
  ViewConst::gPresentTopLeft = true;
  ResultDlg moved("OKBtn");
  moved.setGeometry(200, 150, 300, 100);
  ViewConst::DoShowModal(moved);
  EXPECT_EQ(moved.geometry().topLeft(), QPoint(5, 40));
}
