#pragma once
#include "chartdesign/BracketDialog.h"

// The dialog in which the user types the name of a chart or data file. It
// checks nothing: the opener presets FileNameEdit (and may retitle it), and
// after OK reads the text and forces its own extension onto it. It opens
// with the name field focused and its text selected, so typing replaces it.
class TFileNameDlg : public BracketDialog {
public:
  TFileNameDlg();

  void OKBtn_Action();
  void CancelBtn_Action();
  void Event_Open();

protected:
  void showEvent(QShowEvent* event) override;
};
