/*
 * Runs the editor's export from the button click to the bytes on disk, and reads exports back
 * through the import dialog. The dialogs are modal, so a test queues a script and a file path with
 * the fake services first and then clicks; the script ticks rows, picks a format and presses OK
 * while the click is still being handled. The record of what was shown tells which dialogs,
 * choosers and messages appeared, and in which order.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>

#include "DataFileEditorFixture.h"
#include "chart/VyChart.h"
#include "chartdesign/TExportDataFileDlg.h"
#include "chartdesign/TImportDataFileDlg.h"
#include "platform/ControlArray.h"

namespace {

using namespace DataFileEditorFixture;

// Runs the editor's Export with the rows ticked and the radio chosen, saving to
// path; the dialog's picture is left in the test output under the name given.
struct ExportRun {
  // What the dialog listed, read before anything is ticked.
  std::vector<std::string> rows;
  std::string dimension;
  std::string suggested;
};

ExportRun Export(Editor& e, const std::vector<int>& ticks, const char* radio, const std::string& path,
                 const char* picture = nullptr) {
  ExportRun run;
  // Capturing by reference works because the script runs inside ExportBtnClick below, while the
  // locals of this function still exist.
  e.fake->fModalScripts.push_back([&](QWidget& window) {
    auto& list = *window.findChild<QTreeWidget*>("NameListBox");
    for (int row = 0; row < list.topLevelItemCount(); ++row) run.rows.push_back(list.topLevelItem(row)->text(0).toStdString());
    for (int row : ticks) ListBoxes::SetCellCheck(list, row, 0, true);
    window.findChild<QRadioButton*>(radio)->click();
    // Called directly so that the label fits the ticks and the format at the moment it is read.
    static_cast<TExportDataFileDlg&>(window).ShowDimensions();
    run.dimension = window.findChild<QLabel*>("DimensionLabel")->text().toStdString();
    if (picture) {
      std::filesystem::create_directories(TOLV_TEST_OUTPUT_DIR);
      window.grab().save(QString(TOLV_TEST_OUTPUT_DIR) + "/" + picture, "PNG");
    }
    FakeUI::PressButton(window, "OKBtn");
  });
  e.fake->fChosenPaths.push_back(path);
  e.dlg.ExportBtnClick();
  run.suggested = e.fake->fChooserStart;
  return run;
}

TEST(ExportDataFile, WritesCheckedArraysAndListsInEveryFormat) {
  struct Case {
    std::vector<int> ticks;
    const char* radio;
    std::string bytes;
    std::string dimension;
    std::string suggested;
  };
  // Ticks are rows of the dialog, not item numbers: row 0 is A, since the variable RunCount is not
  // listed. The suggested extension follows the delimiter, csv for commas and txt for tabs.
  const Case cases[] = {
      {{0, 1}, "CommaDelimitedColumnRadio", "1,4\r2,5\r3,6\r,7\r,8", "Output: 2 column(s) by 5 row(s).", "Data.csv"},
      {{0, 1, 2}, "TabDelimitedRowRadio", "1\t2\t3\r4\t5\t6\t7\t8\r", "Output: 5 column(s) by 3 row(s).", "Data.txt"},
      {{}, "TabDelimitedColumnRadio", "", "Output: 0 column(s) by 0 row(s).", "Data.txt"},
      {{1}, "CommaDelimitedRowRadio", "4,5,6,7,8", "Output: 5 column(s) by 1 row(s).", "Data.csv"},
  };
  for (const Case& c : cases) {
    Editor e;
    VyChart chart;
    chart.Init(e.folder.Path());
    const std::string path = e.folder / "out.csv";
    // Existing content has to be replaced completely, even by the empty export of the case without
    // ticks.
    PutFile(path, "old");
    // The loop runs by reference, so the address is that of the first case exactly once, and one
    // picture is saved.
    const ExportRun run = Export(e, c.ticks, c.radio, path, &c == cases ? "export-data-file.png" : nullptr);
    EXPECT_EQ(run.rows, (std::vector<std::string>{"A", "B", "E"})) << "variables are not offered";
    EXPECT_EQ(run.dimension, c.dimension);
    EXPECT_EQ(run.suggested, e.folder / c.suggested);
    EXPECT_EQ(Bytes(path), c.bytes) << c.radio;
    EXPECT_EQ(e.fake->fShown[1].text, "Save your file");
    EXPECT_EQ(FileItems(e.Path()), SampleItems()) << "the data file is not touched";
  }
}

TEST(ExportDataFile, RowsStandForTheirOwnItemsAndAFailedWriteKeepsTheOldFile) {
  // Both items have the same name, so a lookup by name would export the first. Row 1 must give
  // "9".
  Editor e({{"A", "array#u#2", "1$|~2"}, {"A", "list#u#1", "9"}});
  const std::string path = e.folder / "out.csv";
  Export(e, {1}, "CommaDelimitedRowRadio", path);
  EXPECT_EQ(Bytes(path), "9");

  // A folder stands where the file should go: the write fails and says so.
  const std::string taken = e.folder / "taken.csv";
  // A folder that holds a file cannot be replaced by a file, which makes the write fail without
  // any change of permissions.
  std::filesystem::create_directory(taken);
  PutFile(taken + "/kept", "kept");
  Export(e, {0}, "CommaDelimitedRowRadio", taken);
  EXPECT_EQ(Bytes(taken + "/kept"), "kept");
  ASSERT_FALSE(e.fake->fShown.back().labels.empty());
  EXPECT_NE(e.fake->fShown.back().labels.front().find(taken), std::string::npos);

  e.fake->fModalScripts.push_back(FakeUI::Press("CancelBtn"));
  e.dlg.ExportBtnClick();
  EXPECT_EQ(e.fake->fShown.back().text, "Export Data File") << "Cancel asks for no file";
}

// Reads path back with the import dialog in the format of radio, column or
// line n going to item n (both of the two items of the data file).
void ImportBoth(Editor& e, const char* radio, const std::string& path) {
  e.fake->fChosenPaths.push_back(path);
  e.fake->fModalScripts.push_back([radio](QWidget& window) {
    auto& dlg = static_cast<TImportDataFileDlg&>(window);
    dlg.Control<QRadioButton>(radio)->click();
    dlg.PickBtnClick();
    // The first popup entry comes before the items, so item n is at index n + 1.
    for (int n = 0; n < 2; ++n) ControlArray::Element<QComboBox>(dlg, "ItemPopup", n)->setCurrentIndex(n + 1);
    FakeUI::PressButton(window, "OKBtn");
  });
  e.dlg.ImportBtnClick();
}

// The text has no quoting: what an export writes, an import gives back
// exactly, and values it could not give back are not written at all.
TEST(ExportDataFile, WhatIsWrittenImportsBackAsItWasElseNothingIsWritten) {
  struct Case {
    std::string a, b;
    const char* radio;
    std::string refusal;  // "" when the export is written
  };
  // The same comma is refused between commas and passes between tabs. A line end is refused under
  // the tab message as well. The written cases include empty elements, outer spaces, markup
  // characters and a non-ASCII letter, which must come back unchanged.
  const Case cases[] = {
      {"1$|~2$|~3", "4$|~1,000$|~6", "CommaDelimitedColumnRadio", "Element 2 of \"B\" holds a comma"},
      {"1$|~2$|~3", "4$|~1,000$|~6", "TabDelimitedColumnRadio", ""},
      {"a\tb$|~$|~c", "4$|~5$|~6", "TabDelimitedRowRadio", "Element 1 of \"A\" holds a tab"},
      {"a\tb$|~$|~c", "4$|~5$|~", "CommaDelimitedRowRadio", ""},
      {"1$|~two\nlines$|~3", "4$|~5$|~6", "TabDelimitedColumnRadio", "Element 2 of \"A\" holds a tab"},
      {" 1 $|~<2>$|~&3", "\xC3\xA9$|~5$|~", "CommaDelimitedColumnRadio", ""},
  };
  for (const Case& c : cases) {
    const std::string context = c.a + " / " + c.b + " / " + c.radio;
    Editor e({{"A", "array#u#3", c.a}, {"B", "list#u#3", c.b}});
    const std::string path = e.folder / "round.txt";
    Export(e, {0, 1}, c.radio, path);
    std::vector<std::string> messages;
    for (const auto& shown : e.fake->fShown)
      if (shown.what == "message") messages.push_back(shown.text);
    if (!c.refusal.empty()) {
      EXPECT_FALSE(std::filesystem::exists(path)) << context;
      ASSERT_EQ(messages.size(), 1u) << context;
      // rfind with position 0 matches only at the start, so this tests how the message begins.
      EXPECT_EQ(messages[0].rfind(c.refusal, 0), 0u) << messages[0];
      EXPECT_NE(messages[0].find("nothing was written"), std::string::npos) << messages[0];
      // The refusal has to come before the user is asked for a file name.
      for (const auto& shown : e.fake->fShown) EXPECT_NE(shown.text, "Save your file") << context;
      continue;
    }
    EXPECT_TRUE(messages.empty()) << context;
    // Clearing the values makes an import that does nothing fail the test. The two separators must
    // stay, because an import fills existing elements and adds none. PutStr counts from 1, ItemAt
    // from 0.
    e.dlg.fVariableValues->PutStr(1, "$|~$|~");
    e.dlg.fVariableValues->PutStr(2, "$|~$|~");
    ImportBoth(e, c.radio, path);
    EXPECT_EQ(e.ItemAt(0).value, c.a) << context;
    EXPECT_EQ(e.ItemAt(1).value, c.b) << context;
  }
}

}  // namespace
