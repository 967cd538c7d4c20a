#include <gtest/gtest.h>

#include <sys/types.h>

#include <QProcess>
#include <QStringList>

#include "tests/common/ProcessTree.h"

// A program that has ended has nothing below it, although its QProcess
// then gives 0 for its id: a test that ends what runs below a program it
// started must never reach the processes of the machine, other test
// programs' among them.
TEST(ProcessTree, NothingRunsBelowAProgramThatHasEnded) {
  QProcess ended;
  ended.start("/bin/true", QStringList());
  ASSERT_TRUE(ended.waitForFinished(30000));
  EXPECT_TRUE(ProcessTree::Below(static_cast<pid_t>(ended.processId())).empty());
  EXPECT_FALSE(ProcessTree::Below(1).empty()) << "the machine's processes are below its first";
}
