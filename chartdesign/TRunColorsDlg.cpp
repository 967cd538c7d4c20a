/*
 * Builds a modal form with one swatch per run and carries out a single edit of a run colour text
 * on it. ChooseRunColors passes the text to Init, which fills both the kept and the working copy
 * and paints the swatches; each click then changes the working copy and repaints its swatch. OK
 * moves the working copy into the kept one, which ChooseRunColors reads after the modal show has
 * returned. The swatches only display colours: the IDs themselves live in the two texts.
 */
#include "chartdesign/TRunColorsDlg.h"

#include "chartdesign/TChooseColorDlg.h"
#include "foundation/Colors.h"
#include "foundation/DialogBracket.h"
#include "foundation/Fields.h"
#include "foundation/NumberText.h"
#include "foundation/Utf8.h"
#include "platform/ControlArray.h"
#include "platform/FormRectangle.h"
#include "platform/FormRegistry.h"

namespace {

WindowRecord RunColorsWindow() {
  WindowRecord r;
  r.width = 330;
  r.height = 235;
  r.frame = Frame::MovableModal;
  r.title = "Run Colors";
  r.closeBox = false;
  r.resizable = false;
  return r;
}

std::vector<ControlRow> RunColorsRows() {
  std::vector<ControlRow> rows = {
      {"push button", "OKBtn", "", 0, 241, 195, 69, 20, "OK", Settings().Default().Tab(0), "",
       {On(Event::Action, &TRunColorsDlg::OKBtn_Action)}},
      {"push button", "CancelBtn", "", 0, 160, 195, 69, 20, "Cancel", Settings().Cancel().Tab(1), "",
       {On(Event::Action, &TRunColorsDlg::CancelBtn_Action)}},
  };
  // Run k sits in column (k - 1) / 5 and row (k - 1) % 5: its label
  // "Run k:" and its swatch RunColorBtn(k - 1).
  constexpr int kLabelLeft[] = {20, 129, 235};
  constexpr int kSwatchLeft[] = {71, 180, 286};
  // Run 7 gives column 1 and row 1, so its label lands at left 129, top 50 and its swatch at left
  // 180, top 46. The arrays of left edges hold three columns, so kRuns cannot go above 15 without
  // a fourth entry in each.
  for (int k = 1; k <= TRunColorsDlg::kRuns; ++k) {
    const int column = (k - 1) / 5, row = (k - 1) % 5;
    const std::string run = std::to_string(k);
    rows.push_back({"label", "StaticText" + run, "", 0, kLabelLeft[column], 14 + 36 * row, 47, 20,
                    "Run " + run + ":", Settings().Alignment(Align::Left).Tab(2 * k), "", {}});
    rows.push_back({"rectangle", ControlArray::ElementName("RunColorBtn", k - 1), "", 0, kSwatchLeft[column],
                    10 + 36 * row, 24, 24, "",
                    Settings().Fill({255, 255, 255}).BorderColour({0, 0, 0}).BorderWidth(1).Tab(2 * k + 1), "",
                    {On(Event::MouseDown, &TRunColorsDlg::RunColorBtn_MouseDown),
                     On(Event::MouseUp, &TRunColorsDlg::RunColorBtn_MouseUp)}});
  }
  return rows;
}

const FormRegistration<TRunColorsDlg> kRunColorsDlgForm("run-colours", RunColorsWindow, RunColorsRows);

}  // namespace

TRunColorsDlg::TRunColorsDlg() : BracketDialog(RunColorsWindow()) { BuildForm(RunColorsRows()); }

void TRunColorsDlg::OKBtn_Action() {
  hide();
  fColors = fNewColors;
  fBtnName = "OKBtn";
}

void TRunColorsDlg::CancelBtn_Action() {
  hide();
  fBtnName = "CancelBtn";
}

bool TRunColorsDlg::RunColorBtn_MouseUp(EventArgs& args) {
  RunColorBtnClick(ControlArray::ElementIndex(args.control));
  return false;
}

bool TRunColorsDlg::RunColorBtn_MouseDown(EventArgs&) { return true; }

void TRunColorsDlg::Init(const std::string& colors) {
  fColors = colors;
  fNewColors = colors;
  // Field 1 holds the mode, hence the offset: run 1 is swatch 0 and reads field 2, run 15 is
  // swatch 14 and reads field 16.
  for (int i = 1; i <= kRuns; ++i) PaintSwatch(i - 1, ViewConst::MyStrToInt(ViewConst::NthField(colors, "#", i + 1)));
}

void TRunColorsDlg::RunColorBtnClick(int index) {
  // The picker has no Cancel: every click ends with a colour applied. A
  // field the colour text lacks stays missing (SetNthField replaces only fields
  // that exist), though the swatch shows the pick.
  const std::int64_t id = ChooseColorID();
  // A click on run 5 arrives as index 4 and changes field 6 of the working copy; fColors stays as
  // it was until OK.
  PaintSwatch(index, id);
  fNewColors = ViewConst::SetNthField(fNewColors, "#", index + 2, GlobalsVy::Int2Str(id));
}

void TRunColorsDlg::PaintSwatch(int index, std::int64_t colorID) {
  if (auto* swatch = ControlArray::Element<FormRectangle>(*this, "RunColorBtn", index))
    swatch->SetFillColor(ViewConst::GetColorByID(colorID));
}

bool ChooseRunColors(std::string& colors) {
  ViewConst::DialogStart("RunColorsDialog");
  TRunColorsDlg dialog;
  dialog.Init(colors);
  ViewConst::ModalScriptShow(dialog);
  // Any button name other than OKBtn counts as a cancel. The name and the colours are both read
  // before DialogEnd gets the dialog.
  const bool ok = Utf8::EqualsIgnoreCase(dialog.fBtnName, "OKBtn");
  if (ok) colors = dialog.fColors;
  ViewConst::DialogEnd(&dialog);
  return ok;
}
