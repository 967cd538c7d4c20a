#pragma once
#include <cstdint>

#include "chartdesign/BracketDialog.h"

// The colour picker: one click on the palette picks a colour ID and closes
// the dialog. It has no OK or Cancel button; the opener always takes
// fColorID (0 until a click).
class TChooseColorDlg : public BracketDialog {
public:
  TChooseColorDlg();

  bool PickColorGrid_MouseDown(EventArgs& args);
  bool PickColorGrid_MouseUp(EventArgs& args);

  std::int64_t fColorID = 0;
};

// Opens the picker through the dialog bracket and gives the colour ID picked.
std::int64_t ChooseColorID();
