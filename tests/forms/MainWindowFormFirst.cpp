// The every-window test builds the main window, whose start-up uses its
// accessors: where one would find no control, the walk would crash. So
// before any test of this program the window's form is checked, and the
// tests skip until test_mainwindow's MainWindowForm test passes.
#include <gtest/gtest.h>

#include "tests/common/MainWindowFormCheck.h"

namespace {

[[maybe_unused]] const ::testing::Environment* const kMainWindowFormCheckedFirst =
    ::testing::AddGlobalTestEnvironment(new MainWindowFormCheck);

}  // namespace
