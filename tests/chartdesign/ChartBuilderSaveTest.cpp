/*
 * Drives a chart builder over a chart folder and checks what it saves. Some tests compare the item
 * list that Definition gives from the controls; others go through WriteChart or OK and read the
 * chart file back. Dialogs opened on the way are answered by scripts in fModalScripts, taken in
 * the order queued, so a script has to be there before the action that opens its dialog. What was
 * shown stays in fShown, where the tests look for questions and messages.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "ChartBuilderFixture.h"
#include "ChartDesignSupport.h"
#include "chart/ChartDesignRegistry.h"
#include "chart/ElementSeparator.h"
#include "chart/VyChart.h"
#include "chartdesign/ChartDesignOpeners.h"
#include "platform/AtomicFile.h"
#include "platform/RadioButtons.h"

namespace {

using namespace ChartBuilderFixture;
using Texts = std::vector<std::string>;

// The parts of a style stand with $|~ between them. The text begins with a separator because the
// first part is the item's own text, not typed yet; a typed title therefore gives the title
// followed directly by this constant.
const std::string kDefaultStyle =
    "$|~0$|~0$|~0$|~1$|~1$|~Helvetica$|~14$|~Times New Roman$|~12$|~helvetica$|~10$|~";
const std::string kReplaceQuestion =
    "REPLACE CHART FILE.\n\nA chart with this file name already exists.  Click YES to replace it, NO to use a "
    "different file name or CANCEL to abort the save.";
const std::string kCannotCreate =
    "CANNOT CREATE FILE.\n\nThe specified chart or data file could not be created (may already exist or not enough "
    "disk space).";

// A script for the name dialog: notes the preset name, types one and presses OK.
FakeUIServices::ModalScript TypeName(const std::string& name, std::vector<std::string>* presets = nullptr) {
  // The script runs later, when the dialog opens, so the name is captured by value. The presets
  // vector is held by pointer and has to live until then.
  return [name, presets](QWidget& window) {
    auto* edit = window.findChild<QLineEdit*>("FileNameEdit");
    if (presets) presets->push_back(edit->text().toStdString());
    edit->setText(QString::fromStdString(name));
    FakeUI::PressButton(window, "OKBtn");
  };
}

TEST(ChartBuilderSave, AFreshBuilderGivesTheTwentyThreeItemsAtTheirStartingValues) {
  ChartFolder folder;
  TChartBuilder b;
  Prepare(b, folder);
  const DataItems items = Definition(b);
  EXPECT_EQ(items.Names(), kChartItemNames);
  EXPECT_EQ(items.Types(), Texts(23, "variable##"));
  // The order matters as much as the values, as other tests pick items by position: 3 is the chart
  // title, 11 the picture, 15 the data file, 16 the margins, 20 to 22 the ticked runs with their
  // names and colors.
  EXPECT_EQ(items.Values(),
            (Texts{"ColumnVariable", "", "Sizable", kDefaultStyle, kDefaultStyle, kDefaultStyle, kDefaultStyle, "0", "0",
                   "0", "0", "0|0|0|0", "", kDefaultStyle, kDefaultStyle, "Select Data File", "40|80|40|80", "0", "0",
                   "0", "", "", ""}));
}

TEST(ChartBuilderSave, ValuesFollowTheControlsAsTheyStand) {
  ChartFolder folder;
  WriteRunsData(folder);
  TChartBuilder b;
  Prepare(b, folder);
  b.ColumnVariableBtn()->setChecked(false);
  b.ChartTitleEdit()->setText("a$|~b|c");
  RadioButtons::SetValue(*b.NoneRadio(), false);
  b.MarginB()->setText("wide");
  b.DataFilePopup()->setCurrentIndex(-1);
  // Three rows, 0 and 2 ticked.
  for (const char* run : {"A", "B", "C"}) {
    // Row, name and colors of a run are matched by position, so the three lists have to grow
    // together. Rows count from 0 and the string lists from 1: row 2 goes with string 3.
    ListBoxes::AddRow(*b.RunListBox(), run);
    b.fRunListNames.AddStr(std::string("name ") + run);
    b.fRunListColors.AddStr(std::string("colors ") + run);
  }
  ListBoxes::SetCellCheck(*b.RunListBox(), 0, 0, true);
  ListBoxes::SetCellCheck(*b.RunListBox(), 2, 0, true);

  const Texts values = Definition(b).Values();
  EXPECT_EQ(values[0], "") << "no chart type down";
  // The typed separator is not escaped: the value holds a, then b|c, then the default style, one
  // part more than usual.
  EXPECT_EQ(values[3], "a$|~b|c" + kDefaultStyle) << "typed texts go in unchanged";
  EXPECT_EQ(b.fChartTitleStyle.fText, "a$|~b|c");
  EXPECT_EQ(values[11], "0|0|0|0") << "no picture radio on";
  EXPECT_EQ(values[15], "") << "no data file row";
  EXPECT_EQ(values[16], "40|80|wide|80");
  EXPECT_EQ(values[20], "A$|~C");
  EXPECT_EQ(values[21], "name A$|~name C");
  EXPECT_EQ(values[22], "colors A$|~colors C");

  ListBoxes::SetCellCheck(*b.RunListBox(), 0, 0, false);
  EXPECT_EQ(Definition(b).Values()[20], "C") << "one run, no separator";
}

// Every control the save reads is changed, saved and read into a fresh builder.
TEST(ChartBuilderSave, ASavedDesignComesBackControlForControl) {
  ChartFolder folder;
  WriteRunsData(folder);
  // The chart exists before the builder opens on it, so WriteChart has a name to write to and no
  // name dialog needs a script.
  WriteChartItems(folder, "Design.chrt", {});
  TChartBuilder b;
  Prepare(b, folder, "Design.chrt");
  b.ColumnVariableBtn()->setChecked(false);
  b.ColumnBtn()->setChecked(true);
  RadioButtons::SetValue(*b.ArrayRadio(), true);
  b.BackgroundColorBtn()->setToolTip("12");
  RadioButtons::SetValue(*b.LandscapeRadio(), true);
  b.ChartTitleEdit()->setText("Income");
  b.HorizontalLabelEdit()->setText("Year");
  b.VerticalLabelEdit()->setText("Dollars");
  b.LegendTitleEdit()->setText("Runs");
  b.fChartTitleStyle.fBold = true;
  b.fHorizontalLabelStyle.fJustification = -2;
  b.fVerticalLabelStyle.fColorID = 10;
  b.fLegendStyle.fMacintoshFontName = "Times";
  b.fColumnNameStyle.fWrap = true;
  b.fColumnDataStyle.fMacintoshFontSize = 9;
  for (QCheckBox* box : {b.LegendCheckBox(), b.GridLinesCheckBox(), b.LogrithmicCheckBox(),
                         b.StartScaleAtMinimumValueCheckBox(), b.StretchCheckBox()})
    box->setChecked(true);
  RadioButtons::SetValue(*b.BottomLeftRadio(), true);
  b.fPictureHeight = 2;
  b.fPictureWidth = 3;
  b.fPictureData = "FF0000FF0000FF00000000FF0000FF0000FF";
  b.MarginT()->setText("1");
  b.MarginL()->setText("2");
  b.MarginB()->setText("3");
  b.MarginR()->setText("4");
  b.NameRowScrollbar()->setValue(10);
  b.HorizontalScrollbar()->setValue(20);
  b.VerticalScrollbar()->setValue(200);
  b.DataFilePopup()->setCurrentIndex(1);
  b.ReadDataFromFile("Sales.data", nullptr, nullptr, nullptr);
  ASSERT_EQ(Rows(b), (Texts{"Run1_Value", "Grid"}));
  ListBoxes::SetCellCheck(*b.RunListBox(), 1, 0, true);
  b.fRunListNames.PutStr(2, "The grid");
  b.fRunListColors.PutStr(2, "3#4#5#6#7#8#9#10#11#12#13#14#15#1#2#3");
  const DataItems saved = Definition(b);
  ASSERT_TRUE(b.WriteChart());

  TChartBuilder reloaded;
  Open(reloaded, folder, "Design.chrt");
  EXPECT_EQ(Definition(reloaded).Values(), saved.Values());
  // Ticked runs are listed first after loading: Grid was row 1 and is now row 0.
  EXPECT_EQ(Rows(reloaded), (Texts{"Grid (ticked)", "Run1_Value"}));
  EXPECT_TRUE(reloaded.ArrayRadio()->isChecked());
  EXPECT_EQ(reloaded.fColumnNameStyle.Write(), b.fColumnNameStyle.Write());
}

// A builder shown on a folder that holds one chart, Old.chrt, with no chart chosen. A test either
// picks row 1 of the file popup to write over that chart, or leaves the popup alone and gets the
// name dialog. Members are destroyed in reverse order, so the builder goes before the folder and
// the fake UI.
class ChartBuilderWrite : public ::testing::Test {
protected:
  void SetUp() override {
    PutFile(folder / "Old.chrt", "old chart");
    Prepare(b, folder);
    b.show();
  }
  // The faults outlive the test that set them; clearing them here also covers a test that an
  // ASSERT left early.
  void TearDown() override { SetAtomicWriteFaults({}); }
  bool Written(const std::string& name) { return ReadFile(folder / name).Names().size() == 23; }

  ScopedFakeUI ui;
  ChartFolder folder;
  TChartBuilder b;
};

TEST_F(ChartBuilderWrite, AnExistingChartIsRewrittenWithoutAQuestion) {
  b.FileNamePopup()->setCurrentIndex(1);
  b.OKBtn_Action();
  EXPECT_TRUE(Written("Old.chrt"));
  // No script is queued either: the chosen chart is its own file, so neither a name nor a
  // replacement is asked for.
  EXPECT_TRUE(ui->fShown.empty());
  EXPECT_EQ(b.fBtnName, "OKBtn");
  EXPECT_EQ(b.fFileName, "Old.chrt");
  EXPECT_FALSE(b.isVisible());
}

TEST_F(ChartBuilderWrite, ANewChartTakesTheTypedNameWithTheChartExtension) {
  // The last extension is replaced, or .chrt added where there is none: a.b.c loses its .c and
  // becomes a.b.chrt.
  const std::pair<std::string, std::string> cases[] = {
      {"Sales", "Sales.chrt"}, {"Sales.txt", "Sales.chrt"}, {"a.b.c", "a.b.chrt"}, {"", ".chrt"}};
  for (const auto& [typed, expected] : cases) {
    std::vector<std::string> presets;
    ui->fModalScripts.push_back(TypeName(typed, &presets));
    EXPECT_TRUE(b.WriteChart()) << typed;
    EXPECT_EQ(b.fFileName, expected);
    EXPECT_TRUE(Written(expected)) << typed;
    // One dialog per save, and its preset does not take up the name of the save before.
    EXPECT_EQ(presets, Texts{"Untitled.chrt"});
    // Two cases end in Sales.chrt; without the removal the second would meet the replace question,
    // for which no script is queued.
    std::filesystem::remove(folder / expected);
  }
}

TEST_F(ChartBuilderWrite, AnExistingNameIsReplacedOnlyOnYes) {
  // No: the name is asked again, preset afresh.
  std::vector<std::string> presets;
  // Three dialogs in this order: the name, completed to Old.chrt, the question about it, and the
  // name again.
  ui->fModalScripts = {TypeName("Old", &presets), FakeUI::Press("No"), TypeName("Other", &presets)};
  b.OKBtn_Action();
  EXPECT_EQ(presets, (Texts{"Untitled.chrt", "Untitled.chrt"}));
  EXPECT_EQ(Slurp(folder / "Old.chrt"), "old chart");
  EXPECT_TRUE(Written("Other.chrt"));
  EXPECT_EQ(b.fFileName, "Other.chrt");
  ASSERT_EQ(ui->fShown.size(), 3u);
  EXPECT_EQ(ui->fShown[1].labels, Texts{kReplaceQuestion});
  EXPECT_EQ(ui->fShown[1].text, "Confirmation");

  // Yes replaces it.
  ui->fModalScripts = {TypeName("Old"), FakeUI::Press("Yes")};
  EXPECT_TRUE(b.WriteChart());
  EXPECT_TRUE(Written("Old.chrt"));
}

TEST_F(ChartBuilderWrite, CancellingTheNameOrTheReplaceKeepsTheBuilderOpenWithItsDesign) {
  b.ChartTitleEdit()->setText("kept");
  // Cancel on the question gives up the whole save, unlike No: no third script is queued for
  // another name.
  ui->fModalScripts = {TypeName("Old"), FakeUI::Press("Cancel")};
  b.OKBtn_Action();
  EXPECT_EQ(Slurp(folder / "Old.chrt"), "old chart");
  EXPECT_TRUE(b.isVisible());
  EXPECT_EQ(b.fBtnName, "");

  ui->fModalScripts = {FakeUI::Press("CancelBtn")};
  b.OKBtn_Action();
  EXPECT_EQ(b.fFileName, "");
  EXPECT_TRUE(b.isVisible());
  EXPECT_EQ(b.ChartTitleEdit()->text(), "kept");
  EXPECT_EQ(FilesWithExtension(folder, ".chrt"), Texts{"Old.chrt"});
}

TEST_F(ChartBuilderWrite, ANameThatWouldLeaveTheFolderIsRefusedAndAskedAgain) {
  ui->fModalScripts = {TypeName("../x"), FakeUI::Press("OK"), TypeName("x")};
  EXPECT_TRUE(b.WriteChart());
  ASSERT_EQ(ui->fShown.size(), 3u);
  EXPECT_EQ(ui->fShown[1].labels, Texts{kCannotCreate});
  EXPECT_EQ(ui->fShown[2].text, "File Name");
  EXPECT_FALSE(std::filesystem::exists(folder / "../x.chrt"));
  EXPECT_TRUE(Written("x.chrt"));
}

TEST_F(ChartBuilderWrite, AFailedWriteIsReportedOnceAndKeepsTheOldFileAndTheBuilder) {
  b.FileNamePopup()->setCurrentIndex(1);
  SetAtomicWriteFaults({5, false, false});
  b.OKBtn_Action();
  SetAtomicWriteFaults({});
  EXPECT_EQ(MessagesShown(*ui), Texts{WriteFailureMessage(folder / "Old.chrt")});
  EXPECT_EQ(Slurp(folder / "Old.chrt"), "old chart");
  EXPECT_TRUE(b.isVisible());
  EXPECT_EQ(b.fBtnName, "");
}

// OK clicked as the user clicks it, on the shown builder.
void ClickOK(TChartBuilder& b) { ChartDesignSupport::Click(b.OKBtn(), b.OKBtn()->rect().center()); }

// Nothing but the name dialog was shown: no message.
void ExpectNoMessage(const FakeUIServices& ui) {
  for (const FakeUIServices::Shown& shown : ui.fShown) EXPECT_EQ(shown.text, "File Name") << shown.what;
}

// Every text field the save writes as typed takes each value; what OK
// writes reads back byte for byte, and a reopened builder shows the title.
TEST(ChartBuilderSave, TypedValuesReadBackByteForByteAfterOK) {
  ChartFolder folder;
  ScopedFakeUI ui;
  int n = 0;
  for (const std::string& value : kHostileValues) {
    // The counter gives each value its own file, so no save meets the replace question.
    const std::string name = "Hostile" + std::to_string(++n) + ".chrt";
    TChartBuilder b;
    Open(b, folder, "");
    b.show();
    const QString typed = QString::fromStdString(value);
    for (QLineEdit* edit : {b.ChartTitleEdit(), b.HorizontalLabelEdit(), b.VerticalLabelEdit(), b.LegendTitleEdit(),
                            b.MarginT(), b.MarginR()})
      edit->setText(typed);
    const DataItems before = Definition(b);
    ui->fModalScripts.push_back(TypeName(name));
    ClickOK(b);
    ASSERT_EQ(b.fBtnName, "OKBtn") << value;
    EXPECT_EQ(ReadFile(folder / name).Values(), before.Values()) << value;

    // The element separator in a title splits its style text, as the format has it.
    if (value.find(kElementSeparator) != std::string::npos) continue;
    TChartBuilder reopened;
    Open(reopened, folder, name);
    EXPECT_EQ(reopened.ChartTitleEdit()->text().toStdString(), value);
    EXPECT_EQ(reopened.LegendTitleEdit()->text().toStdString(), value);
  }
  ExpectNoMessage(*ui);
}

// A chart whose data file has gone keeps its link: nothing shows the data
// file or the saved runs, but OK writes them back as they were.
class ChartBuilderMissingDataFile : public ::testing::Test {
protected:
  // Quotes, angle brackets, an ampersand and a letter outside ASCII: characters that XML or a text
  // encoding could change on the way to the chart file and back.
  static constexpr const char* kDataFile = "My \"D\" <&> café.data";

  void SetUp() override {
    XMLModule::WriteDataFile(folder / kDataFile, "datafile", ListOf({"R_1", "R2"}),
                             ListOf({"array#Dollars#2", "array#Dollars#2"}), ListOf({"1$|~2", "3$|~4"}));
    TChartBuilder b;
    Prepare(b, folder);
    b.ColumnVariableBtn()->setChecked(false);
    b.LineBtn()->setChecked(true);
    RadioButtons::SetValue(*b.ArrayRadio(), true);
    b.DataFilePopup()->setCurrentIndex(1);
    b.ReadDataFromFile(kDataFile, nullptr, nullptr, nullptr);
    ListBoxes::SetCellCheck(*b.RunListBox(), 0, 0, true);
    ListBoxes::SetCellCheck(*b.RunListBox(), 1, 0, true);
    ui->fModalScripts.push_back(TypeName("Runs"));
    ASSERT_TRUE(b.WriteChart());
    saved = Slurp(folder / "Runs.chrt");
    // The link and both runs are checked in the file first; otherwise the tests below could pass
    // on a chart that never had them.
    ASSERT_EQ(ReadFile(folder / "Runs.chrt").Values()[15], kDataFile);
    ASSERT_EQ(ReadFile(folder / "Runs.chrt").Values()[20], "R_1$|~R2");
    std::filesystem::remove(folder / kDataFile);
  }

  ScopedFakeUI ui;
  ChartFolder folder;
  std::string saved;
};

TEST_F(ChartBuilderMissingDataFile, OKLeavesTheChartFileByteForByte) {
  // Opened on the chart, and chosen in the chart popup of an open builder.
  for (const bool chosenInPopup : {false, true}) {
    TChartBuilder b;
    Open(b, folder, chosenInPopup ? "" : "Runs.chrt");
    b.show();
    if (chosenInPopup) b.FileNamePopup()->setCurrentIndex(b.FileNamePopup()->findText("Runs.chrt"));
    // No row stands for the missing file. In ValuesFollowTheControlsAsTheyStand a popup without a
    // row saves an empty item 15; here the link read from the chart is kept.
    EXPECT_EQ(b.DataFilePopup()->currentIndex(), -1);
    EXPECT_EQ(Rows(b), Texts{});
    ClickOK(b);
    EXPECT_EQ(b.fBtnName, "OKBtn");
    EXPECT_EQ(Slurp(folder / "Runs.chrt"), saved) << chosenInPopup;
  }
  ExpectNoMessage(*ui);
}

TEST_F(ChartBuilderMissingDataFile, ChoosingAnotherDataFileReplacesTheLink) {
  WriteRunsData(folder);
  TChartBuilder b;
  Open(b, folder, "Runs.chrt");
  b.show();
  b.DataFilePopup()->setCurrentIndex(b.DataFilePopup()->findText("Sales.data"));
  ClickOK(b);
  const Texts values = ReadFile(folder / "Runs.chrt").Values();
  EXPECT_EQ(values[15], "Sales.data");
  // The kept runs belong to the old data file and go with it.
  EXPECT_EQ(values[20], "");
}

TEST_F(ChartBuilderMissingDataFile, AnotherDataKindDropsTheRunsAndKeepsTheDataFile) {
  TChartBuilder b;
  Open(b, folder, "Runs.chrt");
  b.show();
  // Near the left edge, where the radio's indicator is: the middle of a wide radio button can lie
  // outside the area that takes clicks.
  ChartDesignSupport::Click(b.VariableRadio(), QPoint(5, b.VariableRadio()->height() / 2));
  ASSERT_TRUE(b.VariableRadio()->isChecked());
  ClickOK(b);
  const Texts values = ReadFile(folder / "Runs.chrt").Values();
  EXPECT_EQ(values[15], kDataFile);
  EXPECT_EQ((Texts{values[20], values[21], values[22]}), (Texts{"", "", ""}));
}

// Tests that reach the builder through VyChart. The openers are registered for the whole process,
// so TearDown takes them out again before other tests run.
class ChartBuilderThroughTheChart : public ::testing::Test {
protected:
  void SetUp() override { RegisterChartDesignDialogs(); }
  void TearDown() override { ChartDesignRegistry::Register(nullptr); }
};

TEST_F(ChartBuilderThroughTheChart, ANewChartSavedAsSalesHandsBackItsFileName) {
  ChartFolder folder;
  ScopedFakeUI ui;
  // The outer script works on the builder window. It queues the name script before pressing OK,
  // because the name dialog opens while that press is still being handled.
  ui->fModalScripts.push_back([&](QWidget& window) {
    ui->fModalScripts.push_back(TypeName("Sales"));
    FakeUI::PressButton(window, "OKBtn");
  });
  VyChart chart;
  chart.Init(folder.Path());
  std::string name;
  chart.EditChartFile(name);
  EXPECT_EQ(name, "Sales.chrt");
  EXPECT_TRUE(ReadFile(folder / "Sales.chrt").Names().size() == 23);
}

}  // namespace
