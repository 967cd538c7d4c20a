/*
 * Checks how ReadChart turns a chart definition file into control states, run rows and kept
 * values, and that items the controls cannot show still reach a save. Loaded writes the files,
 * opens the builder with its drawing held and reads the chart, so that a test sees the reading
 * alone. Small helpers turn a group of buttons or radios into a list that can be compared in one
 * go. For the way back, tests ask ChartToDataFile for the items a save would write. The last test
 * opens the builder with drawing on and loads a full chart.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ChartBuilderFixture.h"
#include "ChartDesignSupport.h"
#include "chart/ChartTypes.h"
#include "foundation/Colors.h"

namespace {

using namespace ChartBuilderFixture;
using Texts = std::vector<std::string>;

// One field more than the sixteen of kDefaultColors, to show that a longer colour text is kept
// whole.
const std::string kSeventeenFields = "3#1#2#3#4#5#6#7#8#9#10#11#12#13#14#15#16";

// Returns a list rather than one button, so that none down and two down both show up in a
// comparison.
std::vector<FormBevelButton*> DownButtons(const TChartBuilder& b) {
  std::vector<FormBevelButton*> down;
  for (FormBevelButton* button : {b.TableVariableBtn(), b.ColumnVariableBtn(), b.PieBtn(), b.LineBtn(), b.TableBtn(),
                                  b.ColumnBtn(), b.AreaBtn()})
    if (button->isChecked()) down.push_back(button);
  return down;
}

std::vector<bool> RadiosOn(std::initializer_list<QRadioButton*> radios) {
  std::vector<bool> on;
  for (QRadioButton* radio : radios) on.push_back(radio->isChecked());
  return on;
}

// The order is none, top left, top right, bottom left, bottom right, so position 2 in a chart file
// is the third entry.
std::vector<bool> PictureRadios(const TChartBuilder& b) {
  return RadiosOn({b.NoneRadio(), b.TopLeftRadio(), b.TopRightRadio(), b.BottomLeftRadio(), b.BottomRightRadio()});
}

// A builder that read Chart.chrt of the given items from a folder that also
// holds Sales.data.
struct Loaded {
  explicit Loaded(const Items& items) {
    WriteRunsData(folder);
    // Both files must be there before Prepare, because Init fills the popups from the folder and a
    // later file would have no row.
    WriteChartItems(folder, "Chart.chrt", items);
    Prepare(b, folder, "Chart.chrt");
    // Init has already read the chart once, so this is a second reading over filled controls, and
    // it must give the same result.
    b.ReadChart();
  }
  // Declared before the builder, so the folder is made first and removed last.
  ChartFolder folder;
  TChartBuilder b;
};

TEST(ChartBuilderLoad, EachItemSetsItsControlsAsReadAndOddValuesAsTheReaderAllows) {
  struct Case {
    const char* what;
    Items items;
    std::function<void(TChartBuilder&)> check;
  };
  // Each case names only the items it needs; controls without an item are expected to keep their
  // start values.
  const Case cases[] = {
      {"chart type in lower case", {{"ChartType", "pie"}},
       [](TChartBuilder& b) {
         // The value is matched without regard to case, and the type also sets the data type
         // radio: a pie shows variables.
         EXPECT_EQ(DownButtons(b), std::vector<FormBevelButton*>{b.PieBtn()});
         EXPECT_TRUE(b.VariableRadio()->isChecked());
         EXPECT_FALSE(b.ArrayRadio()->isChecked());
       }},
      {"a chart type the builder does not offer", {{"ChartType", "AreaBar"}},
       [](TChartBuilder& b) {
         // No button fits, so even ColumnVariable, which starts down, comes up; the type still
         // counts as one for arrays.
         EXPECT_EQ(DownButtons(b), std::vector<FormBevelButton*>{});
         EXPECT_TRUE(b.ArrayRadio()->isChecked());
         EXPECT_FALSE(b.VariableRadio()->isChecked());
       }},
      {"a custom size", {{"ChartSize", "CustomSize|300|200"}},
       [](TChartBuilder& b) {
         // SizableRadio starts on and must go off with nothing in its place. Qt refuses to untick
         // the ticked radio of an exclusive set, so a plain setChecked(false) would not do it.
         EXPECT_EQ(RadiosOn({b.PortraitRadio(), b.LandscapeRadio(), b.SizableRadio()}),
                   (std::vector<bool>{false, false, false}));
       }},
      {"a size in other case", {{"ChartSize", "landscape"}},
       [](TChartBuilder& b) {
         EXPECT_EQ(RadiosOn({b.PortraitRadio(), b.LandscapeRadio(), b.SizableRadio()}),
                   (std::vector<bool>{false, true, false}));
       }},
      {"background colour 16", {{"ChartBackgroundColor", "16"}},
       [](TChartBuilder& b) {
         EXPECT_EQ(b.BackgroundColorBtn()->toolTip().toStdString(), "16");
         EXPECT_EQ(b.BackgroundColorBtn()->FillColor(), QColor(255, 255, 255));
       }},
      {"background colour 12.7", {{"ChartBackgroundColor", "12.7"}},
       [](TChartBuilder& b) {
         EXPECT_EQ(b.BackgroundColorBtn()->toolTip().toStdString(), "12.7") << "kept as read";
         // The colour is looked up by the whole part, 12, while the tool tip keeps the text 12.7.
         EXPECT_EQ(b.BackgroundColorBtn()->FillColor(), ViewConst::GetColorByID(12));
       }},
      {"picture top right", {{"PicturePosition", "2|120|300|0"}},
       [](TChartBuilder& b) {
         EXPECT_EQ(PictureRadios(b), (std::vector<bool>{false, false, true, false, false}));
         // The fields are position, height, width and stretch, with the height before the width.
         EXPECT_EQ(b.fPictureHeight, 120);
         EXPECT_EQ(b.fPictureWidth, 300);
         EXPECT_FALSE(b.StretchCheckBox()->isChecked());
       }},
      {"picture position 7, stretched", {{"PicturePosition", "7|1|2|1"}},
       [](TChartBuilder& b) {
         // A position outside the offered ones ticks no radio, but the fields after it still
         // count, as the stretch box shows.
         EXPECT_EQ(PictureRadios(b), (std::vector<bool>{false, false, false, false, false}));
         EXPECT_TRUE(b.StretchCheckBox()->isChecked());
       }},
      {"empty picture position", {{"PicturePosition", ""}},
       [](TChartBuilder& b) {
         // An empty value reads as position 0, which is "none", with a height of 0.
         EXPECT_EQ(PictureRadios(b), (std::vector<bool>{true, false, false, false, false}));
         EXPECT_EQ(b.fPictureHeight, 0);
       }},
      {"two margins", {{"Margin", "40|80"}},
       [](TChartBuilder& b) {
         EXPECT_EQ(b.MarginT()->text(), "40");
         EXPECT_EQ(b.MarginL()->text(), "80");
         // Fields that are missing empty their margins; they do not fall back to the start values
         // 40 and 80.
         EXPECT_EQ(b.MarginB()->text(), "");
         EXPECT_EQ(b.MarginR()->text(), "");
       }},
      {"legend \"true\"", {{"LegendVisible", "true"}, {"Gridlines", "1"}},
       [](TChartBuilder& b) {
         EXPECT_FALSE(b.LegendCheckBox()->isChecked()) << "only \"1\" ticks";
         EXPECT_TRUE(b.GridLinesCheckBox()->isChecked());
       }},
      {"scrolls", {{"NameRowScroll", "12.9"}, {"HorizontalScroll", "900"}, {"VerticalScroll", "-5"}},
       [](TChartBuilder& b) {
         // Fractions are cut, not rounded: 12.9 gives 12. Values beyond the range of 0 to 200 stop
         // at its ends, so 900 gives 200 and -5 gives 0.
         EXPECT_EQ(b.NameRowScrollbar()->value(), 12);
         EXPECT_EQ(b.HorizontalScrollbar()->value(), 200) << "a slider keeps what it can hold";
         EXPECT_EQ(b.VerticalScrollbar()->value(), 0);
       }},
      {"title style", {{"ChartTitle", "Sales$|~1$|~0$|~1$|~-2$|~5$|~Times$|~18$|~"}},
       [](TChartBuilder& b) {
         EXPECT_EQ(b.ChartTitleEdit()->text(), "Sales");
         EXPECT_TRUE(b.fChartTitleStyle.fBold);
         // The fields stand in a fixed order: the text first, then bold as the second (1),
         // justification as the fifth (-2) and the Macintosh font name as the seventh (Times).
         EXPECT_EQ(b.fChartTitleStyle.fJustification, -2);
         EXPECT_EQ(b.fChartTitleStyle.fMacintoshFontName, "Times");
         EXPECT_EQ(b.fChartTitleStyle.fWindowsFontName, "") << "missing fields are empty, not the defaults";
       }},
      {"item names count case", {{"charttype", "Pie"}, {"margin", "1|2|3|4"}},
       [](TChartBuilder& b) {
         // Unlike chart types and sizes, item names must match exactly, so neither item is found
         // and the start values remain.
         EXPECT_EQ(DownButtons(b), std::vector<FormBevelButton*>{b.ColumnVariableBtn()});
         EXPECT_EQ(b.MarginT()->text(), "40");
       }},
      {"the first of two items", {{"ChartType", "Line"}, {"ChartType", "Pie"}},
       [](TChartBuilder& b) { EXPECT_EQ(DownButtons(b), std::vector<FormBevelButton*>{b.LineBtn()}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loaded loaded(c.items);
    EXPECT_EQ(loaded.b.fFileName, "Chart.chrt");
    c.check(loaded.b);
  }
}

// Each chart type the renderer draws is shown by the builder's button of its
// name or, where the builder offers no button for it (as for "AreaBar"), by
// none, and a save writes it back as read.
TEST(ChartBuilderLoad, EveryChartTypeIsOfferedByAButtonOrKeptAsRead) {
  // Runs over the renderer's own table, so a type added there is tested here without a new case.
  for (const ChartTypeRoutine& entry : kChartTypes) {
    const std::string type = entry.type;
    Loaded loaded({{"ChartType", type}, {"DataFile", "Sales.data"}});
    // Gives null where the builder has no button of that name; the type is then expected to leave
    // all buttons up.
    auto* button = loaded.b.findChild<FormBevelButton*>(QString::fromStdString(type + "Btn"));
    EXPECT_EQ(DownButtons(loaded.b), button ? std::vector<FormBevelButton*>{button} : std::vector<FormBevelButton*>{})
        << "\"" << type << "\": a loaded chart of this type shows its own button down, or none";
    VyStringListPtr names, types, values;
    loaded.b.ChartToDataFile(names, types, values);
    // Names and values are parallel lists, so the position of the name also finds its value.
    EXPECT_EQ(values->GetStr(names->IndexOf("ChartType")), type)
        << "\"" << type << "\": a chart type the builder shows no button for is saved as read (fKeptChartType)";
  }
}

TEST(ChartBuilderLoad, SavedRunsComeBackByTheirCountWithRepairedColors) {
  // The items carry one fault each: the third array name is no array, only one run name is given
  // for two runs, the first colour text has two fields instead of sixteen, and there are more
  // colour texts than runs.
  Loaded loaded({{"ChartType", "Line"},
                 {"RunArrays", "Grid$|~Run1_Value$|~Names"},
                 {"RunNames", "G"},
                 {"RunColors", "1#5$|~" + kSeventeenFields + "$|~2#1$|~ignored"},
                 {"DataFile", "Sales.data"}});
  // The rows follow the saved order, not the data file's, where Run1_Value comes first.
  EXPECT_EQ(Rows(loaded.b), (Texts{"Grid (ticked)", "Run1_Value (ticked)"})) << "Names is no array";
  // The second run has no saved name and gets an empty entry, which keeps the name list as long as
  // the run list.
  EXPECT_EQ(Entries(loaded.b.fRunListNames), (Texts{"G", ""}));
  // The two-field text is replaced by the default, and the longer one is kept. The third and
  // fourth texts belong to no listed run and are dropped.
  EXPECT_EQ(Entries(loaded.b.fRunListColors), (Texts{kDefaultColors, kSeventeenFields}));
  EXPECT_EQ(loaded.b.DataFilePopup()->currentText(), "Sales.data");
  EXPECT_TRUE(IsShown(loaded.b.RunListBox()));

  // The run names and colours count for nothing without "RunArrays".
  Loaded noArrays({{"ChartType", "Line"}, {"RunNames", "Grid"}, {"RunColors", "1#5"}, {"DataFile", "Sales.data"}});
  // Without saved runs, the data file's arrays are listed in its own order and unticked.
  EXPECT_EQ(Rows(noArrays.b), (Texts{"Run1_Value", "Grid"}));
  Loaded emptyArrays({{"ChartType", "Line"}, {"RunArrays", ""}, {"DataFile", "Sales.data"}});
  EXPECT_EQ(Rows(emptyArrays.b), (Texts{"Run1_Value", "Grid"}));
}

TEST(ChartBuilderLoad, TheDataFileIsChosenByItsListedRow) {
  // Read under the listed name, which differs in case from the stored one.
  Loaded otherCase({{"ChartType", "Line"}, {"RunArrays", "Grid"}, {"DataFile", "sales.DATA"}});
  EXPECT_EQ(otherCase.b.DataFilePopup()->currentIndex(), 1);
  // The saved run leads with its tick, and the data file's other array follows unticked.
  EXPECT_EQ(Rows(otherCase.b), (Texts{"Grid (ticked)", "Run1_Value"}));

  Loaded gone({{"ChartType", "Line"}, {"RunArrays", "Grid"}, {"DataFile", "Gone.data"}});
  // No row is chosen for a file that is not in the folder. This differs from a chart that names no
  // data file, which gets the placeholder row 0.
  EXPECT_EQ(gone.b.DataFilePopup()->currentIndex(), -1);
  EXPECT_EQ(Rows(gone.b), Texts{});
  // Values are numbered from 0 in the order of kChartItemNames: 15 is "DataFile" and 20 is
  // "RunArrays". Both must survive a save although the run list is empty.
  EXPECT_EQ(Definition(gone.b).Values()[15], "Gone.data") << "kept for the save";
  EXPECT_EQ(Definition(gone.b).Values()[20], "Grid");

  // The placeholder's own text, here in other case, finds row 0. It is no data file, so no runs
  // are listed, but the saved array is still kept.
  Loaded placeholder({{"ChartType", "Line"}, {"RunArrays", "Grid"}, {"DataFile", "select data file"}});
  EXPECT_EQ(placeholder.b.DataFilePopup()->currentIndex(), 0);
  EXPECT_EQ(Rows(placeholder.b), Texts{});
  EXPECT_EQ(Definition(placeholder.b).Values()[15], "select data file");
  EXPECT_EQ(Definition(placeholder.b).Values()[20], "Grid");

  Loaded missing(Items{{"ChartType", "Line"}});
  EXPECT_EQ(missing.b.DataFilePopup()->currentIndex(), 0);
}

TEST(ChartBuilderLoad, ANewChartOrAnUnreadableFileChangesNoControl) {
  ChartFolder folder;
  WriteChartItems(folder, "Chart.chrt", {{"ChartType", "Pie"}});
  TChartBuilder b;
  Prepare(b, folder);
  b.ChartTitleEdit()->setText("typed");
  b.ReadChart();
  // On the placeholder row, fFileName takes that row's text and the controls stay as they are.
  EXPECT_EQ(b.fFileName, "Create New File");
  EXPECT_EQ(b.ChartTitleEdit()->text(), "typed");
  EXPECT_EQ(DownButtons(b), std::vector<FormBevelButton*>{b.ColumnVariableBtn()});

  // The file keeps its row in the popup, which was filled earlier; only its contents can no longer
  // be read as items.
  PutFile(folder / "Chart.chrt", "no items here");
  b.FileNamePopup()->setCurrentIndex(1);
  b.ReadChart();
  // The name follows the chosen row even when the file yields nothing, while the typed title
  // stays.
  EXPECT_EQ(b.fFileName, "Chart.chrt");
  EXPECT_EQ(b.ChartTitleEdit()->text(), "typed");
  EXPECT_EQ(b.DataFilePopup()->currentIndex(), 0);
}

TEST(ChartBuilderLoad, PictureOfTheBuilderAfterLoadingAChart) {
  ChartFolder folder;
  XMLModule::WriteDataFile(folder / "Balances.data", "datafile",
                           ListOf({"IncrementCount", "Run1_Value", "Run2_Value"}),
                           ListOf({"variable#", "array#Dollars#6", "array#Dollars#6"}),
                           ListOf({"6", "100$|~140$|~180$|~170$|~220$|~260", "90$|~80$|~120$|~150$|~140$|~190"}));
  // Names and colours go with the arrays by position: "Bonds" belongs to Run2_Value and "Stocks"
  // to Run1_Value. The first colour text has its sixteen fields; the second has two, too few to be
  // kept as read.
  WriteChartItems(folder, "Chart.chrt",
                  {{"ChartType", "Line"},
                   {"ChartBackgroundColor", "19"},
                   {"ChartTitle", "Retirement income$|~1$|~0$|~0$|~1$|~1$|~Helvetica$|~14$|~"},
                   {"HorizontalLabel", "Year$|~"},
                   {"VerticalLabel", "Dollars$|~"},
                   {"Legend", "Runs$|~"},
                   {"LegendVisible", "1"},
                   {"Gridlines", "1"},
                   {"PicturePosition", "4|20|30|0"},
                   {"RunArrays", "Run2_Value$|~Run1_Value"},
                   {"RunNames", "Bonds$|~Stocks"},
                   {"RunColors", "2#10#2#3#4#5#6#7#8#9#10#11#12#13#14#15$|~1#13"},
                   {"DataFile", "Balances.data"}});
  TChartBuilder b;
  // Open leaves drawing on, unlike the Prepare that Loaded uses, so the selection below can redraw
  // the preview.
  Open(b, folder, "Chart.chrt");
  // Selecting by code reaches RunListBoxClick as a user's choice would.
  ListBoxes::SelectRow(*b.RunListBox(), 0);
  EXPECT_EQ(Rows(b), (Texts{"Run2_Value (ticked)", "Run1_Value (ticked)"}));
  EXPECT_TRUE(IsShown(b.LegendTitleEdit()));
  // The group box starts hidden, so its showing here comes from the loaded chart and the selected
  // run.
  EXPECT_TRUE(IsShown(b.RunGroupBox()));
  // The label starts at 0 and takes the width of a drawn chart, so another value proves that a
  // picture was made.
  EXPECT_NE(b.PixelWidthLabel()->text(), "Pixel Width: 0");
  ChartDesignSupport::Grab(b, "chart-builder-loaded");
}

}  // namespace
