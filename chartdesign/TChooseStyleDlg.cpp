/*
 * Lets the user edit the look of one chart text: bold, italic, wrap, justification, font and
 * colour. EditItemStyle copies the style into the dialog, shows it modally and copies the values
 * back only after OK. The check boxes and radio buttons hold their own values, while font and
 * colour wait in the dialog's fields, which the nested font dialog and the palette overwrite.
 */
#include "chartdesign/TChooseStyleDlg.h"

#include <QCheckBox>
#include <QRadioButton>

#include "chart/TItemStyle.h"
#include "chartdesign/MoreColorGrid.h"
#include "chartdesign/TFontDlg.h"
#include "foundation/DialogBracket.h"
#include "foundation/Utf8.h"
#include "platform/FormBevelButton.h"
#include "platform/FormRegistry.h"

namespace {

// These values are stored in the style's fJustification, so changing one changes how styles that
// already hold it are shown.
constexpr std::int64_t kJustifyLeft = -2;
constexpr std::int64_t kJustifyRight = -1;
constexpr std::int64_t kJustifyCentre = 1;

WindowRecord ChooseStyleWindow() {
  WindowRecord r;
  r.width = 233;
  r.height = 211;
  r.frame = Frame::MovableModal;
  r.title = "Style";
  r.closeBox = false;
  r.resizable = false;
  return r;
}

std::vector<ControlRow> ChooseStyleRows() {
  return {
      {"push button", "OKBtn", "", 0, 141, 170, 69, 20, "OK", Settings().Default().Tab(0), "",
       {On(Event::Action, &TChooseStyleDlg::OKBtn_Action)}},
      {"push button", "CancelBtn", "", 0, 49, 170, 69, 20, "Cancel", Settings().Cancel().Tab(1), "",
       {On(Event::Action, &TChooseStyleDlg::CancelBtn_Action)}},
      {"check box", "BoldCheckBox", "", 0, 20, 14, 50, 20, "Bold", Settings().Tab(2), "", {}},
      {"check box", "ItalicCheckBox", "", 0, 82, 14, 50, 20, "Italic", Settings().Tab(3), "", {}},
      {"check box", "WrapCheckBox", "", 0, 160, 14, 50, 20, "Wrap", Settings().Tab(4), "", {}},
      {"label", "StaticText1", "", 0, 20, 46, 76, 20, "Justification:", Settings().Alignment(Align::Left).Tab(5),
       "", {}},
      {"radio button", "LeftRadio", "", 0, 20, 78, 50, 20, "Left", Settings().Tab(6), "", {}},
      {"radio button", "CenterRadio", "", 0, 82, 78, 66, 20, "Center", Settings().Tab(7), "", {}},
      {"radio button", "RightRadio", "", 0, 160, 78, 50, 20, "Right", Settings().Tab(8), "", {}},
      {"bevel button", "PickColorGrid", "", 0, 20, 110, 98, 48, "", Settings().NoFocus().Tab(9), "",
       {On(Event::MouseDown, &TChooseStyleDlg::PickColorGrid_MouseDown),
        On(Event::MouseUp, &TChooseStyleDlg::PickColorGrid_MouseUp)}},
      {"push button", "FontBtn", "", 0, 141, 123, 69, 20, "Font", Settings().Tab(10), "",
       {On(Event::Action, &TChooseStyleDlg::FontBtn_Action)}},
  };
}

const FormRegistration<TChooseStyleDlg> kChooseStyleDlgForm("chart-text-style", ChooseStyleWindow, ChooseStyleRows);

}  // namespace

TChooseStyleDlg::TChooseStyleDlg() : BracketDialog(ChooseStyleWindow()) {
  BuildForm(ChooseStyleRows());
  Control<FormBevelButton>("PickColorGrid")->setAutoRaise(true);  // no bevel
}

// Both buttons only hide the dialog and leave their name in fBtnName; EditItemStyle reads that
// name to decide whether to copy anything back.
void TChooseStyleDlg::OKBtn_Action() {
  hide();
  fBtnName = "OKBtn";
}

void TChooseStyleDlg::CancelBtn_Action() {
  hide();
  fBtnName = "CancelBtn";
}

bool TChooseStyleDlg::PickColorGrid_MouseDown(EventArgs&) { return true; }

// Unlike the one-click colour picker, this leaves the dialog open: a later click replaces the
// colour, and nothing reaches the style until OK.
bool TChooseStyleDlg::PickColorGrid_MouseUp(EventArgs& args) {
  fFontColorID = MoreColorGrid::StyleColorID(args.x, args.y);
  return false;
}

void TChooseStyleDlg::FontBtn_Action() { FontBtnClick(); }

// Opens the font dialog on top of this one, with its own DialogStart and DialogEnd pair nested
// inside the outer pair. An accepted font goes only into this dialog's fields, so cancelling the
// style dialog afterwards still discards it.
void TChooseStyleDlg::FontBtnClick() {
  ViewConst::DialogStart("FontDlg");
  TFontDlg font;
  font.Init(fFontSize, fFontName, false, false, false, false);
  ViewConst::ModalScriptShow(font);
  if (Utf8::EqualsIgnoreCase(font.fBtnName, "OKBtn")) {
    fFontSize = static_cast<std::int64_t>(font.SampleTextSize());
    fFontName = font.SampleFontName();
  }
  ViewConst::DialogEnd(&font);
}

void EditItemStyle(TItemStyle& style, bool showWrap) {
  ViewConst::DialogStart("StyleDialog");
  TChooseStyleDlg dialog;
  MoreColorGrid::SetIcon(*dialog.Control<FormBevelButton>("PickColorGrid"));
  auto* bold = dialog.Control<QCheckBox>("BoldCheckBox");
  auto* italic = dialog.Control<QCheckBox>("ItalicCheckBox");
  auto* wrap = dialog.Control<QCheckBox>("WrapCheckBox");
  auto* left = dialog.Control<QRadioButton>("LeftRadio");
  auto* right = dialog.Control<QRadioButton>("RightRadio");
  bold->setChecked(style.fBold);
  italic->setChecked(style.fItalic);
  wrap->setChecked(style.fWrap);
  wrap->setVisible(showWrap);  // a hidden box still holds the style's flag
  // Values other than -2 and -1 are shown as Center. A style holding 0 therefore comes back as 1
  // after OK, even if the user touched nothing.
  if (style.fJustification == kJustifyLeft)
    left->setChecked(true);
  else if (style.fJustification == kJustifyRight)
    right->setChecked(true);
  else
    dialog.Control<QRadioButton>("CenterRadio")->setChecked(true);
  // Size, font name and colour have no control that holds them, so they must be seeded here: OK
  // writes these fields back even when neither the font button nor the palette was used.
  dialog.fFontSize = style.fMacintoshFontSize;
  dialog.fFontName = style.fMacintoshFontName;
  dialog.fFontColorID = style.fColorID;

  ViewConst::ModalScriptShow(dialog);

  // With any other button name the style keeps all its old values, including font and colour.
  if (Utf8::EqualsIgnoreCase(dialog.fBtnName, "OKBtn")) {
    style.fBold = bold->isChecked();
    style.fItalic = italic->isChecked();
    style.fWrap = wrap->isChecked();
    style.fJustification = left->isChecked() ? kJustifyLeft : right->isChecked() ? kJustifyRight : kJustifyCentre;
    style.fMacintoshFontSize = dialog.fFontSize;
    style.fMacintoshFontName = dialog.fFontName;
    style.fColorID = dialog.fFontColorID;
  }
  ViewConst::DialogEnd(&dialog);
}
