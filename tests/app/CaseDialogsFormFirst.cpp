// The tests of the case fields build the case dialogs to take each field
// through them: where a form lacks a control, they skip, and test_dialogs'
// CaseDialogsForm test names the control (CaseDialogsFormCheck).
#include <gtest/gtest.h>

#include "tests/common/CaseDialogsFormCheck.h"

namespace {

[[maybe_unused]] const ::testing::Environment* const kCaseDialogsFormsCheckedFirst =
    ::testing::AddGlobalTestEnvironment(new CaseDialogsFormCheck);

}  // namespace
