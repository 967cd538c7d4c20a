/*
 * Checks how the data file editor turns items into fields and back, and when it writes its file.
 * Selecting a row shows an item; selecting another one or pressing OK stores the fields into the
 * name, type and value lists, and OK then writes the lists to the file. Tests that look at stored
 * items therefore have to leave the item or press OK first. Rows of the list box count from 0, the
 * string lists and the grid from 1. A refused or failed OK leaves the window open and the old file
 * in place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <QKeyEvent>

#include "ChartDesignSupport.h"
#include "DataFileEditorFixture.h"
#include "chart/ChartDesignRegistry.h"
#include "chart/VyChart.h"
#include "chartdesign/ChartDesignOpeners.h"
#include "grid/TGrid.h"
#include "platform/AtomicFile.h"

using namespace DataFileEditorFixture;

namespace {

// isHidden tells a field's own state, while isVisible would also be false for a field whose window
// is not shown.
bool ItemFieldsHidden(const TDataFileEditorDlg& d) {
  for (QWidget* field : std::initializer_list<QWidget*>{d.NameLabel(), d.NameEdit(), d.TypeLabel(), d.VariableRadio(),
                                                        d.ArrayRadio(), d.ListRadio(), d.SizeLabel(), d.SizeEdit(),
                                                        d.UnitsLabel(), d.UnitsEdit(), d.ValueLabel(), d.ValueEdit(),
                                                        d.DataLabel(), d.Grid(), d.GridYScrollBar()})
    if (!field->isHidden()) return false;
  return true;
}

std::vector<std::string> MessageBoxTexts(const FakeUIServices& ui) {
  std::vector<std::string> texts;
  for (const FakeUIServices::Shown& shown : ui.fShown)
    if (shown.what == "message") texts.push_back(shown.text);
  return texts;
}

void SendKey(QWidget* target, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
}

}  // namespace

TEST(DataFileEditorOpening, ChartObjectOpensItOnTheFileAndCancelWritesNothing) {
  ScopedFakeUI fake;
  ChartFolder folder;
  WriteItems(folder / "Sample.data", SampleItems());
  const std::string before = Bytes(folder / "Sample.data");
  RegisterChartDesignDialogs();
  bool checked = false;
  // Runs while EditDataFile has the editor open. checked stays false if the script never runs or
  // finds no Cancel button, so the test cannot pass without the steps inside.
  fake->fModalScripts.push_back([&](QWidget& window) {
    auto& d = dynamic_cast<TDataFileEditorDlg&>(window);
    EXPECT_EQ(d.windowTitle().toStdString(), "Data File: " + (folder / "Sample.data"));
    EXPECT_EQ(d.size(), QSize(708, 389));
    EXPECT_EQ(d.NameListBox()->ListCount(), 4);
    EXPECT_EQ(ListBoxes::SelectedRow(*d.NameListBox()), -1);
    EXPECT_TRUE(ItemFieldsHidden(d));
    // Leaves changes behind for Cancel to drop: a renamed item, stored by selecting row 1, and a
    // new one.
    ListBoxes::SelectRow(*d.NameListBox(), 2);
    d.NameEdit()->setText("Renamed");
    GrabEditor(d, "list-item");
    ListBoxes::SelectRow(*d.NameListBox(), 1);
    d.NewNameBtnClick();
    checked = FakeUI::PressButton(d, "CancelBtn");
    EXPECT_EQ(d.fBtnName, "CancelBtn");
  });
  VyChart chart;
  chart.Init(folder.Path());
  std::string name = "Sample.data";
  chart.EditDataFile(name);
  EXPECT_TRUE(checked);
  EXPECT_EQ(Bytes(folder / "Sample.data"), before);
  ChartDesignRegistry::Register(nullptr);
}

TEST(DataFileEditorItems, ShowsTheSelectedItemInItsFields) {
  Editor e;
  e.Select(0);
  EXPECT_TRUE(e.dlg.VariableRadio()->isChecked());
  EXPECT_EQ(e.dlg.ValueEdit()->text(), "1");
  EXPECT_EQ(e.dlg.UnitsEdit()->text(), "integer");
  EXPECT_TRUE(e.dlg.Grid()->isHidden());
  e.Select(1);
  EXPECT_TRUE(e.dlg.ArrayRadio()->isChecked());
  EXPECT_FALSE(e.dlg.Grid()->isHidden());
  EXPECT_TRUE(e.dlg.ValueEdit()->isHidden());
  EXPECT_EQ(e.Labels(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(e.dlg.Grid()->CellValue(2, 3), "3");
  e.Select(2);
  EXPECT_TRUE(e.dlg.ListRadio()->isChecked());
  EXPECT_TRUE(e.dlg.ListRadio()->isHidden());
  EXPECT_EQ(e.dlg.Grid()->RowCount(), 5);
  EXPECT_EQ(e.dlg.Grid()->CellValue(2, 5), "8");
  GrabEditor(e.dlg, "array-item");
}

// Showing an item and leaving it stores what the fields hold: the kind in
// lower case, as many elements as the size asks for.
TEST(DataFileEditorItems, LeavingAnItemStoresItAsShown) {
  struct Case {
    Item read, stored;
  };
  // The size decides the element count: size 4 with a and b gets two empty elements, a$|~b$|~$|~,
  // and size 2 with five values keeps 1 and 2. A variable has no size, so a separator in its value
  // stays. The last case loses the hyphen and dot from the name and the brackets from the units.
  const Case cases[] = {
      {{"E", "Array#u#2", ""}, {"E", "array#u#2", "$|~"}},
      {{"E", "Array#u#4", "a$|~b"}, {"E", "array#u#4", "a$|~b$|~$|~"}},
      {{"E", "array##2", "1$|~2$|~3$|~4$|~5"}, {"E", "array##2", "1$|~2"}},
      {{"E", "list#kg#0", "x"}, {"E", "list#kg#0", ""}},
      {{"E", "variable#kg", "a#b$|~c"}, {"E", "variable#kg", "a#b$|~c"}},
      {{"E-1.x", "variable#(kg)", ""}, {"E1x", "variable#kg", ""}},
  };
  for (const Case& c : cases) {
    // The second item is there to be selected, which makes the editor store the first.
    Editor e({c.read, {"Next", "variable", ""}});
    e.Select(0);
    e.Select(1);
    EXPECT_EQ(e.ItemAt(0), c.stored) << c.read;
    EXPECT_EQ(e.ItemAt(1), (Item{"Next", "variable", ""}));  // shown, not yet stored
  }
}

TEST(DataFileEditorItems, OkStoresTheCellBeingEditedAndWritesEveryItem) {
  Editor e;
  e.Select(1);
  // Selecting a cell opens the edit field over it; the text typed there is not in the item yet
  // when OK is pressed.
  e.dlg.Grid()->SetSelectionColumnRow(2, 2);
  ASSERT_FALSE(e.dlg.MyGridEditField()->isHidden());
  e.dlg.MyGridEditField()->setText("typed");
  ASSERT_TRUE(FakeUI::PressButton(e.dlg, "OKBtn"));
  EXPECT_EQ(e.dlg.fBtnName, "OKBtn");
  EXPECT_TRUE(e.dlg.isHidden());
  // Item E keeps its capital Array: it was never shown, so its fields were never stored.
  std::vector<Item> expected = SampleItems();
  expected[1].value = "1$|~typed$|~3";
  EXPECT_EQ(FileItems(e.Path()), expected);
}

TEST(DataFileEditorItems, AMissingFileOpensEmptyAndOkCreatesIt) {
  ScopedFakeUI fake;
  ChartFolder folder;
  TDataFileEditorDlg d;
  d.Init(folder / "New.data");
  EXPECT_EQ(d.NameListBox()->ListCount(), 0);
  d.NewNameBtnClick();
  // OKBtnClick is called directly and the same editor is used on: it writes first one new item,
  // then an empty list, which still leaves a file.
  ASSERT_TRUE(d.OKBtnClick());
  EXPECT_EQ(FileItems(folder / "New.data"), (std::vector<Item>{{"Variable1", "variable#", ""}}));
  d.DeleteNameBtnClick();
  ASSERT_TRUE(d.OKBtnClick());
  EXPECT_TRUE(std::filesystem::exists(folder / "New.data"));
  EXPECT_TRUE(FileItems(folder / "New.data").empty());
}

// What stands at the editor's path but reads as no data items opened as an
// empty file, and OK wrote an empty data file over it. It is named when the
// editor opens, and OK leaves it as it was; an empty file is a data file
// without items.
TEST(DataFileEditorItems, WhatCannotBeReadIsNamedAndNeverReplaced) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;  // "" for none
  };
  // make puts the thing at the path. The file that is too large starts like a data file and is one
  // byte over the limit, so its size and not its content is what gets it refused. The ASSERT_EQ
  // for the pipe leaves that lambda alone, not the test.
  const Case cases[] = {
      {"another kind of file", [](const auto& p) { std::ofstream(p) << "\x89PNG\r\n a picture"; }, "it holds no data items"},
      {"a file too large", [](const auto& p) {
         std::ofstream(p) << "<DataFile>";
         std::filesystem::resize_file(p, XMLModule::kMaxDataFileBytes + 1);
       }, "it is larger than 32 MB"},
      {"a pipe", [](const auto& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "it is not a regular file"},
      {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }, "it is not a regular file"},
      {"an empty file", [](const auto& p) { std::ofstream{p}; }, ""},
  };
  for (const Case& c : cases) {
    ScopedFakeUI fake;
    ChartFolder folder;
    const std::filesystem::path path = folder / "Sales.data";
    c.make(path);
    const auto type = std::filesystem::symlink_status(path).type();
    // Just a regular file is read: opening a pipe that has no writer would block the test.
    const std::string before = type == std::filesystem::file_type::regular ? Bytes(path) : "";
    TDataFileEditorDlg d;
    d.Init(path);
    d.show();
    const std::string message = "The data file \"" + path.string() + "\" could not be read: " + c.reason +
                                ". It is left as it is: OK does not replace it, Cancel closes the editor.";
    const std::vector<std::string> expected = *c.reason ? std::vector{message} : std::vector<std::string>{};
    EXPECT_EQ(MessageBoxTexts(*fake), expected) << c.what;
    d.NewNameBtnClick();
    FakeUI::PressButton(d, "OKBtn");
    if (!*c.reason) {
      EXPECT_EQ(FileItems(path), (std::vector<Item>{{"Variable1", "variable#", ""}})) << c.what;
      continue;
    }
    EXPECT_FALSE(d.isHidden()) << c.what;
    // Named once on opening and once more on OK.
    EXPECT_EQ(MessageBoxTexts(*fake), (std::vector{message, message})) << c.what;
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), type) << c.what;
    EXPECT_EQ(type == std::filesystem::file_type::regular ? Bytes(path) : "", before) << c.what;
  }
}

// The file is written only when every item reads back from it as held.
TEST(DataFileEditorItems, OkRefusesItemsThatWouldReadBackChanged) {
  struct Case {
    const char* name;   // typed into the shown item's name
    const char* units;  // and units
    const char* otherType;  // the type of an item not shown, "" to keep it
    const char* named;  // the item the message names
  };
  // The third case changes item B, which is not shown, to prove that OK checks the items it holds
  // and not just the fields.
  const Case cases[] = {{"Total Sales", "", "", "Total Sales"},
                        {"RunCount", "\"q\"", "", "RunCount"},
                        {"RunCount", "", "list#>#1", "B"}};
  for (const Case& c : cases) {
    Editor e;
    const std::string before = Bytes(e.Path());
    e.Select(0);
    e.Type(e.dlg.NameEdit(), c.name);
    e.Type(e.dlg.UnitsEdit(), c.units);
    if (*c.otherType) e.dlg.fVariableTypes->PutStr(3, c.otherType);
    FakeUI::PressButton(e.dlg, "OKBtn");
    EXPECT_FALSE(e.dlg.isHidden()) << c.named;
    ASSERT_FALSE(e.fake->fShown.empty());
    EXPECT_NE(e.fake->fShown.back().text.find(std::string("\"") + c.named + "\""), std::string::npos)
        << e.fake->fShown.back().text;
    EXPECT_EQ(Bytes(e.Path()), before);
  }
}

TEST(DataFileEditorItems, AValueOfBlanksAloneOrWithMarkupIsWrittenAsTyped) {
  // Blanks alone can be dropped by an XML reader as white space, and ]]> would end a CDATA section
  // early.
  for (const char* typed : {"   ", "a<b]]>c & d"}) {
    Editor e;
    e.Select(0);
    e.Type(e.dlg.ValueEdit(), typed);
    EXPECT_TRUE(e.dlg.OKBtnClick());
    EXPECT_EQ(FileItems(e.Path())[0].value, typed);
  }
}

TEST(DataFileEditorItems, AFailedWriteKeepsTheWindowOpenAndTheOldFile) {
  Editor e;
  const std::string before = Bytes(e.Path());
  e.Select(0);
  e.Type(e.dlg.ValueEdit(), "42");
  AtomicWriteFaults faults;
  faults.failAtRename = true;
  SetAtomicWriteFaults(faults);
  FakeUI::PressButton(e.dlg, "OKBtn");
  // Cleared before the second OK, which has to succeed with the value still in the field.
  SetAtomicWriteFaults({});
  EXPECT_FALSE(e.dlg.isHidden());
  EXPECT_EQ(e.dlg.fBtnName, "");
  EXPECT_EQ(MessagesShown(*e.fake), std::vector<std::string>{WriteFailureMessage(e.Path())});
  EXPECT_EQ(Bytes(e.Path()), before);
  EXPECT_EQ(e.dlg.ValueEdit()->text(), "42");
  EXPECT_TRUE(e.dlg.OKBtnClick());
  EXPECT_EQ(FileItems(e.Path())[0].value, "42");
}

// An item of an unknown kind, or too large for the grid, shows its name and
// units only and keeps its type and value as read.
TEST(DataFileEditorItems, ItemsItCannotShowKeepTheirTypeAndValue) {
  // Big asks for 200000 x 200000, that is 40,000,000,000 cells, while its value has two elements.
  // Stored like other arrays it would be padded to its size; here it has to come back as 1$|~2.
  const std::vector<Item> items = {{"Big", "array#u#200000,200000", "1$|~2"}, {"Odd", "matrix#u#3", "x$|~y"}};
  Editor e(items);
  for (int row : {0, 1}) {
    e.Select(row);
    EXPECT_FALSE(e.dlg.NameEdit()->isHidden());
    EXPECT_FALSE(e.dlg.UnitsEdit()->isHidden());
    EXPECT_TRUE(e.dlg.Grid()->isHidden());
    EXPECT_TRUE(e.dlg.VariableRadio()->isHidden());
  }
  // Row 1 is still selected from the loop; selecting row 0 stores the new name.
  e.Type(e.dlg.NameEdit(), "Odd2");
  e.Select(0);
  ASSERT_TRUE(e.dlg.OKBtnClick());
  EXPECT_EQ(FileItems(e.Path()), (std::vector<Item>{items[0], {"Odd2", "matrix#u#3", "x$|~y"}}));
}

TEST(DataFileEditorItems, KeysInTheCellEditorGoToTheGridFirst) {
  Editor e;
  e.Select(1);
  e.dlg.activateWindow();
  e.dlg.Grid()->SetSelectionColumnRow(2, 1);
  QLineEdit* field = e.dlg.MyGridEditField();
  field->setFocus();
  // The x lands after the 1 already in the cell. Tab then stores 1x and moves the selection to row
  // 2.
  SendKey(field, Qt::Key_X, "x");
  SendKey(field, Qt::Key_Tab);
  EXPECT_EQ(e.dlg.Grid()->CellValue(2, 1), "1x");
  EXPECT_EQ(e.dlg.Grid()->fGrid->fSelectedRow, 2);
  // In a dialog Return would normally press the default button; the grid takes it first, so the
  // editor stays open.
  SendKey(field, Qt::Key_Return);
  EXPECT_FALSE(e.dlg.isHidden());
  EXPECT_EQ(e.dlg.fBtnName, "");
}
