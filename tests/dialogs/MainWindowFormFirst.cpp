// The dialogs' tests build the main window (TheTolvWindow) for the case they
// edit, and its start-up uses its accessors: where one would find no control,
// each of those tests would crash. So before any test of this program the
// window's form is checked, and they skip until test_mainwindow's
// MainWindowForm test, which names the slice or row to add, passes.
#include <gtest/gtest.h>

#include "tests/common/MainWindowFormCheck.h"

namespace {

[[maybe_unused]] const ::testing::Environment* const kMainWindowFormCheckedFirst =
    ::testing::AddGlobalTestEnvironment(new MainWindowFormCheck);

}  // namespace
