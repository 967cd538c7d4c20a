/*
 * Passes clicks and moves on to shared ViewConst routines, keeping no state itself.
 */
#include "chartdesign/BracketDialog.h"

#include "foundation/DialogBracket.h"

bool BracketDialog::Event_MouseDown(int x, int y) {
  ViewConst::ModalScriptClick(*this, x, y);
  return false;
}

void BracketDialog::Event_Moved() { ViewConst::UnderToolbar(*this); }
