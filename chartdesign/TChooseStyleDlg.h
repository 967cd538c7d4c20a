#pragma once
#include <cstdint>
#include <string>

#include "chartdesign/BracketDialog.h"

class TItemStyle;

// Edits the style of one chart text while it is shown: bold, italic and wrap
// in check boxes, the justification in three radio buttons, the colour ID by
// a click on the palette (the dialog stays open), the font name and size
// through the font dialog. The opener copies a style in and, only after OK,
// back (EditItemStyle).
class TChooseStyleDlg : public BracketDialog {
public:
  TChooseStyleDlg();

  void OKBtn_Action();
  void CancelBtn_Action();
  bool PickColorGrid_MouseDown(EventArgs& args);
  bool PickColorGrid_MouseUp(EventArgs& args);
  void FontBtn_Action();
  void FontBtnClick();

  std::int64_t fFontSize = 0;
  std::int64_t fFontColorID = 0;
  std::string fFontName;
};

// Opens the dialog through the dialog bracket on style, with the Wrap box
// shown only when showWrap is true, and after OK writes back the flags, the
// justification (-2 left, -1 right, 1 centre), the colour ID and the
// Macintosh font pair. The text and the other two font pairs are never
// touched; a hidden Wrap box keeps the style's flag.
void EditItemStyle(TItemStyle& style, bool showWrap);
