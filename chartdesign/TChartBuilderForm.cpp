/*
 * Describes the chart builder window as plain data: one function returns the window's own
 * properties, the other one row per control, and the registration at the end ties both to the name
 * "chart-builder". The rows also connect each control's events to TChartBuilder's handlers, so a
 * click or an edit enters the class through this table. What the rows set is only the starting
 * state. Init then fills the popups, ReadChart applies the values of a chosen chart file, and
 * ShowTableControls adjusts visibility, enabling and several captions to the chart type. For a new
 * chart ReadChart returns early, so the margins and selected radios given here are what the user
 * starts with.
 */
#include "chartdesign/TChartBuilder.h"

#include "platform/FormRegistry.h"

// The chart builder's form: the window and its 82 controls in creation
// order, group members in window coordinates.

namespace {

// The label for this text is 74 wide and 107 high, so the sentence has to wrap. It ends at 14 +
// 107 = 121 and VariableRadio starts at 133, which leaves 12 units for a longer wording before the
// two overlap.
constexpr const char* kStaticText1Text = "First select data and chart type below, then pick data file name.";
// This label starts at 490 and is 123 high, so it ends at 613, level with the canvas and the OK
// button. A longer text can gain room only upwards, where AreaBtn ends at 389 + 22 = 411.
constexpr const char* kStaticText2Text = "Use | to force breaks in wrapped lines or for custom words in legends.";

// Shared starting points for the rows below. A row writes Settings(kLeft).Tab(13), which copies
// the constant and changes the copy, so one row's tab number never reaches another row. A change
// made here, however, reaches all rows that start from the constant.
const Settings kLeft = Settings().Alignment(Align::Left);
// Multiline matters for both notes: each is a full sentence in a label less than 80 units wide.
const Settings kRedNote = Settings().Alignment(Align::Left).Multiline().Text({128, 0, 0});
// The seven chart-type buttons stay down when clicked; code sets them too.
const Settings kChartTypeButton = Settings().Toggle().NoFocus();
// White with a thin black border, so that the swatch stands out even while its colour is white.
// The two swatches are rectangles and not buttons, which is why their rows bind MouseUp and
// MouseDown where the buttons bind Action. The fill is only the visible half of the background
// colour: its ID is kept in the control's tooltip by the code that sets the fill.
const Settings kSwatch = Settings().Fill({255, 255, 255}).BorderColour({0, 0, 0}).BorderWidth(1);
// The sliders report a change only when the thumb is released.
const Settings kSizeSlider = Settings().Range(0, 200, 0).Steps(1, 20);

// RunListBox_CellAction takes a row and a column, so this binding is written out as a lambda that
// picks the two from the event's arguments. It returns false whichever cell was used.
EventBinding CellActionBinding() {
  return {Event::CellAction, [](FormWindow& w, EventArgs& a) {
            // The cast is unchecked and relies on the window being a TChartBuilder. That holds as
            // long as this binding is used only in the rows registered for that class; in another
            // form's table it would be undefined behaviour.
            static_cast<TChartBuilder&>(w).RunListBox_CellAction(a.row, a.column);
            return false;
          }};
}

}  // namespace

WindowRecord TChartBuilder::Layout() {
  WindowRecord r;
  // The OK button and the run and size groups end at 745, which leaves a margin of 20.
  // StartScaleAtMinimumValueCheckBox reaches furthest, to 564 + 192 = 756, so a narrower window
  // would cut into it first.
  r.width = 765;
  // The canvas (270 + 343), the lower note (490 + 123) and the two push buttons (593 + 20) all end
  // at 613, again 20 short of the edge. Moving one of them down means raising this height too.
  r.height = 633;
  r.frame = Frame::MovableModal;
  r.title = "Chart Builder";
  // With no close box, the frame gives no way to leave that would bypass the handlers of OKBtn and
  // CancelBtn.
  r.closeBox = false;
  // The rows give fixed positions and sizes, with nothing to say how a control should follow a
  // changed window. DrawImage makes its preview at the canvas's size, so the 343 by 343 in the
  // Image row also decides how large the chart preview is.
  r.resizable = false;
  return r;
}

// Each row gives the kind, the name, the enclosing group box or "", then after a 0 the left, top,
// width and height, followed by the caption, the settings and the event bindings. A group box
// comes before the rows that name it, so keep that order when adding members. Tab numbers count
// separately per parent: the window's own controls run from 0 to 57, and each group starts again
// at 0. EditDataBtn sits beside the data file popup but has tab 57, so it comes last in that
// order.
std::vector<ControlRow> TChartBuilder::CreateControls() {
  // Selected marks one choice in each radio set, and these must agree with one another:
  // ColumnVariableBtn is a variable chart type, so VariableRadio is selected with it.
  // ShowTableControls takes the data kind from the buttons and would switch the radios if they
  // differed. A member's position is not relative to its group: NoneRadio at 112, 201 lies 13
  // right of and 30 below the corner of PictureGroupBox at 99, 171. Captions such as "Horizontal
  // Whitespace:" and "Column Name:" last only until ShowTableControls replaces them.
  return {
      {"push button", "OKBtn", "", 0, 676, 593, 69, 20, "OK", Settings().Default().Tab(0), "",
       {On(Event::Action, &TChartBuilder::OKBtn_Action)}},
      {"push button", "CancelBtn", "", 0, 595, 593, 69, 20, "Cancel", Settings().Cancel().Tab(1), "",
       {On(Event::Action, &TChartBuilder::CancelBtn_Action)}},
      {"label", "StaticText1", "", 0, 13, 14, 74, 107, kStaticText1Text, Settings(kRedNote).Tab(2), "", {}},
      {"label", "StaticText2", "", 0, 13, 490, 76, 123, kStaticText2Text, Settings(kRedNote).Tab(3), "", {}},
      {"radio button", "VariableRadio", "", 0, 13, 133, 74, 20, "Variables", Settings().Selected().Tab(4), "",
       {On(Event::Action, &TChartBuilder::VariableRadio_Action)}},
      {"radio button", "ArrayRadio", "", 0, 13, 267, 67, 20, "Arrays", Settings().Tab(5), "",
       {On(Event::Action, &TChartBuilder::ArrayRadio_Action)}},
      {"bevel button", "TableVariableBtn", "", 0, 33, 165, 24, 22, "", Settings(kChartTypeButton).Tab(6), "",
       {On(Event::Action, &TChartBuilder::TableVariableBtn_Action)}},
      {"bevel button", "ColumnVariableBtn", "", 0, 33, 195, 24, 22, "",
       Settings(kChartTypeButton).Selected().Tab(7), "",
       {On(Event::Action, &TChartBuilder::ColumnVariableBtn_Action)}},
      {"bevel button", "PieBtn", "", 0, 33, 225, 24, 22, "", Settings(kChartTypeButton).Tab(8), "",
       {On(Event::Action, &TChartBuilder::PieBtn_Action)}},
      {"bevel button", "LineBtn", "", 0, 33, 299, 24, 22, "", Settings(kChartTypeButton).Tab(9), "",
       {On(Event::Action, &TChartBuilder::LineBtn_Action)}},
      {"bevel button", "TableBtn", "", 0, 33, 329, 24, 22, "", Settings(kChartTypeButton).Tab(10), "",
       {On(Event::Action, &TChartBuilder::TableBtn_Action)}},
      {"bevel button", "ColumnBtn", "", 0, 33, 359, 24, 22, "", Settings(kChartTypeButton).Tab(11), "",
       {On(Event::Action, &TChartBuilder::ColumnBtn_Action)}},
      {"bevel button", "AreaBtn", "", 0, 33, 389, 24, 22, "", Settings(kChartTypeButton).Tab(12), "",
       {On(Event::Action, &TChartBuilder::AreaBtn_Action)}},
      {"label", "StaticText3", "", 0, 101, 14, 100, 20, "Chart File Name:", Settings(kLeft).Tab(13), "", {}},
      {"popup menu", "FileNamePopup", "", 0, 204, 14, 240, 20, "", Settings().Tab(14), "",
       {On(Event::Change, &TChartBuilder::FileNamePopup_Change)}},
      {"label", "StaticText4", "", 0, 101, 46, 100, 20, "Data File Name:", Settings(kLeft).Tab(15), "", {}},
      {"popup menu", "DataFilePopup", "", 0, 204, 46, 178, 20, "", Settings().Tab(16), "",
       {On(Event::Change, &TChartBuilder::DataFilePopup_Change)}},
      {"label", "StaticText5", "", 0, 101, 78, 91, 21, "Chart Title:", Settings(kLeft).Tab(17), "", {}},
      {"text field", "ChartTitleEdit", "", 0, 204, 77, 178, 22, "", Settings().Tab(18), "",
       {On(Event::TextChange, &TChartBuilder::ChartTitleEdit_TextChange)}},
      {"push button", "ChartTitleStyleBtn", "", 0, 394, 80, 50, 20, "Style", Settings().Tab(19), "",
       {On(Event::Action, &TChartBuilder::ChartTitleStyleBtn_Action)}},
      {"label", "StaticText6", "", 0, 101, 112, 98, 21, "Horizontal Label:", Settings(kLeft).Tab(20), "", {}},
      {"text field", "HorizontalLabelEdit", "", 0, 204, 111, 178, 21, "", Settings().Tab(21), "",
       {On(Event::TextChange, &TChartBuilder::HorizontalLabelEdit_TextChange)}},
      {"push button", "HorizontalLabelStyleBtn", "", 0, 394, 114, 50, 20, "Style", Settings().Tab(22), "",
       {On(Event::Action, &TChartBuilder::HorizontalLabelStyleBtn_Action)}},
      {"label", "StaticText7", "", 0, 101, 145, 91, 21, "Vertical Label:", Settings(kLeft).Tab(23), "", {}},
      {"text field", "VerticalLabelEdit", "", 0, 204, 144, 178, 22, "", Settings().Tab(24), "",
       {On(Event::TextChange, &TChartBuilder::VerticalLabelEdit_TextChange)}},
      {"push button", "VerticalLabelStyleBtn", "", 0, 394, 146, 50, 20, "Style", Settings().Tab(25), "",
       {On(Event::Action, &TChartBuilder::VerticalLabelStyleBtn_Action)}},
      {"group box", "PictureGroupBox", "", 0, 99, 171, 345, 87, "Picture", Settings().Tab(26), "", {}},
      {"radio button", "NoneRadio", "PictureGroupBox", 0, 112, 201, 59, 20, "None", Settings().Selected().Tab(0), "",
       {On(Event::Action, &TChartBuilder::NoneRadio_Action)}},
      {"radio button", "TopLeftRadio", "PictureGroupBox", 0, 183, 201, 83, 20, "Top-Left", Settings().Tab(1), "",
       {On(Event::Action, &TChartBuilder::TopLeftRadio_Action)}},
      {"radio button", "TopRightRadio", "PictureGroupBox", 0, 278, 201, 83, 20, "Top-Right", Settings().Tab(2), "",
       {On(Event::Action, &TChartBuilder::TopRightRadio_Action)}},
      {"radio button", "BottomLeftRadio", "PictureGroupBox", 0, 183, 225, 83, 20, "Bot-Left", Settings().Tab(3), "",
       {On(Event::Action, &TChartBuilder::BottomLeftRadio_Action)}},
      {"radio button", "BottomRightRadio", "PictureGroupBox", 0, 278, 225, 83, 20, "Bot-Right", Settings().Tab(4), "",
       {On(Event::Action, &TChartBuilder::BottomRightRadio_Action)}},
      {"check box", "StretchCheckBox", "PictureGroupBox", 0, 112, 225, 65, 20, "Stretch", Settings().Tab(5), "",
       {On(Event::Action, &TChartBuilder::StretchCheckBox_Action)}},
      {"push button", "ImageBtn", "PictureGroupBox", 0, 373, 213, 60, 20, "Image", Settings().Tab(6), "",
       {On(Event::Action, &TChartBuilder::ImageBtn_Action)}},
      {"canvas", "Image", "", 0, 101, 270, 343, 343, "", Settings().Tab(27), "",
       {On(Event::Paint, &TChartBuilder::Image_Paint)}},
      {"label", "RunListBoxLabel", "", 0, 456, 14, 100, 20, "Data Run:", Settings(kLeft).Hidden().Tab(28), "", {}},
      {"list box", "RunListBox", "", 0, 456, 46, 240, 120, "", Settings().Columns(1).Hidden().Tab(29), "",
       {CellActionBinding(), On(Event::Change, &TChartBuilder::RunListBox_Change)}},
      {"bevel button", "UpBtn", "", 0, 708, 46, 26, 24, "", Settings().NoFocus().Disabled().Tab(30), "",
       {On(Event::Action, &TChartBuilder::UpBtn_Action)}},
      {"bevel button", "DownBtn", "", 0, 708, 82, 26, 24, "", Settings().NoFocus().Disabled().Tab(31), "",
       {On(Event::Action, &TChartBuilder::DownBtn_Action)}},
      {"group box", "RunGroupBox", "", 0, 456, 171, 289, 87, "Selected Run", Settings().Hidden().Tab(32), "", {}},
      {"radio button", "ThisRunRadio", "RunGroupBox", 0, 465, 195, 75, 20, "This Run", Settings().Selected().Tab(0), "",
       {On(Event::Action, &TChartBuilder::ThisRunRadio_Action)}},
      {"radio button", "LastRunRadio", "RunGroupBox", 0, 543, 195, 73, 20, "Last Run", Settings().Tab(1), "",
       {On(Event::Action, &TChartBuilder::LastRunRadio_Action)}},
      {"radio button", "AllRunsRadio", "RunGroupBox", 0, 623, 195, 73, 20, "All Runs", Settings().Tab(2), "",
       {On(Event::Action, &TChartBuilder::AllRunsRadio_Action)}},
      {"rectangle", "RunColorBtn", "RunGroupBox", 0, 705, 195, 24, 24, "", Settings(kSwatch).Tab(3), "",
       {On(Event::MouseUp, &TChartBuilder::RunColorBtn_MouseUp),
        On(Event::MouseDown, &TChartBuilder::RunColorBtn_MouseDown)}},
      {"label", "RunNameLabel", "RunGroupBox", 0, 465, 225, 46, 22, "Name:", Settings(kLeft).Tab(4), "", {}},
      {"text field", "RunNameEdit", "RunGroupBox", 0, 523, 225, 206, 22, "", Settings().Tab(5), "",
       {On(Event::TextChange, &TChartBuilder::RunNameEdit_TextChange)}},
      {"label", "ColumnNameLabel", "", 0, 456, 270, 84, 20, "Column Name:", Settings(kLeft).Tab(33), "", {}},
      {"push button", "ColumnNameStyleBtn", "", 0, 550, 270, 50, 20, "Style", Settings().Tab(34), "",
       {On(Event::Action, &TChartBuilder::ColumnNameStyleBtn_Action)}},
      {"label", "ColumnDataLabel", "", 0, 607, 270, 82, 20, "Column Data:", Settings(kLeft).Tab(35), "", {}},
      {"push button", "ColumnDataStyleBtn", "", 0, 695, 270, 50, 20, "Style", Settings().Tab(36), "",
       {On(Event::Action, &TChartBuilder::ColumnDataStyleBtn_Action)}},
      {"check box", "LegendCheckBox", "", 0, 456, 299, 80, 20, "Legend", Settings().Tab(37), "",
       {On(Event::Action, &TChartBuilder::LegendCheckBox_Action)}},
      {"check box", "GridLinesCheckBox", "", 0, 456, 329, 80, 20, "GridLines", Settings().Tab(38), "",
       {On(Event::Action, &TChartBuilder::GridLinesCheckBox_Action)}},
      {"check box", "LogrithmicCheckBox", "", 0, 456, 359, 96, 22, "Logarithmic", Settings().Tab(39), "",
       {On(Event::Action, &TChartBuilder::LogrithmicCheckBox_Action)}},
      {"text field", "LegendTitleEdit", "", 0, 548, 298, 141, 21, "", Settings().Tab(40), "",
       {On(Event::TextChange, &TChartBuilder::LegendTitleEdit_TextChange)}},
      {"push button", "LegendStyleBtn", "", 0, 695, 299, 50, 20, "Style", Settings().Tab(41), "",
       {On(Event::Action, &TChartBuilder::LegendStyleBtn_Action)}},
      {"rectangle", "BackgroundColorBtn", "", 0, 665, 325, 24, 24, "", Settings(kSwatch).Tab(42), "",
       {On(Event::MouseUp, &TChartBuilder::BackgroundColorBtn_MouseUp),
        On(Event::MouseDown, &TChartBuilder::BackgroundColorBtn_MouseDown)}},
      {"label", "BackgroundColorLabel", "", 0, 548, 329, 107, 20, "Background Color:", Settings(kLeft).Tab(43), "", {}},
      {"check box", "StartScaleAtMinimumValueCheckBox", "", 0, 564, 359, 192, 22, "Start Scale at Minimum Value",
       Settings().Tab(44), "",
       {On(Event::Action, &TChartBuilder::StartScaleAtMinimumValueCheckBox_Action)}},
      {"label", "NameRowHeightLabel", "", 0, 456, 389, 107, 20, "Name Row Height:", Settings(kLeft).Tab(45), "", {}},
      {"slider", "NameRowScrollbar", "", 0, 569, 393, 176, 16, "", Settings(kSizeSlider).Tab(46), "",
       {On(Event::ValueChanged, &TChartBuilder::NameRowScrollbar_ValueChanged)}},
      {"group box", "SizeGroupBox", "", 0, 456, 412, 289, 136, "Chart Size", Settings().Tab(47), "", {}},
      {"radio button", "PortraitRadio", "SizeGroupBox", 0, 465, 442, 94, 20, "Portrait Page", Settings().Tab(0), "",
       {On(Event::Action, &TChartBuilder::PortraitRadio_Action)}},
      {"radio button", "LandscapeRadio", "SizeGroupBox", 0, 564, 442, 113, 20, "Landscape Page", Settings().Tab(1), "",
       {On(Event::Action, &TChartBuilder::LandscapeRadio_Action)}},
      {"radio button", "SizableRadio", "SizeGroupBox", 0, 679, 442, 62, 20, "Sizable", Settings().Selected().Tab(2), "",
       {On(Event::Action, &TChartBuilder::SizableRadio_Action)}},
      {"label", "HorizontalScrollerLabel", "SizeGroupBox", 0, 465, 467, 135, 20, "Horizontal Whitespace:",
       Settings(kLeft).Tab(3), "", {}},
      {"label", "VerticalScrollerLabel", "SizeGroupBox", 0, 465, 495, 135, 20, "Vertical Whitespace:",
       Settings(kLeft).Tab(4), "", {}},
      // The two separators are never shown.
      {"separator", "DialogWidthSeparator", "SizeGroupBox", 0, 629, 475, 9, 18, "", Settings().Hidden().Tab(5), "", {}},
      {"separator", "DialogHeightSeparator", "SizeGroupBox", 0, 617, 503, 9, 18, "", Settings().Hidden().Tab(6), "", {}},
      {"slider", "VerticalScrollbar", "SizeGroupBox", 0, 607, 499, 122, 10, "", Settings(kSizeSlider).Tab(7), "",
       {On(Event::ValueChanged, &TChartBuilder::VerticalScrollbar_ValueChanged)}},
      {"slider", "HorizontalScrollbar", "SizeGroupBox", 0, 607, 471, 122, 10, "", Settings(kSizeSlider).Tab(8), "",
       {On(Event::ValueChanged, &TChartBuilder::HorizontalScrollbar_ValueChanged)}},
      {"label", "PixelWidthLabel", "SizeGroupBox", 0, 465, 520, 122, 21, "Pixel Width: 0", Settings(kLeft).Tab(9), "", {}},
      {"label", "PixelHeightLabel", "SizeGroupBox", 0, 607, 521, 122, 20, "Pixel Height: 0",
       Settings(kLeft).Tab(10), "", {}},
      {"label", "StaticText9", "", 0, 456, 560, 50, 20, "Margins:", Settings(kLeft).Tab(48), "", {}},
      {"label", "StaticText10", "", 0, 518, 560, 15, 20, "T:", Settings(kLeft).Tab(49), "", {}},
      {"text field", "MarginT", "", 0, 534, 560, 29, 20, "40", Settings().Tab(50), "",
       {On(Event::TextChange, &TChartBuilder::MarginT_TextChange)}},
      {"label", "StaticText11", "", 0, 580, 560, 15, 20, "L:", Settings(kLeft).Tab(51), "", {}},
      {"text field", "MarginL", "", 0, 595, 560, 29, 20, "80", Settings().Tab(52), "",
       {On(Event::TextChange, &TChartBuilder::MarginL_TextChange)}},
      {"label", "StaticText12", "", 0, 638, 561, 15, 20, "B:", Settings(kLeft).Tab(53), "", {}},
      {"text field", "MarginB", "", 0, 654, 560, 29, 20, "40", Settings().Tab(54), "",
       {On(Event::TextChange, &TChartBuilder::MarginB_TextChange)}},
      {"label", "StaticText13", "", 0, 700, 560, 15, 20, "R:", Settings(kLeft).Tab(55), "", {}},
      {"text field", "MarginR", "", 0, 716, 560, 29, 20, "80", Settings().Tab(56), "",
       {On(Event::TextChange, &TChartBuilder::MarginR_TextChange)}},
      {"push button", "EditDataBtn", "", 0, 394, 46, 50, 20, "Edit", Settings().Tab(57), "",
       {On(Event::Action, &TChartBuilder::EditDataBtn_Action)}},
  };
}

// Built during static initialisation, and given the two functions themselves, not their results.
// Objects in one source file are initialised in the order they are defined, so standing last
// guarantees that kLeft, kSwatch and the other shared settings exist before the registration can
// lead to a call of CreateControls. Keep it below them.
const FormRegistration<TChartBuilder> kChartBuilderForm("chart-builder", TChartBuilder::Layout,
                                                        TChartBuilder::CreateControls);
