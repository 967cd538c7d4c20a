/*
 * Drives the data file editor's Import with small files written to a temporary folder and compares
 * the editor's items afterwards. Each run queues a file path and a script, then clicks Import; the
 * script works the import dialog and records what it showed. The tests cover how columns and rows
 * land in items of different lengths, how byte-order marks are read, and that a refused or
 * cancelled file changes nothing.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "DataFileEditorFixture.h"
#include "chartdesign/TImportDataFileDlg.h"
#include "platform/ControlArray.h"

namespace {

using namespace DataFileEditorFixture;

// The line ends are mixed on purpose: a bare line feed, then a carriage return with line feed,
// then none. Counting from 0, column 1 is b, F, j and row 1 is E, F, G, H.
const std::string kImportBytes = "a,b,c,d\nE,F,G,H\r\ni,j,k,l";

// What the import dialog showed once its file was read.
struct ImportView {
  std::vector<bool> shown;
  std::vector<std::string> labels;
  std::vector<std::string> popupRows;
};

// Runs the editor's Import: radio, file, popup choices (assignment row ->
// popup row), default ticked or not, then OK; the dialog's picture is left in
// the test output under the name given.
ImportView Import(Editor& e, const char* radio, const std::string& file, std::vector<std::pair<int, int>> choices,
                  bool fill, const char* picture = nullptr) {
  // The script fills this by reference while ImportBtnClick runs its modal dialog, so it is
  // complete when that call returns.
  ImportView view;
  // The path waits here until PickBtnClick asks for a file; an empty path plays the part of
  // Cancel.
  e.fake->fChosenPaths.push_back(file);
  e.fake->fModalScripts.push_back([&, choices](QWidget& window) {
    auto& dlg = static_cast<TImportDataFileDlg&>(window);
    dlg.Control<QRadioButton>(radio)->click();
    dlg.Control<QCheckBox>("DefaultLabel")->setChecked(fill);
    dlg.PickBtnClick();
    // Rows, labels and popup entries are read after the pick, because they depend on the file's
    // contents, and before the choices are set.
    for (int n = 0; n < TImportDataFileDlg::kAssignmentRows; ++n) {
      view.shown.push_back(ControlArray::Element<QWidget>(dlg, "ItemPopup", n)->isVisible());
      view.labels.push_back(ControlArray::Element<QLabel>(dlg, "ItemLabel", n)->text().toStdString());
    }
    auto* first = ControlArray::Element<QComboBox>(dlg, "ItemPopup", 0);
    for (int row = 0; row < first->count(); ++row) view.popupRows.push_back(first->itemText(row).toStdString());
    for (auto [n, row] : choices) ControlArray::Element<QComboBox>(dlg, "ItemPopup", n)->setCurrentIndex(row);
    if (picture) {
      std::filesystem::create_directories(TOLV_TEST_OUTPUT_DIR);
      dlg.grab().save(QString(TOLV_TEST_OUTPUT_DIR) + "/" + picture, "PNG");
    }
    FakeUI::PressButton(window, "OKBtn");
  });
  e.dlg.ImportBtnClick();
  return view;
}

// The four items differ in what they can take: a plain variable, a list of five values, an array
// of two, and an array with no value. Values within an item are parted by $|~.
std::vector<Item> Fixture() {
  return {{"RunCount", "variable", "7"}, {"L", "list#u#5", "1$|~2$|~3$|~4$|~5"}, {"P", "array#u#2", "p$|~q"},
          {"E", "Array#u#2", ""}};
}

TEST(ImportDataFile, ColumnsAndRowsGoIntoTheChosenItems) {
  struct Case {
    const char* radio;
    std::vector<std::pair<int, int>> choices;  // assignment row -> popup row (1 = L, 2 = P, 3 = E)
    bool fill;
    int shownRows;
    std::string label1;
    std::string l, p;
  };
  // In the first case b, F, j replace the first three values of L, and 4 and 5 stay; with the
  // default ticked they become 0. Row 1 has four values but P holds two, so G and H are dropped.
  // The file has no tabs, so the last case reads a,b,c,d as one value and fills P's second with 0.
  const Case cases[] = {
      {"CommaDelimitedColumnRadio", {{1, 1}}, false, 4, "Store Column 1 in:", "b$|~F$|~j$|~4$|~5", "p$|~q"},
      {"CommaDelimitedColumnRadio", {{1, 1}, {3, 3}}, true, 4, "Store Column 1 in:", "b$|~F$|~j$|~0$|~0", "p$|~q"},
      {"CommaDelimitedRowRadio", {{1, 2}}, false, 3, "Store Row 1 in:", "1$|~2$|~3$|~4$|~5", "E$|~F"},
      {"TabDelimitedRowRadio", {{0, 2}}, true, 3, "Store Row 1 in:", "1$|~2$|~3$|~4$|~5", "a,b,c,d$|~0"},
  };
  for (const Case& c : cases) {
    Editor e(Fixture());
    const std::string file = e.folder / "in.csv";
    PutFile(file, kImportBytes);
    const ImportView view = Import(e, c.radio, file, c.choices, c.fill, &c == cases ? "import-data-file.png" : nullptr);
    EXPECT_EQ(view.popupRows, (std::vector<std::string>{"Unused Data", "L", "P", "E"}));
    // The file has four columns and three rows, so that many assignment rows show and the rest
    // stay hidden.
    for (int n = 0; n < TImportDataFileDlg::kAssignmentRows; ++n) EXPECT_EQ(view.shown[n], n < c.shownRows) << n;
    EXPECT_EQ(view.labels[0], c.label1);
    const auto items = e.Items();
    EXPECT_EQ(items[1].value, c.l) << c.radio;
    EXPECT_EQ(items[2].value, c.p) << c.radio;
    EXPECT_EQ(items[3].value, "") << "an empty item receives nothing, default included";
    // RunCount is a variable and is not offered in the popup, so no import may touch it.
    EXPECT_EQ(items[0], Fixture()[0]);
  }
}

// Files as spreadsheets save them: "CSV UTF-8" begins with a byte-order
// mark, "Unicode text" is UTF-16 after one; the first value is a number
// all the same.
TEST(ImportDataFile, FilesWithAByteOrderMarkGiveTheirValues) {
  // The UTF-16 strings need explicit lengths because they contain zero bytes, and the literals are
  // split so that a digit after an escape is not read as part of it. The line ends vary too: the
  // last file uses a carriage return alone.
  const std::pair<const char*, std::string> files[] = {
      {"utf8.csv", "\xEF\xBB\xBF" "10\r\n20\r\n30"},
      {"utf16le.txt", std::string("\xFF\xFE" "1\0" "0\0" "\r\0\n\0" "2\0" "0\0" "\n\0" "3\0" "0\0", 20)},
      {"utf16be.txt", std::string("\xFE\xFF" "\0" "1\0" "0\0\r\0" "2\0" "0\0\r\0" "3\0" "0", 18)},
  };
  for (const auto& [name, bytes] : files) {
    Editor e(Fixture());
    const std::string file = e.folder / name;
    PutFile(file, bytes);
    Import(e, "CommaDelimitedColumnRadio", file, {{0, 1}}, false);
    EXPECT_EQ(e.ItemAt(1).value, "10$|~20$|~30$|~4$|~5") << name;
  }
}

TEST(ImportDataFile, RefusedOrCancelledFilesStoreNothing) {
  Editor e(Fixture());
  // Opening a pipe for reading normally blocks until a writer appears, so a test that hangs here
  // points to the pipe being opened like an ordinary file.
  const std::string fifo = e.folder / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& file : {fifo, std::string(e.folder / "missing.csv"), std::string()}) {
    // One editor serves all three files, so messages from the pass before must be cleared.
    e.fake->fShown.clear();
    // The default is ticked so that even an import that wrote nothing but defaults would change L
    // and be noticed.
    Import(e, "CommaDelimitedColumnRadio", file, {{0, 1}}, true);
    EXPECT_EQ(e.Items(), Fixture()) << file;
    bool said = false;
    for (const auto& shown : e.fake->fShown)
      for (const auto& label : shown.labels) said = said || label.find("could not be opened") != std::string::npos;
    EXPECT_EQ(said, !file.empty()) << "message 37 for a refused file, nothing for Cancel: " << file;
  }
}

}  // namespace
