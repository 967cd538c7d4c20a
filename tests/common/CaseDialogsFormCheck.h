#pragma once
#include <string>

#include <gtest/gtest.h>

// Whether the case dialogs' forms (dialogs/ClientDataDlgForm.cpp,
// dialogs/QuickEditDlgForm.cpp) hold every control their code and the table
// of case fields name: each shown field's control, of a class that shows its
// kind, the client data dialog's row captions (Client1RowLabels,
// Client2RowLabels) and every control of the second client's rows. A test
// that builds such a dialog reaches its controls by these names, so where
// one is missing each of them would fail or crash, far from the cause.
class CaseDialogsFormCheck : public ::testing::Environment {
public:
  // The test that owns the check; its program's shard that runs it fails
  // with the faults, and every other program or shard that builds the
  // dialogs skips its tests, pointing there.
  static constexpr const char* kOwnerSuite = "CaseDialogsForm";
  static constexpr const char* kOwnerTest = "EveryFieldsControlAndCaptionStandsInItsForm";

  // What the forms lack, one line a control, with its file and the line to
  // add; "" where they lack nothing.
  static std::string Faults();

  // Run before the program's first test: where the forms lack a control, no
  // test of the program runs, and only the owner's names the controls.
  void SetUp() override;
};
