// The dialogs' tests build the case dialogs, whose code reaches their
// controls by the names the table of case fields and the dialogs' lists
// give: where a form lacks one, each of those tests would fail or crash. So
// before any test of this program the forms are checked, and the test below
// owns the check: its shard names what is missing, and every other test
// of this program and of test_app skips.
#include <gtest/gtest.h>

#include "tests/common/CaseDialogsFormCheck.h"

namespace {

[[maybe_unused]] const ::testing::Environment* const kCaseDialogsFormsCheckedFirst =
    ::testing::AddGlobalTestEnvironment(new CaseDialogsFormCheck);

TEST(CaseDialogsForm, EveryFieldsControlAndCaptionStandsInItsForm) { CaseDialogsFormCheck().ExpectNoFault(); }

}  // namespace
