// Shared main of every test program: a headless QApplication and a private
// HOME, XDG_CONFIG_HOME and TMPDIR, so no test touches the real user's files
// or another test program's, and fake UI services, so no test waits for a
// person.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/GlobalsVy.h"
#include "platform/FakeUIServices.h"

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
  setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  std::filesystem::create_directories(home / ".config");
  // Test programs run side by side: a name in the temporary folder must not
  // be shared between them.
  std::filesystem::create_directories(home / "tmp");
  setenv("TMPDIR", (home / "tmp").c_str(), 1);

  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  GlobalsVy::VyAppInit();
  // A fake is in force by default, so a test that shows a message or a modal
  // window without setting answers still never waits for a person.
  SetUIServices(std::make_unique<FakeUIServices>());
  const int result = RUN_ALL_TESTS();

  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  return result;
}
