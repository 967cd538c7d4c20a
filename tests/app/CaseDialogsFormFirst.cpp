// The tests of the case fields build the case dialogs to take each field
// through them: where a form lacks a control, none of them runs, and the
// dialogs' tests name the control (CaseDialogsFormCheck).
#include <gtest/gtest.h>

#include "tests/common/CaseDialogsFormCheck.h"

namespace {

[[maybe_unused]] const ::testing::Environment* const kCaseDialogsFormsCheckedFirst =
    ::testing::AddGlobalTestEnvironment(new CaseDialogsFormCheck);

}  // namespace
