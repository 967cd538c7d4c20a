/*
 * Checks how edits to a chart's runs are stored, starting from a saved line chart with three
 * ticked arrays. The list rows, fRunListNames and fRunListColors are parallel, so moving or
 * rebuilding runs has to change all of them together. A colour text is a mode followed by fifteen
 * colour IDs, joined by #. Tests select a row, use a control, and compare the lists or the values
 * of the chart definition. Rows count from 0 while the string lists count from 1.
 */
#include <gtest/gtest.h>

#include "ChartBuilderFixture.h"
#include "ChartDesignSupport.h"
#include "chartdesign/RunColorTexts.h"
#include "foundation/Colors.h"
#include "platform/ControlArray.h"
#include "platform/FormRectangle.h"

namespace {

using namespace ChartBuilderFixture;
using Texts = std::vector<std::string>;

// An opened line chart on a data file of the arrays A, B and C, all ticked,
// B named "Bee".
struct ThreeRuns {
  // Both files must be written before Open reads them. Count is a variable, so it stays out of the
  // list while the chart shows arrays.
  ThreeRuns() {
    XMLModule::WriteDataFile(folder / "Runs.data", "datafile", ListOf({"A", "B", "C", "Count"}),
                             ListOf({"array##2", "array##2", "array##2", "variable#"}),
                             ListOf({"1$|~2", "3$|~4", "5$|~6", "2"}));
    // Runs A, B and C start with the default colours, a mode 2 text and a mode 3 text, so each
    // mode has a run to test.
    WriteChartItems(folder, "Runs.chrt",
                    {{"ChartType", "Line"},
                     {"RunArrays", "A$|~B$|~C"},
                     {"RunNames", "A$|~Bee$|~C"},
                     {"RunColors", std::string(kDefaultColors) + "$|~2#1#2#3#4#5#6#7#8#9#10#11#12#13#14#15$|~" +
                                       "3#4#5#6#7#8#9#10#11#12#13#14#15#1#2#3"},
                     {"DataFile", "Runs.data"}});
    Open(b, folder, "Runs.chrt");
  }
  void Select(int row) { ListBoxes::SelectRow(*b.RunListBox(), row); }
  // Row 0 is string 1, hence the added 1.
  std::string Colors(int row) const { return b.fRunListColors.GetStr(row + 1); }

  ChartFolder folder;
  ScopedFakeUI ui;
  TChartBuilder b;
};

TEST(ChartBuilderRunEdits, ColorEditsChangeOneFieldOnly) {
  EXPECT_EQ(RunColorTexts::WithMode("3#4#5#6#7#8#9#10#11#12#13#14#15#1#2#3", 1),
            "1#4#5#6#7#8#9#10#11#12#13#14#15#1#2#3");
  // Field 1 is the mode, so the new colour goes into field 2: 2#1#2 becomes 2#10#2 and the rest is
  // kept.
  EXPECT_EQ(RunColorTexts::WithColour("2#1#2#3#4#5#6#7#8#9#10#11#12#13#14#15", 10),
            "2#10#2#3#4#5#6#7#8#9#10#11#12#13#14#15");
  EXPECT_EQ(RunColorTexts::WithColour("2", 10), "2") << "no colour field to replace";
  // A text with too few fields is replaced as a whole; its colour 5 is not kept.
  EXPECT_EQ(RunColorTexts::Repaired("1#5"), kDefaultColors);
  EXPECT_EQ(RunColorTexts::Repaired(""), kDefaultColors);
}

TEST(ChartBuilderRunEdits, UpAndDownMoveTheRunWithItsTickNameAndColors) {
  ThreeRuns r;
  // Run C is unticked so that the test also shows the tick travelling with its row, and C missing
  // from the definition.
  ListBoxes::SetCellCheck(*r.b.RunListBox(), 2, 0, false);
  // Copied before the moves, because the list is reordered in place.
  const Texts colorTexts{r.Colors(0), r.Colors(1), r.Colors(2)};
  r.Select(1);
  r.b.UpBtn()->click();
  EXPECT_EQ(Rows(r.b), (Texts{"B (ticked)", "A (ticked)", "C"}));
  EXPECT_EQ(Entries(r.b.fRunListNames), (Texts{"Bee", "A", "C"}));
  EXPECT_EQ(Entries(r.b.fRunListColors), (Texts{colorTexts[1], colorTexts[0], colorTexts[2]}));
  // The selection follows the moved run, so a further click moves the same run again.
  EXPECT_EQ(ListBoxes::SelectedRow(*r.b.RunListBox()), 0);
  EXPECT_FALSE(r.b.UpBtn()->isEnabled());
  EXPECT_TRUE(r.b.DownBtn()->isEnabled());
  EXPECT_EQ(r.b.RunNameEdit()->text(), "Bee");
  EXPECT_EQ(Definition(r.b).Values()[20], "B$|~A");
  EXPECT_EQ(Definition(r.b).Values()[21], "Bee$|~A");

  // Two steps take B from row 0 to row 2. The second works only if the first kept B selected.
  r.b.DownBtn()->click();
  r.b.DownBtn()->click();
  EXPECT_EQ(Rows(r.b), (Texts{"A (ticked)", "C", "B (ticked)"}));
  EXPECT_EQ(Entries(r.b.fRunListNames), (Texts{"A", "C", "Bee"}));
  EXPECT_EQ(ListBoxes::SelectedRow(*r.b.RunListBox()), 2);
  EXPECT_FALSE(r.b.DownBtn()->isEnabled());
}

TEST(ChartBuilderRunEdits, TheNameFieldStoresEachKeystrokeForTheSelectedRunOnly) {
  ThreeRuns r;
  r.Select(0);
  // Each setText stands for one keystroke; the name must be stored at once, without leaving the
  // field.
  r.b.RunNameEdit()->setText("S");
  r.b.RunNameEdit()->setText("Sa");
  EXPECT_EQ(r.b.fRunListNames.GetStr(1), "Sa");
  r.b.RunNameEdit()->setText("");
  EXPECT_EQ(r.b.fRunListNames.GetStr(1), "");
  // The list row keeps the array's own name; only the display name was emptied.
  EXPECT_EQ(Rows(r.b)[0], "A (ticked)");
  r.Select(1);
  EXPECT_EQ(r.b.RunNameEdit()->text(), "Bee");
  EXPECT_EQ(r.b.fRunListNames.GetStr(1), "") << "showing another run writes nothing back";
}

TEST(ChartBuilderRunEdits, AModeRadioRewritesTheModeOnly) {
  ThreeRuns r;
  r.Select(2);
  ASSERT_TRUE(r.b.AllRunsRadio()->isChecked());
  EXPECT_EQ(r.Colors(2), "3#4#5#6#7#8#9#10#11#12#13#14#15#1#2#3") << "showing a run changes nothing";
  r.b.ThisRunRadio()->click();
  EXPECT_EQ(r.Colors(2), "1#4#5#6#7#8#9#10#11#12#13#14#15#1#2#3");
  // This Run is mode 1 and Last Run is mode 2; the fifteen colours after it stay as they were.
  r.b.LastRunRadio()->click();
  EXPECT_EQ(r.Colors(2), "2#4#5#6#7#8#9#10#11#12#13#14#15#1#2#3");

  // A pie chart shows an every-run colour text as This Run, and the radio that code
  // turns on stores its mode.
  r.b.fRunListColors.PutStr(1, "3#1#2#3#4#5#6#7#8#9#10#11#12#13#14#15");
  r.b.LineBtn()->setChecked(false);
  r.b.PieBtn()->setChecked(true);
  r.Select(0);
  EXPECT_TRUE(r.b.ThisRunRadio()->isChecked());
  // The text put in above was 3#1#2 and so on up to 15; with its mode turned to 1 it equals the
  // default text.
  EXPECT_EQ(r.Colors(0), kDefaultColors);
}

TEST(ChartBuilderRunEdits, TheSwatchPicksOneColourOrAllFifteenForEveryRun) {
  ThreeRuns r;
  // Mode 2: the picker changes field 2 alone.
  r.Select(1);
  r.ui->fModalScripts.push_back(
      [](QWidget& picker) { ChartDesignSupport::Click(picker.findChild<QWidget*>("PickColorGrid"), PaletteCell(10)); });
  ChartDesignSupport::Click(r.b.RunColorBtn(), {3, 3});
  EXPECT_EQ(r.Colors(1), "2#10#2#3#4#5#6#7#8#9#10#11#12#13#14#15");
  // Colour ID 10 is pure red, so the swatch is checked against a fixed colour and not only against
  // the palette.
  EXPECT_EQ(r.b.RunColorBtn()->FillColor(), QColor(255, 0, 0));

  // Mode 3 of an array run: the run colours dialog, stored on OK.
  r.Select(2);
  // Two scripts are queued because two dialogs nest: this one runs first, and its click on element
  // 0 opens the picker, which takes the second script before OK is pressed.
  r.ui->fModalScripts.push_back([](QWidget& dialog) {
    ChartDesignSupport::Click(ControlArray::Element<FormRectangle>(dynamic_cast<FormWindow&>(dialog), "RunColorBtn", 0), {3, 3});
    FakeUI::PressButton(dialog, "OKBtn");
  });
  r.ui->fModalScripts.push_back(
      [](QWidget& picker) { ChartDesignSupport::Click(picker.findChild<QWidget*>("PickColorGrid"), PaletteCell(13)); });
  ChartDesignSupport::Click(r.b.RunColorBtn(), {3, 3});
  // Element 0 of the dialog is field 2 of the text, so 3#4#5 becomes 3#13#5.
  EXPECT_EQ(r.Colors(2), "3#13#5#6#7#8#9#10#11#12#13#14#15#1#2#3");
  EXPECT_EQ(r.b.RunColorBtn()->FillColor(), ViewConst::GetColorByID(13));

  // Cancel there keeps colour text and swatch.
  r.ui->fModalScripts.push_back([](QWidget& dialog) { FakeUI::PressButton(dialog, "CancelBtn"); });
  ChartDesignSupport::Click(r.b.RunColorBtn(), {3, 3});
  EXPECT_EQ(r.Colors(2), "3#13#5#6#7#8#9#10#11#12#13#14#15#1#2#3");

  // No run selected: nothing opens.
  r.Select(-1);
  // Counted before the click, since earlier steps have already opened dialogs.
  const std::size_t shown = r.ui->fShown.size();
  ChartDesignSupport::Click(r.b.RunColorBtn(), {3, 3});
  EXPECT_EQ(r.ui->fShown.size(), shown);
}

TEST(ChartBuilderRunEdits, ChangingTheDataKindRebuildsTheListAndTheChartType) {
  ThreeRuns r;
  r.b.VariableRadio()->click();
  EXPECT_TRUE(r.b.TableVariableBtn()->isChecked());
  EXPECT_FALSE(r.b.LineBtn()->isChecked());
  EXPECT_EQ(Rows(r.b), Texts{"Count"});
  // Going back to arrays builds the list afresh from the data file: order as in the file, no
  // ticks, and B under its own name instead of Bee.
  r.b.ArrayRadio()->click();
  EXPECT_TRUE(r.b.LineBtn()->isChecked());
  EXPECT_EQ(Rows(r.b), (Texts{"A", "B", "C"})) << "the saved runs are gone";
  EXPECT_EQ(Entries(r.b.fRunListNames), (Texts{"A", "B", "C"}));
  const Texts values = Definition(r.b).Values();
  // Index 20 holds the ticked arrays and 21 their names; with nothing ticked, these and the last
  // value are empty.
  EXPECT_EQ(Texts(values.begin() + 20, values.end()), (Texts{"", "", ""}));
  EXPECT_FALSE(IsShown(r.b.RunGroupBox()));
}

TEST(ChartBuilderRunEdits, ATickSelectsTheRunAndShowsIt) {
  ThreeRuns r;
  ListBoxes::SetCellCheck(*r.b.RunListBox(), 2, 0, false);
  r.Select(2);
  EXPECT_FALSE(IsShown(r.b.RunGroupBox()));
  r.Select(-1);
  ListBoxes::SetCellCheck(*r.b.RunListBox(), 2, 0, true);
  // The cell action is called by hand with the row and column just ticked. No row was selected, so
  // the shown group proves that the handler selects row 2 itself.
  r.b.RunListBox_CellAction(2, 0);
  EXPECT_TRUE(IsShown(r.b.RunGroupBox()));
  EXPECT_EQ(r.b.RunNameEdit()->text(), "C");
  EXPECT_TRUE(r.b.fDrawEnabled);
}

TEST(ChartBuilderRunEdits, ATableChartsNewRowsTakeTheBackgroundColour) {
  ThreeRuns r;
  ChartDesignSupport::Click(r.b.TableBtn(), {5, 5});
  // The tooltip carries the background colour's ID, so setting it is enough to choose colour 8.
  r.b.BackgroundColorBtn()->setToolTip("8");
  // Leaving the data file and choosing it again makes all three rows new, so each gets mode 1 and
  // fifteen times colour 8 in place of its saved text.
  r.b.DataFilePopup()->setCurrentIndex(0);
  r.b.DataFilePopup()->setCurrentIndex(1);
  EXPECT_EQ(Entries(r.b.fRunListColors), Texts(3, "1#8#8#8#8#8#8#8#8#8#8#8#8#8#8#8"));
}

}  // namespace
