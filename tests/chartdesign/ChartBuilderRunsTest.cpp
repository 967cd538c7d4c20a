/*
 * Tests how the builder turns a data file into its list of runs and shows the selected one.
 * ReadDataFromFile keeps the items whose type fits the chosen data kind, puts saved runs first and
 * fills the parallel lists of names and colour texts. SelectRunItem then sets the arrows, the name
 * field, the mode radios and the swatch from the selected row. Most tests call these methods
 * directly on a prepared builder, so the chart type, data kind and data file have to be set before
 * reading.
 */
#include <gtest/gtest.h>

#include "ChartBuilderFixture.h"
#include "chartdesign/RunColorTexts.h"
#include "foundation/Colors.h"
#include "platform/RadioButtons.h"

namespace {

using namespace ChartBuilderFixture;
using Texts = std::vector<std::string>;

// A builder on a folder holding Sales.data, with that data file chosen, a
// line chart (arrays) or a column-variable chart (variables).
struct RunsBuilder {
  // The chart type button and the data kind radio are set to agree, and the data file is chosen
  // last, at popup entry 1, because entry 0 means no file.
  explicit RunsBuilder(bool arrays) {
    WriteRunsData(folder);
    Prepare(b, folder);
    b.LineBtn()->setChecked(arrays);
    b.ColumnVariableBtn()->setChecked(!arrays);
    RadioButtons::SetValue(arrays ? *b.ArrayRadio() : *b.VariableRadio(), true);
    b.DataFilePopup()->setCurrentIndex(1);
  }
  // Null lists mean that there are no saved runs, so every row comes from the data file.
  void Read(const StrList* arrays = nullptr, const StrList* names = nullptr, const StrList* colors = nullptr) {
    b.ReadDataFromFile("Sales.data", arrays, names, colors);
  }
  // SelectRunItem is called directly, so the run is shown again even when the row was already
  // selected.
  void Select(int row) {
    ListBoxes::SelectRow(*b.RunListBox(), row);
    b.SelectRunItem();
  }

  ChartFolder folder;
  TChartBuilder b;
};

// Keeps the order of the texts; the first becomes string 1.
StrList ListOfTexts(const Texts& texts) {
  StrList list;
  for (const std::string& text : texts) list.AddStr(text);
  return list;
}

TEST(ChartBuilderRuns, ItemIDFindsTheFirstExactName) {
  TChartBuilder b;
  const StrList names = ListOfTexts({"ChartType", "DataFile", "ChartType"});
  // ChartType stands at positions 1 and 3, and the first one wins. Positions count from 1, and a
  // missing name gives -1.
  EXPECT_EQ(b.ItemID(names, "ChartType"), 1);
  EXPECT_EQ(b.ItemID(names, "DataFile"), 2);
  EXPECT_EQ(b.ItemID(names, "charttype"), -1);
  EXPECT_EQ(b.ItemID(names, "Margin"), -1);
  EXPECT_EQ(b.ItemID(StrList(), "Margin"), -1);
}

// A type reads as kind, a middle field and size, separated by #. The kind is compared without
// regard to case but as a whole word, so arrays##4 fails. An array needs a size: 4 and 3,4
// qualify, while an empty size and 2|3 do not. A variable qualifies without one.
TEST(ChartBuilderRuns, AnItemQualifiesByItsKindAndSizeForTheDataKind) {
  struct Case {
    std::string type;
    bool asVariable, asArray;
  };
  const Case cases[] = {
      {"variable#", true, false},     {"VARIABLE##", true, false},  {"array#Dollars#4", false, true},
      {"ARRAY##4", false, true},      {"array##3,4", false, true},  {"array##2|3", false, false},
      {"array##", false, false},      {"array", false, false},      {"list##4", false, false},
      {"", false, false},             {"arrays##4", false, false},
  };
  TChartBuilder b;
  // The type list is filled by hand, so no data file is needed to check the rule.
  b.fDataFileTypes = std::make_shared<VyStringList>();
  for (const Case& c : cases) b.fDataFileTypes->AddStr(c.type);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The string list counts from 1, the array of cases from 0.
    const auto index = static_cast<std::int64_t>(i + 1);
    RadioButtons::SetValue(*b.VariableRadio(), true);
    EXPECT_EQ(b.CheckDataType(index), cases[i].asVariable) << cases[i].type;
    RadioButtons::SetValue(*b.ArrayRadio(), true);
    EXPECT_EQ(b.CheckDataType(index), cases[i].asArray) << cases[i].type;
    // Turning off the radio that was on leaves neither kind chosen, and then no type may qualify.
    RadioButtons::SetValue(*b.ArrayRadio(), false);
    EXPECT_FALSE(b.CheckDataType(index)) << cases[i].type << " with neither kind";
  }
  RadioButtons::SetValue(*b.VariableRadio(), true);
  // With eleven types, 0 and 99 lie outside the list on either side; both must give false rather
  // than fail.
  EXPECT_FALSE(b.CheckDataType(0));
  EXPECT_FALSE(b.CheckDataType(99));
}

TEST(ChartBuilderRuns, EveryQualifyingItemIsListedUntickedWithItsNameAndTheDefaultColors) {
  RunsBuilder arrays(true);
  arrays.Read();
  // Without saved runs the rows follow the order of the data file; RunCount is left out because it
  // is a variable.
  EXPECT_EQ(Rows(arrays.b), (Texts{"Run1_Value", "Grid"}));
  EXPECT_EQ(Entries(arrays.b.fRunListNames), (Texts{"Run1_Value", "Grid"}));
  EXPECT_EQ(Entries(arrays.b.fRunListColors), (Texts{kDefaultColors, kDefaultColors}));
  EXPECT_TRUE(IsShown(arrays.b.RunListBox()) && IsShown(arrays.b.RunListBoxLabel()));
  // Reading selects no row, even though the list has entries.
  EXPECT_EQ(ListBoxes::SelectedRow(*arrays.b.RunListBox()), -1);

  RunsBuilder variables(false);
  variables.Read();
  EXPECT_EQ(Rows(variables.b), (Texts{"RunCount"}));
  EXPECT_EQ(Entries(variables.b.fRunListNames), (Texts{"RunCount"}));
}

TEST(ChartBuilderRuns, SavedRunsComeFirstTickedWithTheirNamesAndColors) {
  RunsBuilder r(true);
  // The saved order is the reverse of the data file's, so Grid in row 0 shows that the saved order
  // wins. The three lists belong together by position.
  const StrList arrays = ListOfTexts({"Grid", "Run1_Value"});
  const StrList names = ListOfTexts({"The grid", "Values"});
  const StrList colors = ListOfTexts({"2#10", "3#4#5"});
  r.Read(&arrays, &names, &colors);
  EXPECT_EQ(Rows(r.b), (Texts{"Grid (ticked)", "Run1_Value (ticked)"}));
  EXPECT_EQ(Entries(r.b.fRunListNames), (Texts{"The grid", "Values"}));
  // The short text 3#4#5 is taken over as it is; reading does not fill up missing colours.
  EXPECT_EQ(Entries(r.b.fRunListColors), (Texts{"2#10", "3#4#5"}));

  // A saved run that no longer matches exactly, or no longer qualifies, is
  // dropped with its name and colour text; the data file's items follow unticked.
  const StrList otherCase = ListOfTexts({"run1_value", "RunCount", "Grid"});
  const StrList otherNames = ListOfTexts({"lower", "count", "G"});
  const StrList shortColors = ListOfTexts({"1#1", "1#2"});
  // The first run differs in case and the second is a variable, so only Grid stays. It keeps the
  // entries of its saved position 3: the name G, and no colour text, since that list has two.
  // Run1_Value then follows as a new run with the defaults.
  r.Read(&otherCase, &otherNames, &shortColors);
  EXPECT_EQ(Rows(r.b), (Texts{"Grid (ticked)", "Run1_Value"}));
  EXPECT_EQ(Entries(r.b.fRunListNames), (Texts{"G", "Run1_Value"}));
  EXPECT_EQ(Entries(r.b.fRunListColors), (Texts{"", kDefaultColors})) << "a saved run past the colorTexts gets \"\"";
}

TEST(ChartBuilderRuns, ATableChartGivesNewRunsTheBackgroundColour) {
  RunsBuilder r(true);
  r.b.TableBtn()->setChecked(true);
  // The background colour is read from the button's tooltip, so new rows get mode 1 and fifteen
  // times 17.
  r.b.BackgroundColorBtn()->setToolTip("17");
  r.Read();
  const std::string colors = "1#17#17#17#17#17#17#17#17#17#17#17#17#17#17#17";
  EXPECT_EQ(Entries(r.b.fRunListColors), (Texts{colors, colors}));
  // An empty ID still gives all sixteen fields: the mode and fifteen empty colours.
  EXPECT_EQ(RunColorTexts::ForTable(""), "1###############") << "no background colour chosen";
}

TEST(ChartBuilderRuns, TheArrowsFollowTheSelectedRowsNeighbours) {
  RunsBuilder two(true);
  two.Read();
  struct Case {
    int row;
    bool up, down;
  };
  // With two rows, row 0 can only go down and row 1 only up; without a selection both arrows are
  // off.
  for (const Case& c : {Case{0, false, true}, Case{1, true, false}, Case{-1, false, false}}) {
    two.Select(c.row);
    EXPECT_EQ(two.b.UpBtn()->isEnabled(), c.up) << "row " << c.row;
    EXPECT_EQ(two.b.DownBtn()->isEnabled(), c.down) << "row " << c.row;
  }
  // The variable chart lists RunCount alone, which makes its row both the first and the last.
  RunsBuilder one(false);
  one.Read();
  one.Select(0);
  EXPECT_FALSE(one.b.UpBtn()->isEnabled());
  EXPECT_FALSE(one.b.DownBtn()->isEnabled());
}

TEST(ChartBuilderRuns, TheSelectedRunShowsItsNameColourAndMode) {
  RunsBuilder r(true);
  const StrList arrays = ListOfTexts({"Grid"});
  const StrList names = ListOfTexts({"The grid"});
  // Mode 7 is outside the range of the radios on purpose; 3 is the colour the swatch must show.
  const StrList colors = ListOfTexts({"7#3"});
  r.Read(&arrays, &names, &colors);
  // String 2 belongs to row 1, the unticked Run1_Value: mode 2 is Last Run and colour 10 is red.
  r.b.fRunListColors.PutStr(2, "2#10");

  // An unticked row: the group stays hidden but is filled.
  r.Select(1);
  EXPECT_FALSE(IsShown(r.b.RunGroupBox()));
  EXPECT_EQ(r.b.RunNameEdit()->text().toStdString(), "Run1_Value");
  EXPECT_TRUE(r.b.LastRunRadio()->isChecked());
  EXPECT_EQ(r.b.RunColorBtn()->FillColor(), QColor(255, 0, 0));

  r.Select(0);
  EXPECT_TRUE(IsShown(r.b.RunGroupBox()));
  EXPECT_EQ(r.b.RunNameEdit()->text().toStdString(), "The grid");
  EXPECT_TRUE(r.b.AllRunsRadio()->isChecked()) << "a mode other than 1 and 2";
  EXPECT_TRUE(IsShown(r.b.AllRunsRadio()));
  EXPECT_EQ(r.b.RunColorBtn()->FillColor(), ViewConst::GetColorByID(3));

  // In a pie chart the same run shows This Run.
  r.b.LineBtn()->setChecked(false);
  r.b.PieBtn()->setChecked(true);
  // The buttons were set from code, so the row is selected again to fill the group for the new
  // chart type.
  r.Select(0);
  EXPECT_TRUE(r.b.ThisRunRadio()->isChecked());
  EXPECT_FALSE(IsShown(r.b.AllRunsRadio()));

  // A colors without a colour field paints the swatch white.
  r.b.fRunListColors.PutStr(1, "1");
  r.Select(0);
  EXPECT_EQ(r.b.RunColorBtn()->FillColor(), QColor(255, 255, 255));
}

TEST(ChartBuilderRuns, NoDataFileEmptiesAndHidesTheRunList) {
  RunsBuilder r(true);
  r.Read();
  // The run is ticked and selected first so that the group is visible; otherwise the later check
  // that it is hidden would prove nothing.
  ListBoxes::SetCellCheck(*r.b.RunListBox(), 0, 0, true);
  r.Select(0);
  ASSERT_TRUE(IsShown(r.b.RunGroupBox()));

  r.b.DataFilePopup()->setCurrentIndex(0);
  // Passing kSelectDataFile as the name means that no file is chosen; the lists are then emptied,
  // not just hidden.
  r.b.ReadDataFromFile(TChartBuilder::kSelectDataFile, nullptr, nullptr, nullptr);
  EXPECT_EQ(Rows(r.b), Texts{});
  EXPECT_EQ(r.b.fRunListNames.CountStr(), 0);
  EXPECT_EQ(r.b.fRunListColors.CountStr(), 0);
  EXPECT_FALSE(IsShown(r.b.RunListBox()));
  EXPECT_FALSE(IsShown(r.b.RunListBoxLabel()));
  EXPECT_FALSE(IsShown(r.b.RunGroupBox()));
  EXPECT_FALSE(r.b.UpBtn()->isEnabled());
  EXPECT_FALSE(r.b.DownBtn()->isEnabled());
}

TEST(ChartBuilderRuns, ADataFileThatCannotBeReadListsNothingButStaysShown) {
  RunsBuilder r(true);
  // Removed after it was chosen, so the builder still names a file that is gone.
  std::filesystem::remove(r.folder / "Sales.data");
  r.Read();
  EXPECT_EQ(Rows(r.b), Texts{});
  // Unlike the case without a chosen file, the empty list box stays visible.
  EXPECT_TRUE(IsShown(r.b.RunListBox()));
  // The names list must exist even after a failed read; the assertion also keeps the next line
  // from using a null pointer.
  ASSERT_NE(r.b.fDataFileNames, nullptr);
  EXPECT_EQ(r.b.fDataFileNames->CountStr(), 0);
}

}  // namespace
