// Shared main of every test program: a headless QApplication and a private
// HOME, XDG_CONFIG_HOME, TMPDIR and XDG_RUNTIME_DIR, so no test touches the
// real user's files or another test program's, and before each test the
// state of a fresh program (FreshState), fake UI services included, so no
// test waits for a person. A Qt warning no test expects fails the test
// (QtMessages).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/common/FreshState.h"
#include "tests/common/QtMessages.h"

namespace {

std::filesystem::path MakePrivateHome() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tolv-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::filesystem::path home = MakePrivateHome();
  setenv("HOME", home.c_str(), 1);
  FreshState::MakeHomeFolders(home);
  setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  // Test programs run side by side: a name in the temporary folder must not
  // be shared between them.
  setenv("TMPDIR", (home / "tmp").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);

  QtMessages::Install();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState(home));
  const int result = RUN_ALL_TESTS();

  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  return result;
}
