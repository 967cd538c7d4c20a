/*
 * Checks how the chart builder's controls follow the chosen chart type, without opening the window
 * or loading a chart. A helper puts one type button down and runs ShowTableControls, and the tests
 * then read the checked, enabled and hidden states, captions and picture names it leaves. One test
 * covers each type from the same starting state. Others chain two or more choices on one builder,
 * because some effects of a type outlast it.
 */
#include <gtest/gtest.h>

#include "ChartDesignSupport.h"
#include "chartdesign/TChartBuilder.h"
#include "platform/RadioButtons.h"

namespace {

// The order matters: the three types drawn from variables come first, then the four drawn from
// arrays. The type test splits them at index 3 and pairs them by index with its picture names.
std::vector<FormBevelButton*> ChartTypeButtons(TChartBuilder& b) {
  return {b.TableVariableBtn(), b.ColumnVariableBtn(), b.PieBtn(), b.LineBtn(), b.TableBtn(), b.ColumnBtn(),
          b.AreaBtn()};
}

// Puts only the named chart-type button down ("" for none) and runs the method.
void Choose(TChartBuilder& b, const std::string& type) {
  for (FormBevelButton* button : ChartTypeButtons(b))
    button->setChecked(button->objectName().toStdString() == (type.empty() ? "" : type + "Btn"));
  // Called directly, so a test depends on the button states set above and not on what a click
  // would trigger.
  b.ShowTableControls();
}

// Uses isHidden because isVisible is false for every child of a window that was never shown. It
// reads the control's own flag, so a hidden parent does not count.
bool Shown(const QWidget* control) { return !control->isHidden(); }

TEST(ChartBuilderControls, EachChartTypeGivesItsControlStates) {
  // The flags are independent: TableVariable sets variables and table, so it enables the first
  // three buttons yet also loses its legend and gets the cell sliders.
  struct Case {
    std::string type;
    bool variables, table, axisOptions;
  };
  const Case cases[] = {
      {"Line", false, false, true},           {"Column", false, false, true}, {"Area", false, false, true},
      {"Table", false, true, false},          {"TableVariable", true, true, false},
      {"ColumnVariable", true, false, true},  {"Pie", true, false, false},    {"", false, false, true},
  };
  // Same order as ChartTypeButtons; both table types share one picture.
  const char* pictures[] = {"ChartTable", "ChartColumnVariable", "ChartPie", "ChartLine",
                            "ChartTable", "ChartColumn", "ChartArea"};
  for (const Case& c : cases) {
    TChartBuilder b;
    // Legend and Landscape are switched on before the choice, so that a table visibly changes both
    // and any other type visibly keeps them.
    b.LegendCheckBox()->setChecked(true);
    b.LandscapeRadio()->setChecked(true);
    Choose(b, c.type);
    const std::string type = c.type.empty() ? "none" : c.type;

    EXPECT_EQ(b.VariableRadio()->isChecked(), c.variables) << type;
    EXPECT_EQ(b.ArrayRadio()->isChecked(), !c.variables) << type;
    const std::vector<FormBevelButton*> buttons = ChartTypeButtons(b);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      // For Pie, indexes 0 to 2 are enabled with "On" pictures, while Line at index 3 is disabled
      // and shows "ChartLineOff".
      const bool ofKind = (i < 3) == c.variables;
      EXPECT_EQ(buttons[i]->isEnabled(), ofKind) << type << " " << pictures[i];
      EXPECT_EQ(buttons[i]->PictureName(), std::string(pictures[i]) + (ofKind ? "On" : "Off")) << type;
    }
    EXPECT_EQ(b.UpBtn()->PictureName(), "uparrow");
    EXPECT_EQ(b.DownBtn()->PictureName(), "downarrow");

    EXPECT_EQ(Shown(b.LegendCheckBox()), !c.table) << type;
    EXPECT_EQ(b.LegendCheckBox()->isChecked(), !c.table) << type << ": kept unless a table";
    EXPECT_EQ(Shown(b.LegendTitleEdit()), !c.table) << type;
    EXPECT_EQ(Shown(b.LegendStyleBtn()), !c.table) << type;
    EXPECT_EQ(b.SizableRadio()->isChecked(), c.table) << type << ": Landscape kept unless a table";
    EXPECT_EQ(b.LandscapeRadio()->isChecked(), !c.table) << type;
    for (QWidget* size : {b.PortraitRadio(), b.LandscapeRadio(), b.SizableRadio()})
      EXPECT_EQ(Shown(size), !c.table) << type;
    for (QWidget* slider : {static_cast<QWidget*>(b.HorizontalScrollerLabel()), static_cast<QWidget*>(b.HorizontalScrollbar()),
                            static_cast<QWidget*>(b.VerticalScrollerLabel()), static_cast<QWidget*>(b.VerticalScrollbar())})
      EXPECT_EQ(Shown(slider), c.table) << type << ": shown exactly when Sizable is on";
    EXPECT_EQ(b.HorizontalScrollerLabel()->text().toStdString(), c.table ? "Table Cell Width" : "Horizontal Size");
    EXPECT_EQ(b.VerticalScrollerLabel()->text().toStdString(), c.table ? "Table Cell Height" : "Vertical Size");
    EXPECT_EQ(b.ColumnNameLabel()->text().toStdString(), c.table ? "Column Names" : "Axis Names:");
    for (QWidget* tableOnly : {static_cast<QWidget*>(b.ColumnDataLabel()), static_cast<QWidget*>(b.ColumnDataStyleBtn()),
                               static_cast<QWidget*>(b.NameRowHeightLabel()), static_cast<QWidget*>(b.NameRowScrollbar())})
      EXPECT_EQ(Shown(tableOnly), c.table) << type;
    for (QWidget* option : {b.LogrithmicCheckBox(), b.GridLinesCheckBox(), b.StartScaleAtMinimumValueCheckBox()})
      EXPECT_EQ(Shown(option), c.axisOptions) << type;
    EXPECT_FALSE(Shown(b.AllRunsRadio())) << type << ": the run group is hidden";
  }
}

// Leaving a table brings the size radios back but not the earlier choices: Landscape and the
// legend tick are lost. As Sizable stays on, the sliders stay shown for Line, now with their
// ordinary captions.
TEST(ChartBuilderControls, TableThenLineKeepsSizableAndTheUntickedLegend) {
  TChartBuilder b;
  b.LegendCheckBox()->setChecked(true);
  b.LandscapeRadio()->setChecked(true);
  Choose(b, "Table");
  EXPECT_FALSE(b.LegendCheckBox()->isChecked());
  EXPECT_TRUE(b.SizableRadio()->isChecked());
  EXPECT_FALSE(Shown(b.LegendTitleEdit()));
  Choose(b, "Line");
  EXPECT_TRUE(Shown(b.PortraitRadio()));
  EXPECT_TRUE(Shown(b.SizableRadio()));
  EXPECT_TRUE(b.SizableRadio()->isChecked());
  EXPECT_FALSE(b.LegendCheckBox()->isChecked());
  EXPECT_TRUE(Shown(b.HorizontalScrollbar()));
  EXPECT_EQ(b.HorizontalScrollerLabel()->text().toStdString(), "Horizontal Size");
}

TEST(ChartBuilderControls, PieTurnsAllRunsIntoThisRunAndHidesIt) {
  TChartBuilder b;
  // All Runs can only appear while its group is shown, and a new builder starts with the group
  // hidden.
  b.RunGroupBox()->show();
  b.AllRunsRadio()->setChecked(true);
  Choose(b, "Pie");
  EXPECT_TRUE(b.ThisRunRadio()->isChecked());
  EXPECT_FALSE(b.AllRunsRadio()->isChecked());
  EXPECT_FALSE(Shown(b.AllRunsRadio()));
  Choose(b, "ColumnVariable");
  EXPECT_TRUE(Shown(b.AllRunsRadio()));
  EXPECT_TRUE(b.ThisRunRadio()->isChecked());
  // With the group hidden again, even Line, which is not a pie, must hide the radio itself.
  b.RunGroupBox()->hide();
  Choose(b, "Line");
  EXPECT_FALSE(Shown(b.AllRunsRadio()));
}

TEST(ChartBuilderControls, ARadioSetCanBeLeftAllOffByCode) {
  TChartBuilder b;
  // Qt ignores setChecked(false) on the checked button of an exclusive set, hence the helper. The
  // check below also needs a new builder to have neither Portrait nor Landscape on.
  RadioButtons::SetValue(*b.SizableRadio(), false);
  EXPECT_FALSE(b.PortraitRadio()->isChecked() || b.LandscapeRadio()->isChecked() || b.SizableRadio()->isChecked());
  RadioButtons::SetValue(*b.PortraitRadio(), true);
  RadioButtons::SetValue(*b.LandscapeRadio(), true);
  EXPECT_FALSE(b.PortraitRadio()->isChecked()) << "the set stays exclusive";
}

TEST(ChartBuilderControls, PictureOfTheBuilderForEachDataKind) {
  for (const char* type : {"ColumnVariable", "Table"}) {
    TChartBuilder b;
    Choose(b, type);
    // Shown after the choice, since ShowTableControls reads whether the group is hidden when it
    // sets All Runs.
    b.RunGroupBox()->show();
    b.RunListBox()->show();
    b.RunListBoxLabel()->show();
    ChartDesignSupport::Grab(b, std::string("chart-builder-") + type);
  }
}

}  // namespace
