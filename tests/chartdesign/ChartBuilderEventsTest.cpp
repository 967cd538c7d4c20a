/*
 * Checks that the chart builder's controls are wired to the right work methods. RecordingBuilder
 * overrides those virtual methods, so an event ends as a line in fLog instead of a drawing, a file
 * read or a dialog. The table test gives each case a fresh builder, runs its step and compares the
 * whole log, so a call too many fails just like a missing one. The other two tests send mouse
 * clicks to a shown builder, because run ticks and chart type buttons must answer the user but not
 * a change made by code.
 */
#include <gtest/gtest.h>

#include <QStyle>
#include <QStyleOptionViewItem>

#include "ChartDesignSupport.h"
#include "chartdesign/TChartBuilder.h"
#include "platform/ListBoxes.h"
#include "tests/fakes/FakeUIServices.h"

namespace {

// A builder whose work methods only note that they were reached.
class RecordingBuilder : public TChartBuilder {
public:
  // Calls in order of arrival; the tests compare the whole list, so order and number count as much
  // as the names.
  std::vector<std::string> fLog;

  void DrawImage() override { fLog.push_back("DrawImage"); }
  void DoStyleBtn(TItemStyle& style, bool showWrap) override {
    fLog.push_back("DoStyleBtn " + StyleName(style) + (showWrap ? " wrap" : " no wrap"));
  }
  void FileNamePopupChange() override { fLog.push_back("FileNamePopupChange"); }
  void DataFilePopupChange() override { fLog.push_back("DataFilePopupChange"); }
  // Notes the row selected at the moment of the call, which shows that the selection was already
  // in place when the method was reached.
  void RunListBoxClick() override {
    fLog.push_back("RunListBoxClick row " + std::to_string(ListBoxes::SelectedRow(*RunListBox())));
  }
  void RunNameEditChange() override { fLog.push_back("RunNameEditChange"); }
  void RunColorBtnClick() override { fLog.push_back("RunColorBtnClick"); }
  void BackgroundColorBtnClick() override { fLog.push_back("BackgroundColorBtnClick"); }
  void UpBtnClick() override { fLog.push_back("UpBtnClick"); }
  void DownBtnClick() override { fLog.push_back("DownBtnClick"); }
  void LegendCheckBoxClick() override { fLog.push_back("LegendCheckBoxClick"); }
  void SelectChartType(FormBevelButton* button) override {
    fLog.push_back("SelectChartType " + button->objectName().toStdString());
  }
  void RunRadioClick() override { fLog.push_back("RunRadioClick"); }
  void OptionCheckBoxClick() override { fLog.push_back("OptionCheckBoxClick"); }
  void ImageBtnClick() override { fLog.push_back("ImageBtnClick"); }
  void ChartSizeChanged() override { fLog.push_back("ChartSizeChanged"); }
  void DataTypeChanged() override { fLog.push_back("DataTypeChanged"); }
  void EditDataBtnClick() override { fLog.push_back("EditDataBtnClick"); }

private:
  // Tells the styles apart by address, since two of them may hold equal values. A button that
  // handed over a copy would give "?" and fail its case.
  std::string StyleName(const TItemStyle& style) const {
    const std::pair<const TItemStyle*, const char*> styles[] = {
        {&fChartTitleStyle, "title"},   {&fHorizontalLabelStyle, "horizontal"}, {&fVerticalLabelStyle, "vertical"},
        {&fLegendStyle, "legend"},      {&fColumnNameStyle, "column names"},    {&fColumnDataStyle, "column data"}};
    for (const auto& [known, name] : styles)
      if (known == &style) return name;
    return "?";
  }
};

using Step = std::function<void(RecordingBuilder&)>;

// setChecked signals only a change of state, and no click, so a radio that is already on must
// first lose its tick to another.
void Check(RecordingBuilder& b, const char* name) { b.Control<QAbstractButton>(name)->setChecked(true); }
// click() signals a click as a user's press does, but has no effect on a disabled button.
void Click(RecordingBuilder& b, const char* name) { b.Control<QAbstractButton>(name)->click(); }
void Type(RecordingBuilder& b, const char* name) { b.Control<QLineEdit>(name)->setText("x"); }

// The centre of a row's check box in the list box's viewport.
QPoint CheckBoxOf(QTreeWidget& list, int row) {
  QStyleOptionViewItem option;
  option.rect = list.visualItemRect(list.topLevelItem(row));
  // The style reserves room for a check box only if the option declares one; without these flags
  // the centre would not fall on the box the row shows.
  option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  return list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list).center();
}

// A shown builder with a run list of three unticked rows, nothing selected.
void FillRuns(RecordingBuilder& b) {
  b.show();
  // The run list starts hidden, so showing the form alone would not bring it up.
  b.RunListBox()->show();
  ListBoxes::SetCheckColumn(*b.RunListBox(), 0);
  for (const char* run : {"Run A", "Run B", "Run C"}) ListBoxes::AddRow(*b.RunListBox(), run);
  // Lets pending layout finish, so that a row's rectangle is settled before a test aims a click at
  // it.
  QApplication::processEvents();
}

// An empty expected log is a rule too: putting a chart type button down or ticking a run by code
// must reach no method, while selecting a run by code does.
TEST(ChartBuilderEvents, EachControlEventReachesItsMethodAlsoWhenCodeChangesTheControl) {
  struct Case {
    const char* what;
    Step step;
    std::vector<std::string> log;
  };
  // VariableRadio starts on, so its case ticks ArrayRadio first. Each tick changes two radios, one
  // going on and one off, yet only one DataTypeChanged may arrive per tick.
  const Case cases[] = {
      {"Arrays radio", [](auto& b) { Check(b, "ArrayRadio"); }, {"DataTypeChanged"}},
      {"Variables radio", [](auto& b) { Check(b, "ArrayRadio"); Check(b, "VariableRadio"); },
       {"DataTypeChanged", "DataTypeChanged"}},
      {"TableVariable click", [](auto& b) { Click(b, "TableVariableBtn"); }, {"SelectChartType TableVariableBtn"}},
      {"ColumnVariable click", [](auto& b) { Click(b, "ColumnVariableBtn"); }, {"SelectChartType ColumnVariableBtn"}},
      {"Pie click", [](auto& b) { Click(b, "PieBtn"); }, {"SelectChartType PieBtn"}},
      {"Line click", [](auto& b) { Click(b, "LineBtn"); }, {"SelectChartType LineBtn"}},
      {"Table click", [](auto& b) { Click(b, "TableBtn"); }, {"SelectChartType TableBtn"}},
      {"Column click", [](auto& b) { Click(b, "ColumnBtn"); }, {"SelectChartType ColumnBtn"}},
      {"Area click", [](auto& b) { Click(b, "AreaBtn"); }, {"SelectChartType AreaBtn"}},
      {"chart type set by code", [](auto& b) { Check(b, "PieBtn"); b.ColumnVariableBtn()->setChecked(false); }, {}},
      {"chart file popup",
       [](auto& b) {
         // The first entry added to an empty popup becomes the current one, which already counts
         // as a change. Choosing row 1 is the second, hence two calls in the log.
         b.FileNamePopup()->addItems({"Create New File", "A.chrt"});
         b.FileNamePopup()->setCurrentIndex(1);
       },
       {"FileNamePopupChange", "FileNamePopupChange"}},
      {"data file popup", [](auto& b) { b.DataFilePopup()->addItem("Select Data File"); }, {"DataFilePopupChange"}},
      {"title", [](auto& b) { Type(b, "ChartTitleEdit"); }, {"DrawImage"}},
      {"horizontal label", [](auto& b) { Type(b, "HorizontalLabelEdit"); }, {"DrawImage"}},
      {"vertical label", [](auto& b) { Type(b, "VerticalLabelEdit"); }, {"DrawImage"}},
      {"legend title", [](auto& b) { Type(b, "LegendTitleEdit"); }, {"DrawImage"}},
      {"margins",
       [](auto& b) {
         for (const char* margin : {"MarginT", "MarginL", "MarginB", "MarginR"}) Type(b, margin);
       },
       {"DrawImage", "DrawImage", "DrawImage", "DrawImage"}},
      {"title style", [](auto& b) { Click(b, "ChartTitleStyleBtn"); }, {"DoStyleBtn title wrap"}},
      {"horizontal style", [](auto& b) { Click(b, "HorizontalLabelStyleBtn"); }, {"DoStyleBtn horizontal wrap"}},
      {"vertical style", [](auto& b) { Click(b, "VerticalLabelStyleBtn"); }, {"DoStyleBtn vertical wrap"}},
      {"legend style", [](auto& b) { Click(b, "LegendStyleBtn"); }, {"DoStyleBtn legend no wrap"}},
      {"column data style", [](auto& b) { Click(b, "ColumnDataStyleBtn"); }, {"DoStyleBtn column data wrap"}},
      {"column name style, Table up", [](auto& b) { Click(b, "ColumnNameStyleBtn"); },
       {"DoStyleBtn column names no wrap"}},
      {"column name style, Table down",
       [](auto& b) {
         // The wrap choice for column names follows the Table button: up gives "no wrap", down
         // gives "wrap". Setting it by code adds nothing to the log.
         b.TableBtn()->setChecked(true);
         Click(b, "ColumnNameStyleBtn");
       },
       {"DoStyleBtn column names wrap"}},
      {"picture positions",
       [](auto& b) {
         // NoneRadio starts on and so comes last, when ticking it is a change again. Five ticks
         // give five drawings, although each also turns another radio off.
         for (const char* radio : {"TopLeftRadio", "TopRightRadio", "BottomLeftRadio", "BottomRightRadio", "NoneRadio"})
           Check(b, radio);
       },
       {"DrawImage", "DrawImage", "DrawImage", "DrawImage", "DrawImage"}},
      {"stretch", [](auto& b) { Check(b, "StretchCheckBox"); }, {"DrawImage"}},
      {"image", [](auto& b) { Click(b, "ImageBtn"); }, {"ImageBtnClick"}},
      {"up and down",
       [](auto& b) {
         // Both buttons start disabled and would swallow the clicks.
         b.UpBtn()->setEnabled(true);
         b.DownBtn()->setEnabled(true);
         Click(b, "UpBtn");
         Click(b, "DownBtn");
       },
       {"UpBtnClick", "DownBtnClick"}},
      {"run modes",
       [](auto& b) {
         // ThisRunRadio starts on, so it must follow the other two to give a change.
         for (const char* radio : {"LastRunRadio", "AllRunsRadio", "ThisRunRadio"}) Check(b, radio);
       },
       {"RunRadioClick", "RunRadioClick", "RunRadioClick"}},
      {"run name", [](auto& b) { Type(b, "RunNameEdit"); }, {"RunNameEditChange"}},
      {"legend", [](auto& b) { Check(b, "LegendCheckBox"); }, {"LegendCheckBoxClick"}},
      {"options",
       [](auto& b) {
         for (const char* box : {"GridLinesCheckBox", "LogrithmicCheckBox", "StartScaleAtMinimumValueCheckBox"})
           Check(b, box);
       },
       {"OptionCheckBoxClick", "OptionCheckBoxClick", "OptionCheckBoxClick"}},
      {"sliders",
       [](auto& b) {
         // The sliders start at 0 and reach to 200, so each value here is a real change that fits
         // the range.
         b.NameRowScrollbar()->setValue(5);
         b.HorizontalScrollbar()->setValue(100);
         b.VerticalScrollbar()->setValue(100);
       },
       {"DrawImage", "DrawImage", "DrawImage"}},
      {"chart sizes",
       [](auto& b) {
         for (const char* radio : {"PortraitRadio", "LandscapeRadio", "SizableRadio"}) Check(b, radio);
       },
       {"ChartSizeChanged", "ChartSizeChanged", "ChartSizeChanged"}},
      {"edit data", [](auto& b) { Click(b, "EditDataBtn"); }, {"EditDataBtnClick"}},
      {"swatches",
       [](auto& b) {
         // The release at 40, -5 lies outside the 24 by 24 swatch, and the method must be reached
         // all the same.
         ChartDesignSupport::PressAndRelease(b.RunColorBtn(), {3, 3}, {40, -5});
         ChartDesignSupport::Click(b.BackgroundColorBtn(), {3, 3});
       },
       {"RunColorBtnClick", "BackgroundColorBtnClick"}},
      {"run selected", [](auto& b) { FillRuns(b); ListBoxes::SelectRow(*b.RunListBox(), 1); },
       {"RunListBoxClick row 1"}},
      {"run ticked by code", [](auto& b) { FillRuns(b); ListBoxes::SetCellCheck(*b.RunListBox(), 2, 0, true); }, {}},
  };
  for (const Case& c : cases) {
    RecordingBuilder builder;
    c.step(builder);
    EXPECT_EQ(builder.fLog, c.log) << c.what;
  }
}

TEST(ChartBuilderEvents, AUsersTickSelectsItsRowBeforeTheRunIsShown) {
  RecordingBuilder builder;
  FillRuns(builder);
  // The list is a scroll area: the mouse events for its rows go to the viewport, and the row
  // rectangles are in the viewport's coordinates.
  QWidget* viewport = builder.RunListBox()->viewport();
  ChartDesignSupport::Click(viewport, CheckBoxOf(*builder.RunListBox(), 2));
  // Stops here if the click missed the box, since a click elsewhere on the row could still select
  // it and blur what the log means.
  ASSERT_TRUE(ListBoxes::CellCheck(*builder.RunListBox(), 2, 0));
  // The press selects the row (its selection change), the tick raises the
  // cell action, which selects it again before showing it.
  EXPECT_EQ(builder.fLog, (std::vector<std::string>{"RunListBoxClick row 2", "RunListBoxClick row 2"}));
}

TEST(ChartBuilderEvents, OnlyTheUsersClickOnAChartTypeButtonCounts) {
  RecordingBuilder builder;
  builder.show();
  ChartDesignSupport::Click(builder.LineBtn(), {5, 5});
  EXPECT_EQ(builder.fLog, (std::vector<std::string>{"SelectChartType LineBtn"}));
  // SelectChartType is overridden here and sets nothing, so the down state comes from the button
  // itself.
  EXPECT_TRUE(builder.LineBtn()->isChecked()) << "a toggle button stays down";
}

}  // namespace
