/*
 * Works the manager of data and chart files against real files in a temporary chart folder, with
 * scripts standing in for the user in the dialogs it opens. A test puts files in the folder, opens
 * the manager, queues the answers in the order the dialogs will ask, and then presses a button. It
 * then compares the list, the selection and the bytes on disk. Together the tests cover listing,
 * New, Rename, Copy and Delete, typing into name dialogs, values that must survive writing and
 * reading, and names that differ only in letter case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QRadioButton>
#include <QTreeWidget>

#include "ChartDesignSupport.h"
#include "chart/ChartDesignRegistry.h"
#include "chart/VyChart.h"
#include "chart/XMLModule.h"
#include "chartdesign/ChartDesignOpeners.h"
#include "chartdesign/TChartBuilder.h"
#include "chartdesign/TDataFileEditorDlg.h"
#include "chartdesign/TManageDataFilesDlg.h"
#include "foundation/ViewConst.h"
#include "platform/ListBoxes.h"
#include "tests/chart/ChartTestSupport.h"
#include "tests/common/WindowWaits.h"
#include "tests/fakes/FakeUIServices.h"

namespace {

// A current chart on a temporary folder and the manager opened on it.
struct ManagerOnFolder {
  ManagerOnFolder() { chart.Init(folder.Path()); }

  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    const auto& list = *dlg().Control<QTreeWidget>("FileNameListBox");
    for (int row = 0; row < list.topLevelItemCount(); ++row) rows.push_back(list.topLevelItem(row)->text(0).toStdString());
    return rows;
  }
  std::string Selected() const {
    const auto& list = *dlg().Control<QTreeWidget>("FileNameListBox");
    const int row = ListBoxes::SelectedRow(list);
    // Nothing selected gives a negative row, reported as an empty name so that tests can compare
    // it directly.
    return row < 0 ? "" : list.topLevelItem(row)->text(0).toStdString();
  }
  void Select(const std::string& name) {
    auto& list = *dlg().Control<QTreeWidget>("FileNameListBox");
    const auto rows = Rows();
    // The match is exact, so Sales.data and sales.data are told apart. The name must be in the
    // list: a missing one gives the index just past the last row.
    ListBoxes::SelectRow(list, static_cast<int>(std::find(rows.begin(), rows.end(), name) - rows.begin()));
  }
  bool Enabled(const char* name) const { return dlg().Control<QWidget>(name)->isEnabled(); }
  bool FileButtonsEnabled() const {
    return Enabled("EditBtn") && Enabled("DeleteBtn") && Enabled("RenameBtn") && Enabled("CopyBtn");
  }
  // Not the opposite of the check above: when some of the four buttons are enabled and others are
  // not, both return false.
  bool FileButtonsDisabled() const {
    return !Enabled("EditBtn") && !Enabled("DeleteBtn") && !Enabled("RenameBtn") && !Enabled("CopyBtn");
  }
  // The file-name dialog answered with a typed name and OK.
  void TypeName(const std::string& typed) {
    // The text is captured by value because the script runs later, when the dialog appears and the
    // caller's string may be gone.
    fake->fModalScripts.push_back([typed](QWidget& window) {
      window.findChild<QLineEdit*>("FileNameEdit")->setText(QString::fromStdString(typed));
      FakeUI::PressButton(window, "OKBtn");
    });
  }
  // The manager is built on first use, so files a test writes before that call are already there
  // when the list is first filled. Being const, the accessor lets Rows and Selected open it too,
  // which is why fDlg is mutable.
  TManageDataFilesDlg& dlg() const {
    if (!fDlg) fDlg = std::make_unique<TManageDataFilesDlg>();
    return *fDlg;
  }
  // A message box whose text holds part was shown.
  bool Said(const std::string& part) {
    // Searches all windows recorded so far, so a test that repeats an action has to clear fShown
    // first or an older message will satisfy it.
    for (const auto& shown : fake->fShown)
      for (const auto& label : shown.labels)
        if (label.find(part) != std::string::npos) return true;
    return false;
  }
  void Answer(const char* button) { fake->fModalScripts.push_back(FakeUI::Press(button)); }

  // The order of these members matters: they are destroyed from last to first, so the manager goes
  // before the chart and folder it works on, and the fake UI goes last.
  ScopedFakeUI fake;
  ChartFolder folder;
  VyChart chart;
  mutable std::unique_ptr<TManageDataFilesDlg> fDlg;
};

// Builds the expected bytes with the program's own writer, so the test fixes the six items and
// their values rather than the XML layout. Run1_Value has four entries, matching both
// IncrementCount and the 4 in its type.
std::string StartingItemsBytes() {
  std::string text;
  XMLModule::WriteDataString(
      text, "datafile", ListOf({"RunCount", "StartTime", "TimeIncrement", "TimeUnit", "IncrementCount", "Run1_Value"}),
      ListOf({"variable#integer", "variable#units", "variable#units", "variable#units", "variable#units",
              "array#units#4"}),
      ListOf({"1", "0.0", "1", "Units", "4", "0.0$|~1.0$|~2.0$|~3.0"}));
  return text;
}

TEST(ManageDataFiles, ListsFilesByExtensionIgnoringCaseAndRadiosClearTheSelection) {
  ManagerOnFolder m;
  for (const char* name : {"Sales.DATA", "a.chrt.data", "notes.txt", "noext", "b.chrt", "Old.data"})
    PutFile(m.folder / name, "x");
  // A folder whose name ends in .data must not be listed. It differs from Old.data only in letter
  // case, so the test needs a file system that keeps such names apart.
  std::filesystem::create_directory(m.folder / "old.data");
  EXPECT_EQ(m.dlg().windowTitle(), "Manage Data and Chart Files");
  // Order ignores letter case; by byte value Old.data and Sales.DATA would come before
  // a.chrt.data. That file counts as a data file because its last extension decides.
  EXPECT_EQ(m.Rows(), (std::vector<std::string>{"a.chrt.data", "Old.data", "Sales.DATA"}));
  EXPECT_TRUE(m.FileButtonsDisabled());
  EXPECT_TRUE(m.Enabled("NewBtn"));
  m.Select("Sales.DATA");
  EXPECT_TRUE(m.FileButtonsEnabled());
  std::filesystem::create_directories(TOLV_TEST_OUTPUT_DIR);
  m.dlg().grab().save(QString(TOLV_TEST_OUTPUT_DIR) + "/manage-data-files.png", "PNG");
  m.dlg().Control<QRadioButton>("ChartFileRadio")->click();
  EXPECT_EQ(m.Rows(), (std::vector<std::string>{"b.chrt"}));
  EXPECT_EQ(m.Selected(), "");
  EXPECT_TRUE(m.FileButtonsDisabled());
}

TEST(ManageDataFiles, WithoutAChartFolderNothingIsListedAndNothingCanBeMade) {
  ScopedFakeUI fake;
  // Guards the precondition: a current chart left over from another test would give the manager a
  // folder.
  ASSERT_EQ(ViewConst::gVyChart, nullptr);
  TManageDataFilesDlg dlg;
  EXPECT_EQ(dlg.Control<QTreeWidget>("FileNameListBox")->topLevelItemCount(), 0);
  EXPECT_FALSE(dlg.Control<QWidget>("NewBtn")->isEnabled());
  // Calls the handler directly, which the disabled button would prevent, to show that it opens no
  // dialog without a folder.
  dlg.NewBtnClick();
  EXPECT_TRUE(fake->fShown.empty());
}

TEST(ManageDataFiles, NewWritesTheSixStartingItemsOnceAndOpensTheEditor) {
  ManagerOnFolder m;
  m.TypeName("Untitled.data");
  m.dlg().NewBtnClick();
  EXPECT_EQ(Slurp(m.folder / "Untitled.data"), StartingItemsBytes());
  EXPECT_EQ(m.Selected(), "Untitled.data");
  // The first window is the name dialog and the second the editor.
  ASSERT_EQ(m.fake->fShown.size(), 2u);
  EXPECT_EQ(m.fake->fShown[1].what, "modal") << "the data file editor";

  PutFile(m.folder / "Untitled.data", "kept");
  // Typed without an extension, the name becomes Untitled.data, which exists by now. New must then
  // select that file and leave its contents alone instead of writing the starting items over it.
  m.TypeName("Untitled");
  m.dlg().NewBtnClick();
  EXPECT_EQ(Slurp(m.folder / "Untitled.data"), "kept");
  EXPECT_EQ(m.Selected(), "Untitled.data");
}

TEST(ManageDataFiles, RenameForcesTheExtensionAndRefusesNamesOutsideTheFolder) {
  ManagerOnFolder m;
  PutFile(m.folder / "Old.data", "old");
  m.dlg();
  m.Select("Old.data");
  // The typed extension is replaced, not added to: Sales.old becomes Sales.data.
  m.TypeName("Sales.old");
  m.dlg().RenameBtnClick();
  EXPECT_EQ(m.Rows(), (std::vector<std::string>{"Sales.data"}));
  EXPECT_EQ(m.Selected(), "Sales.data");
  EXPECT_EQ(Slurp(m.folder / "Sales.data"), "old");

  // SALES.data differs from the selected file's own name only in letter case and is refused, as
  // are the two names with a slash. Renaming a different file to SALES is allowed, as the step
  // table in the last test shows.
  for (const char* typed : {"SALES.data", "../x", "a/b"}) {
    m.fake->fShown.clear();
    m.Select("Sales.data");
    m.TypeName(typed);
    m.dlg().RenameBtnClick();
    EXPECT_TRUE(m.Said("could not be created")) << typed;
    EXPECT_EQ(m.Rows(), (std::vector<std::string>{"Sales.data"})) << typed;
  }
  // Had ../x been accepted, the file would have landed beside the chart folder, where the
  // manager's list could not show it.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(m.folder.Path()).parent_path() / "x.data"));
}

TEST(ManageDataFiles, CopyOntoAnotherFileAsksFirstAndDeleteAnsweredNoKeepsAll) {
  ManagerOnFolder m;
  PutFile(m.folder / "A.data", "a");
  PutFile(m.folder / "B.data", "b");
  m.dlg();
  m.Select("A.data");
  // The name dialog comes first and the replace question second, so the answers are queued in that
  // order.
  m.TypeName("B");
  m.Answer("No");
  m.dlg().CopyBtnClick();
  EXPECT_TRUE(m.Said("Replace existing file, B.data?"));
  EXPECT_EQ(Slurp(m.folder / "B.data"), "b");
  // A declined copy leaves the source selected, while a completed one moves the selection to the
  // copy. The Delete steps below rely on this, since they act on B.data without selecting it.
  EXPECT_EQ(m.Selected(), "A.data");

  m.TypeName("B");
  m.Answer("Yes");
  m.dlg().CopyBtnClick();
  EXPECT_EQ(Slurp(m.folder / "B.data"), "a");
  EXPECT_EQ(m.Selected(), "B.data");

  m.Answer("No");
  m.dlg().DeleteBtnClick();
  EXPECT_TRUE(std::filesystem::exists(m.folder / "B.data"));
  EXPECT_EQ(m.Selected(), "B.data");
  m.Answer("Yes");
  m.dlg().DeleteBtnClick();
  EXPECT_EQ(m.Rows(), (std::vector<std::string>{"A.data"}));
  EXPECT_TRUE(m.FileButtonsDisabled());
}

// What the keyboard types once a name dialog shows goes into its name field,
// replacing the preset name, and Return takes it: for the manager's Copy,
// Rename and New and for the builder's first save.
TEST(ManageDataFiles, EveryNameDialogTakesTheTypingAtOnce) {
  // Undoes the registration on every way out of the test. It is declared before the manager, so
  // the dialogs stay registered until the manager is gone.
  struct Registered {
    Registered() { RegisterChartDesignDialogs(); }
    ~Registered() { ChartDesignRegistry::Register(nullptr); }
  } registered;
  ManagerOnFolder m;
  PutFile(m.folder / "Sales.data", "sales");
  PutFile(m.folder / "Old.data", "old");
  PutFile(m.folder / "Design.chrt", "design");
  m.dlg().show();
  auto click = [&m](const char* button) {
    QWidget* control = m.dlg().Control<QWidget>(button);
    ChartDesignSupport::Click(control, control->rect().center());
  };
  std::vector<std::string> titles;
  // Makes a script that types into whatever has the focus instead of looking up the name field. A
  // dialog that opens with the focus elsewhere, or with its preset name not selected, therefore
  // ends in a wrong file name.
  auto typeAtOnce = [&titles](const std::string& typed) {
    return [&titles, typed](QWidget& window) {
      titles.push_back(window.windowTitle().toStdString());
      // Keyboard focus follows the active window, so typing before the dialog is active could
      // reach another window or none.
      EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << WindowWaits::NotActive(&window);
      QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(typed));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
  };
  struct Case {
    const char* radio;
    const char* selected;  // "" for none
    const char* button;
    std::string typed, made;
  };
  // A typed extension is not doubled, as PlainCopy.data shows, and a missing one is added
  // according to the radio, as in Designed.chrt.
  const Case cases[] = {{"DataFileRadio", "Sales.data", "CopyBtn", "PlainCopy.data", "PlainCopy.data"},
                        {"DataFileRadio", "Old.data", "RenameBtn", "Renamed", "Renamed.data"},
                        {"DataFileRadio", "", "NewBtn", "Fresh", "Fresh.data"},
                        {"ChartFileRadio", "Design.chrt", "CopyBtn", "DesignCopy", "DesignCopy.chrt"},
                        {"ChartFileRadio", "", "NewBtn", "Designed", "Designed.chrt"}};
  for (const Case& c : cases) {
    m.dlg().Control<QRadioButton>(c.radio)->click();
    if (*c.selected) m.Select(c.selected);
    if (std::string(c.button) == "NewBtn" && std::string(c.radio) == "ChartFileRadio") {
      // The builder asks the name of the chart it saves.
      m.fake->fModalScripts.push_back([&](QWidget& builder) {
        // Queued from within the builder's script, just before the OK that brings up the name
        // dialog, so that it is next in line.
        m.fake->fModalScripts.push_back(typeAtOnce(c.typed));
        FakeUI::PressButton(builder, "OKBtn");
      });
    } else {
      m.fake->fModalScripts.push_back(typeAtOnce(c.typed));
      if (std::string(c.button) == "NewBtn") m.Answer("CancelBtn");  // the editor of the new file
    }
    click(c.button);
    EXPECT_TRUE(std::filesystem::exists(m.folder / c.made)) << c.button << " " << c.typed;
  }
  // Five titles in this order show that each case opened exactly one name dialog; New uses the
  // same title for data and chart files.
  EXPECT_EQ(titles, (std::vector<std::string>{"Name Copied Data File", "Rename Data File", "File Name",
                                              "Name Copied Chart File", "File Name"}));
  EXPECT_EQ(Slurp(m.folder / "PlainCopy.data"), "sales");
  EXPECT_FALSE(std::filesystem::exists(m.folder / "Old.data"));
}

// Copy keeps a file's bytes; New makes a data file that the editor fills
// and a chart that the builder designs. Whatever they write reads back
// byte for byte.
TEST(ManageDataFiles, CopyAndNewKeepEveryValueByteForByte) {
  struct Registered {
    Registered() { RegisterChartDesignDialogs(); }
    ~Registered() { ChartDesignRegistry::Register(nullptr); }
  } registered;
  ManagerOnFolder m;
  const DataItems hostile = NumberedItems("V", "list##3", kHostileValues);
  ASSERT_TRUE(XMLModule::WriteDataFile(m.folder / "Hostile.data", "datafile", hostile.names, hostile.types,
                                       hostile.values));
  m.dlg().show();
  auto click = [&m](const char* button) {
    QWidget* control = m.dlg().Control<QWidget>(button);
    ChartDesignSupport::Click(control, control->rect().center());
  };
  m.Select("Hostile.data");
  m.TypeName("Copied");
  click("CopyBtn");
  // Comparing the bytes shows the copy is exact; reading it back as well shows that the values
  // written to the source survive parsing.
  EXPECT_EQ(Slurp(m.folder / "Copied.data"), Slurp(m.folder / "Hostile.data"));
  EXPECT_EQ(ReadFile(m.folder / "Copied.data").Values(), kHostileValues);

  int n = 0;
  for (const std::string& value : kHostileValues) {
    const std::string name = "New" + std::to_string(++n);
    const QString typed = QString::fromStdString(value);
    // A data file: the editor opened on it gets the value for TimeUnit.
    m.dlg().Control<QRadioButton>("DataFileRadio")->click();
    // For a data file the name is asked before the editor opens, so its script is queued first.
    // For a chart the builder comes first, so there the name is queued from inside the builder's
    // script.
    m.TypeName(name);
    m.fake->fModalScripts.push_back([typed](QWidget& window) {
      auto& editor = dynamic_cast<TDataFileEditorDlg&>(window);
      // Rows count from 0 through RunCount, StartTime, TimeIncrement and TimeUnit, so row 3 is
      // TimeUnit, the same index read back from the file below.
      ListBoxes::SelectRow(*editor.NameListBox(), 3);
      editor.ValueEdit()->setText(typed);
      FakeUI::PressButton(editor, "OKBtn");
    });
    click("NewBtn");
    EXPECT_EQ(ReadFile(m.folder / (name + ".data")).Values().at(3), value);

    // A chart: the builder gets the value for its title.
    m.dlg().Control<QRadioButton>("ChartFileRadio")->click();
    m.fake->fModalScripts.push_back([&m, typed, name](QWidget& window) {
      dynamic_cast<TChartBuilder&>(window).ChartTitleEdit()->setText(typed);
      m.TypeName(name);
      FakeUI::PressButton(window, "OKBtn");
    });
    click("NewBtn");
    const std::vector<std::string> chart = ReadFile(m.folder / (name + ".chrt")).Values();
    // Stops the test before index 3 is read from a file that came back too short.
    ASSERT_EQ(chart.size(), 23u) << value;
    // Compares just the start of the field, because the title may be followed by more text in the
    // same item.
    EXPECT_EQ(chart[3].substr(0, value.size()), value);
  }
  EXPECT_FALSE(m.Said("DATAFILE ERROR"));
}

// Sales.data and sales.data are two files. After Edit, Copy, New and
// Rename the file acted on is the one selected, never its letter-case twin,
// so a Delete that follows removes exactly the file named.
TEST(ManageDataFiles, EachCommandSelectsTheExactFileItActedOn) {
  ManagerOnFolder m;
  PutFile(m.folder / "Sales.data", "Sales");
  PutFile(m.folder / "sales.data", "sales");
  PutFile(m.folder / "Other.data", "other");
  m.dlg().show();
  using Names = std::vector<std::string>;
  struct Step {
    const char* what;
    const char* select;  // nullptr: the selection the step before left
    std::function<void()> answers;
    const char* button;
    const char* selected;
    Names files;
  };
  // The steps form one sequence: each starts from the files and often the selection the previous
  // one left, so they cannot be reordered or run alone. For example, Copy to SALES selects
  // SALES.data, and the Delete after it must remove that file and leave sales.data. No replace
  // question is answered there, as a name in other letter case is not the same file.
  const Step steps[] = {
      {"Edit, the editor cancelled", "Sales.data", [&] { m.Answer("CancelBtn"); }, "EditBtn", "Sales.data",
       {"Other.data", "Sales.data", "sales.data"}},
      {"Delete after Edit", nullptr, [&] { m.Answer("Yes"); }, "DeleteBtn", "", {"Other.data", "sales.data"}},
      {"Copy to SALES", "Other.data", [&] { m.TypeName("SALES"); }, "CopyBtn", "SALES.data",
       {"Other.data", "SALES.data", "sales.data"}},
      {"Delete after Copy", nullptr, [&] { m.Answer("Yes"); }, "DeleteBtn", "", {"Other.data", "sales.data"}},
      {"New Sales, the editor cancelled", nullptr,
       [&] {
         m.TypeName("Sales");
         m.Answer("CancelBtn");
       },
       "NewBtn", "Sales.data", {"Other.data", "Sales.data", "sales.data"}},
      {"Rename Other to SALES", "Other.data", [&] { m.TypeName("SALES"); }, "RenameBtn", "SALES.data",
       {"SALES.data", "Sales.data", "sales.data"}},
      {"Delete after Rename", nullptr, [&] { m.Answer("Yes"); }, "DeleteBtn", "", {"Sales.data", "sales.data"}},
  };
  for (const Step& step : steps) {
    if (step.select) m.Select(step.select);
    step.answers();
    QWidget* button = m.dlg().Control<QWidget>(step.button);
    ChartDesignSupport::Click(button, button->rect().center());
    EXPECT_EQ(m.Selected(), step.selected) << step.what;
    Names files;
    // Reads the folder itself, not the manager's list, so a wrong file removed on disk is noticed.
    // The iterator's order is unspecified, hence the sort, which puts capitals before small
    // letters.
    for (const auto& entry : std::filesystem::directory_iterator(m.folder.Path())) {
      files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, step.files) << step.what;
  }
  // No step names this file, so its contents must be untouched after its twins have been created
  // and deleted around it.
  EXPECT_EQ(Slurp(m.folder / "sales.data"), "sales");
}

}  // namespace
