// The dialogs' tests build the case dialogs, whose code reaches their
// controls by the names the table of case fields and the dialogs' lists
// give: where a form lacks one, each of those tests would fail or crash. So
// before any test of this program the forms are checked, and the test below
// owns the check: its shard names what is missing, the others skip.
#include <gtest/gtest.h>

#include <string>

#include "tests/common/CaseDialogsFormCheck.h"

namespace {

[[maybe_unused]] const ::testing::Environment* const kCaseDialogsFormsCheckedFirst =
    ::testing::AddGlobalTestEnvironment(new CaseDialogsFormCheck);

TEST(CaseDialogsForm, EveryFieldsControlAndCaptionStandsInItsForm) {
  const std::string faults = CaseDialogsFormCheck::Faults();
  if (!faults.empty()) ADD_FAILURE() << faults;
}

}  // namespace
