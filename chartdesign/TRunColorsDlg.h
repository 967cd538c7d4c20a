#pragma once
#include <cstdint>
#include <string>

#include "chartdesign/BracketDialog.h"

// Edits the fifteen colour IDs of one run colour text ("#"-fields: the mode,
// then the colour IDs of runs 1 to 15 in fields 2 to 16). Each run shows a
// swatch, the control array RunColorBtn(0) to RunColorBtn(14); a click on
// swatch i opens the colour picker and writes the pick into field i + 2 of
// fNewColors. OK copies fNewColors into fColors; Cancel keeps the colour text given
// to Init.
class TRunColorsDlg : public BracketDialog {
public:
  static constexpr int kRuns = 15;

  TRunColorsDlg();

  void OKBtn_Action();
  void CancelBtn_Action();
  bool RunColorBtn_MouseUp(EventArgs& args);
  bool RunColorBtn_MouseDown(EventArgs& args);
  void Init(const std::string& colors);
  void RunColorBtnClick(int index);

  std::string fColors;
  std::string fNewColors;

private:
  void PaintSwatch(int index, std::int64_t colorID);
};

// Opens the dialog through the dialog bracket on colors (a run colour text); after OK puts the
// edited text into it and answers true, otherwise leaves it and answers false.
bool ChooseRunColors(std::string& colors);
