#pragma once
#include <string>

#include "tests/common/GuardingCheck.h"

// Whether the case dialogs' forms (dialogs/ClientDataDlgForm.cpp,
// dialogs/QuickEditDlgForm.cpp) hold every control their code and the table
// of case fields name: each shown field's control, of a class that shows its
// kind, the client data dialog's row captions (Client1RowLabels,
// Client2RowLabels) and every control of the second client's rows. A test
// that builds such a dialog reaches its controls by these names, so where
// one is missing each of them would fail or crash, far from the cause: the
// check's owner, CaseDialogsForm.EveryFieldsControlAndCaptionStandsInItsForm
// (test_dialogs), names what is missing, and the other tests of each
// program that adds the check skip.
class CaseDialogsFormCheck : public GuardingCheck {
public:
  CaseDialogsFormCheck();

protected:
  // What the forms lack, one line a control, with its file and the line to
  // add.
  std::string Find() const override;
};
