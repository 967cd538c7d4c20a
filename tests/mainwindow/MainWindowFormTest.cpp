// Most tests of this program build the main window, whose start-up uses its
// accessors: where one would find no control, each of them would crash
// before the checks of the page table could name the page or control. So
// before any test of this program the window's form is checked, and the
// test below owns the check: its shard names the slice or row to add, and
// every other test of this program, test_dialogs and test_forms skips.
#include <gtest/gtest.h>

#include "tests/common/MainWindowFormCheck.h"

namespace {

[[maybe_unused]] const ::testing::Environment* const kMainWindowFormCheckedFirst =
    ::testing::AddGlobalTestEnvironment(new MainWindowFormCheck);

TEST(MainWindowForm, EveryAccessorFindsItsControl) { MainWindowFormCheck().ExpectNoFault(); }

}  // namespace
