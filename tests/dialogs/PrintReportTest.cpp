// The report page-order dialog: its form, the lists filled from the saved
// order, the arrow buttons shown only where a move is allowed, the moves,
// and what Print and Cancel store.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <QLabel>
#include <QPushButton>

#include "tests/app/CaseFixture.h"
#include "app/ReportLayout.h"
#include "dialogs/PrintReportDlg.h"
#include "foundation/Utf8.h"
#include "platform/FormBevelButton.h"
#include "platform/FormListBox.h"
#include "platform/ListBoxes.h"

namespace {

using namespace GlobalModule;

using Names = std::vector<std::string>;

// Reads column 0 from the top row down, so the order of the rows counts in every comparison made
// with it. An empty list gives an empty Names.
Names Rows(const FormListBox& list) {
  Names names;
  for (int row = 0; row < list.ListCount(); ++row) names.push_back(list.Cell(row, 0));
  return names;
}

// The arrow buttons shown, in the order Up, Down, Left, Right.
Names ShownArrows(const PrintReportDlg& dialog) {
  Names shown;
  // isHidden tells whether the button itself was hidden. isVisible would be false for all four
  // while the dialog has not been shown, as in the tests that only call Load.
  for (const char* name : {"UpBtn", "DownBtn", "LeftBtn", "RightBtn"})
    if (!dialog.Control<QWidget>(name)->isHidden()) shown.push_back(name);
  return shown;
}

std::string PageOrderFileBytes(const std::string& path) {
  // Binary mode keeps the bytes as they were written. A file that is not there gives an empty
  // string, so a test that looks for text in it fails on the comparison.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The page order and the preference path are globals, and Save writes a real file. Both are
// therefore reset before and after each test, and a file found by a test was written by that test.
class PageOrderDialog : public ::testing::Test {
protected:
  void SetUp() override {
    ClearCase();
    // The test run has to set XDG_CONFIG_HOME, as the path is built straight from it.
    fPreferencePath = std::filesystem::path(getenv("XDG_CONFIG_HOME")).string() + "/Tolv.ini";
    std::filesystem::remove(fPreferencePath);
  }
  void TearDown() override {
    std::filesystem::remove(fPreferencePath);
    ClearCase();
  }

  // The print-report command's protocol, with the person's part scripted.
  void RunCommand(std::function<void(PrintReportDlg&)> person) {
    // The script is queued before RunModal, which has to find it waiting. The cast is to a
    // reference, so it throws if some other window is run in the dialog's place.
    fUI->fModalScripts.push_back([person](QWidget& window) { person(dynamic_cast<PrintReportDlg&>(window)); });
    PrintReportDlg dialog;
    dialog.Load();
    dialog.EnableBtns();
    UI().RunModal(dialog);
    // The compare ignores letter case, and the form spells this button OkBtn. After any other
    // answer Save is not called, so both the stored order and the file stay as they were.
    if (Utf8::EqualsIgnoreCase(dialog.fBtnName, "OKBtn")) dialog.Save();
  }

  ScopedFakeUI fUI;
};

TEST_F(PageOrderDialog, FormAsDesigned) {
  PrintReportDlg dialog;
  EXPECT_EQ(dialog.windowTitle(), "Print Report");
  EXPECT_EQ(dialog.AreaSize(), QSize(598, 432));
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(dialog.DefaultButton(), dialog.Control<QPushButton>("OkBtn"));
  EXPECT_EQ(dialog.CancelButton(), dialog.Control<QPushButton>("CancelBtn"));
  struct Place {
    const char* name;
    QRect rect;
  };
  const Place places[] = {
      {"OkBtn", {464, 392, 80, 20}},        {"CancelBtn", {372, 392, 80, 20}}, {"UnprintedListbox", {20, 51, 256, 329}},
      {"PrintedListbox", {288, 51, 256, 329}}, {"RightBtn", {288, 20, 22, 22}},  {"LeftBtn", {253, 20, 22, 22}},
      {"DownBtn", {556, 229, 22, 22}},      {"UpBtn", {556, 195, 22, 22}},      {"Label1", {93, 28, 117, 20}},
      {"Label2", {372, 28, 100, 20}},
  };
  // Equal counts mean that a control added to the form fails here until it gets a place above. The
  // test stops before the single controls are looked at.
  ASSERT_EQ(PrintReportDlg::FormRows().size(), std::size(places));
  for (const Place& place : places) {
    auto* control = dialog.Control<QWidget>(place.name);
    ASSERT_NE(control, nullptr) << place.name;
    EXPECT_EQ(dialog.Bounds(control), place.rect) << place.name;
  }
  for (const char* name : {"RightBtn", "LeftBtn", "DownBtn", "UpBtn"}) {
    auto* button = dialog.Control<FormBevelButton>(name);
    // A button without a focus policy leaves the keyboard focus where it was when it is clicked.
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << name;
    EXPECT_FALSE(button->icon().isNull()) << name;
  }
  EXPECT_EQ(dialog.Control<FormBevelButton>("LeftBtn")->palette().color(QPalette::Button), QColor(Qt::black));
  EXPECT_EQ(dialog.Control<QLabel>("Label2")->text(), "Printed Pages");
}

TEST_F(PageOrderDialog, EmptyOrderPrintsTheTitlePageOnly) {
  PrintReportDlg dialog;
  dialog.Load();
  dialog.EnableBtns();
  EXPECT_EQ(Rows(dialog.PrintedList()), Names{"Title & Disclosure"});
  const Names& pages = ReportLayout::EntryNames();
  // The title page is the first entry name and is already in the printed list, so the expected
  // rest starts at the second entry.
  EXPECT_EQ(Rows(dialog.UnprintedList()), Names(pages.begin() + 1, pages.end())) << "the others in canonical order";
  EXPECT_EQ(dialog.UnprintedList().Cell(0, 0), "Home");
  EXPECT_EQ(ListBoxes::SelectedRow(dialog.UnprintedList()), 0);
  // Row -1 means that nothing is selected. With no printed row selected there is nothing to move
  // up, down or left, and only Right is shown.
  EXPECT_EQ(ListBoxes::SelectedRow(dialog.PrintedList()), -1);
  EXPECT_EQ(ShownArrows(dialog), Names{"RightBtn"});
}

// The saved order decides which pages print, not in which order; letter
// case does not matter, and the title page is always first.
TEST_F(PageOrderDialog, SavedOrderGivesMembershipInCanonicalOrder) {
  fPrintPageOrder = "glossary|HOME";
  RunCommand([](PrintReportDlg& dialog) {
    EXPECT_EQ(Rows(dialog.PrintedList()), (Names{"Title & Disclosure", "Home", "Glossary"}));
    FakeUI::PressButton(dialog, "Print");
  });
  EXPECT_EQ(fPrintPageOrder, "Title & Disclosure|Home|Glossary");
  // The bracket right after Glossary pins the end of the stored list: a trailing bar or one more
  // page would not match.
  EXPECT_THAT(PageOrderFileBytes(fPreferencePath), ::testing::HasSubstr("Title & Disclosure|Home|Glossary]"))
      << "the order in " << fPreferencePath;
}

TEST_F(PageOrderDialog, AllPagesPrintedJoinWithoutATrailingBar) {
  fPrintPageOrder = PrintReportDlg::ReportPageNames();
  RunCommand([](PrintReportDlg& dialog) {
    EXPECT_EQ(dialog.UnprintedList().ListCount(), 0);
    EXPECT_EQ(ShownArrows(dialog), Names{}) << "no arrow shown while every page is printed";
    FakeUI::PressKey(dialog, Qt::Key_Return);
  });
  EXPECT_EQ(fPrintPageOrder, PrintReportDlg::ReportPageNames());
  // Names joined by bars have one bar fewer than there are names, so bars plus one must equal the
  // number of entries. A trailing bar would make it one too many.
  EXPECT_EQ(std::count(fPrintPageOrder.begin(), fPrintPageOrder.end(), '|') + 1,
            static_cast<std::ptrdiff_t>(ReportLayout::EntryNames().size()));
}

TEST_F(PageOrderDialog, ArrowsFollowThePrintedSelection) {
  fPrintPageOrder = "Home|Glossary";
  PrintReportDlg dialog;
  dialog.Load();
  struct Case {
    int row;
    Names shown;
  };
  // The printed rows are the title page, Home and Glossary. Row 0 is the title page, which can't
  // move. Row 1 can't go up, as that would put it above the title page, and row 2 has nothing
  // below it. Right shows each time because pages remain unprinted.
  const Case cases[] = {
      {0, {"RightBtn"}},
      {1, {"DownBtn", "LeftBtn", "RightBtn"}},
      {2, {"UpBtn", "LeftBtn", "RightBtn"}},
  };
  for (const Case& c : cases) {
    ListBoxes::SelectRow(dialog.PrintedList(), c.row);  // the list's Change runs EnableBtns
    EXPECT_EQ(ShownArrows(dialog), c.shown) << "row " << c.row;
  }
  fPrintPageOrder = "Home";
  PrintReportDlg two;
  two.Load();
  // Home is now both the first row below the title page and the last row, so neither Up nor Down
  // is offered.
  ListBoxes::SelectRow(two.PrintedList(), 1);
  EXPECT_EQ(ShownArrows(two), (Names{"LeftBtn", "RightBtn"}));
}

TEST_F(PageOrderDialog, MovesKeepThePagesAndTheirPlaces) {
  fPrintPageOrder = "Glossary";
  PrintReportDlg dialog;
  dialog.Load();
  ListBoxes::SelectRow(dialog.UnprintedList(), 0);  // Home
  // Right appends the page at the end, so Home lands after Glossary and not in canonical order.
  // The next unprinted page moves up into row 0 and is selected, ready for another Right.
  dialog.RightBtnClick();
  EXPECT_EQ(Rows(dialog.PrintedList()), (Names{"Title & Disclosure", "Glossary", "Home"}));
  EXPECT_EQ(dialog.UnprintedList().Cell(0, 0), "Return Strings");
  EXPECT_EQ(ListBoxes::SelectedRow(dialog.UnprintedList()), 0);

  ListBoxes::SelectRow(dialog.PrintedList(), 2);
  // The selection goes with the moved page, from row 2 to row 1 and back again with Down, so
  // repeated clicks keep moving the same page.
  dialog.UpBtnClick();
  EXPECT_EQ(Rows(dialog.PrintedList()), (Names{"Title & Disclosure", "Home", "Glossary"}));
  EXPECT_EQ(ListBoxes::SelectedRow(dialog.PrintedList()), 1);
  dialog.DownBtnClick();
  EXPECT_EQ(Rows(dialog.PrintedList()), (Names{"Title & Disclosure", "Glossary", "Home"}));
  EXPECT_EQ(ListBoxes::SelectedRow(dialog.PrintedList()), 2);

  // Left puts the page at the end of the unprinted list and selects the last
  // printed row.
  ListBoxes::SelectRow(dialog.PrintedList(), 1);
  dialog.LeftBtnClick();
  EXPECT_EQ(Rows(dialog.UnprintedList()).back(), "Glossary");
  EXPECT_EQ(Rows(dialog.PrintedList()), (Names{"Title & Disclosure", "Home"}));
  EXPECT_EQ(ListBoxes::SelectedRow(dialog.PrintedList()), 1);
  // The second Left takes Home, the row the first one selected. Only the title page is left, and
  // it offers no Left.
  dialog.LeftBtnClick();
  EXPECT_EQ(ListBoxes::SelectedRow(dialog.PrintedList()), 0);
  EXPECT_EQ(ShownArrows(dialog), Names{"RightBtn"});
  // The one added is the title page. The sum shows that the moves neither lost a page nor listed
  // one twice.
  EXPECT_EQ(dialog.UnprintedList().ListCount() + 1, static_cast<int>(ReportLayout::EntryNames().size()));
}

TEST_F(PageOrderDialog, CancelStoresAndWritesNothing) {
  fPrintPageOrder = "Home";
  RunCommand([](PrintReportDlg& dialog) {
    // The move changes the dialog's lists only. Escape must not give the OK answer, so RunCommand
    // never reaches Save, and the file that SetUp removed stays absent.
    dialog.RightBtnClick();
    FakeUI::PressKey(dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(fPrintPageOrder, "Home");
  EXPECT_FALSE(std::filesystem::exists(fPreferencePath));
}

// Leaves a picture of the dialog for a person to look at.
TEST_F(PageOrderDialog, GrabsTheDialog) {
  fPrintPageOrder = "Home|Accumulation|Glossary";
  PrintReportDlg dialog;
  dialog.Load();
  // With the title page four rows are printed, so row 2 has room to move both ways and the picture
  // shows all four arrows.
  ListBoxes::SelectRow(dialog.PrintedList(), 2);
  dialog.show();
  const std::filesystem::path folder = std::filesystem::path(TOLV_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(dialog.grab().save(QString::fromStdString((folder / "print-report-dialog.png").string())))
      << "the picture could not be written to " << folder / "print-report-dialog.png";
}

}  // namespace
