#include <gtest/gtest.h>

#include <chrono>
#include <QCheckBox>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "installer/SetwellStubWindow.h"
#include "platform/FakeUIServices.h"
#include "platform/Process.h"
#include "tests/installer/SetupBundle.h"
#include "tests/installer/SplitTestSupport.h"

namespace fs = std::filesystem;

// The whole split install with a real second process: this run hands over,
// the copied installer joins the pieces from the disc folder and installs.
TEST(RelocatedRunEndToEnd, TheCopyJoinsThePiecesAndInstalls) {
  ScopedHome home;
  ScopedFakeUI fake;
  ScopedFakeClock clock;
  TempFolder root;
  ScopedTemporaryFolder tmpdir(root / "tmp");
  const std::string disc = root / "disc";
  const std::string bundle = disc + "/Setwell.app";
  const std::string resources = bundle + "/Contents/Resources/";
  const std::string program = bundle + "/Contents/MacOS/setwell";
  fs::create_directories(resources);
  fs::create_directories(fs::path(program).parent_path());
  fs::copy_file(TOLV_SETWELL_PATH, program);
  fs::permissions(program, fs::perms(0755));
  PutFile(resources + "Data", ViewConst::Encrypt(SetupBundleFolder::SetupData({{2, "1"}, {10, "1000"}})));
  PutFile(resources + "TextData",
          SetupBundleFolder::SetupText({{7, "Tolv"}, {10, "1"}, {11, "readme.txt"}, {12, "Tolv"}}));
  fs::create_directories(home / "Desktop");

  std::string noise(5000, '\0');
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919u) >> 3);
  const std::string zip = root / "payload.zip";
  WriteZip(zip, {FolderEntry("Tolv/"), {"Tolv/readme.txt", "hello\n"}, {"Tolv/data.bin", noise},
                 {"Tolv/bin/run.sh", "#!/bin/sh\necho hi\n", 0755}});
  StoreAsPayload(zip, 1000);
  const std::string stored = Slurp(zip);
  const std::size_t third = stored.size() / 3;
  PutFile(resources + "Data#1", stored.substr(0, third));
  PutFile(disc + "/Data#2", stored.substr(third, third));
  PutFile(disc + "/Data#End", stored.substr(2 * third));

  ProgramLocation::SetInstallerProgramPath(program);
  std::vector<std::string> started;
  SetDetachedStartLog(&started);
  {
    SetwellStubWindow window;
    ASSERT_TRUE(window.ReadData());
    window.AliasCheckBox()->setChecked(true);  // the copy makes the alias ticked here
    window.InstallBtn_Action();
    EXPECT_EQ(window.QuitCount(), 1);
  }
  SetDetachedStartLog(nullptr);
  ProgramLocation::SetInstallerProgramPath("");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_NE(started[0].find(fs::path(root / "tmp").string()), std::string::npos) << started[0];
  EXPECT_TRUE(fake->fShown.empty());

  const std::string applications = home / "Applications";
  const std::string target = applications + "/Tolv";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!(fs::exists(target) && !fs::exists(target + ".zip")) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(Listing(applications), std::vector<std::string>{"Tolv"}) << "no archive left";
  EXPECT_EQ(Slurp(target + "/readme.txt"), "hello\n");
  EXPECT_EQ(Slurp(target + "/data.bin"), noise);
  EXPECT_EQ(ModeOf(target + "/bin/run.sh"), 0755u);
  EXPECT_EQ(fs::read_symlink(home / "Desktop/Tolv"), fs::path(target + "/readme.txt"));
}
