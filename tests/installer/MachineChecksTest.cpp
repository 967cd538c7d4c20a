/*
 * Runs CheckMinOSorRAM and CheckAdminAccount on an installer window and compares what they return
 * with what they show or leave on disk. The requirements go in through fMinOS and fMinRAM, the
 * machine's figures through a FixedSystemInfo, and the folder check works in a ScopedHome. The
 * messages are read back from the fake UI, so it has to be in place before the check runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "installer/SetwellStubWindow.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/installer/InstallerTestSupport.h"
#include "tests/installer/StrictFakeUI.h"

namespace fs = std::filesystem;

namespace {

// Joins the kind and the text of each message in the order shown, so one vector comparison checks
// kind, wording, order and number together.
std::vector<std::string> Messages(const FakeUIServices& fake) {
  std::vector<std::string> texts;
  for (const auto& shown : fake.fShown) texts.push_back(shown.what + ": " + shown.text);
  return texts;
}

// An empty optional is a figure the system could not give; an empty minOS or minRAM asks for
// nothing. No expected messages means the check must pass.
struct SystemCase {
  std::optional<std::int64_t> major, minor, memory;
  const char* minOS;
  const char* minRAM;
  std::vector<std::string> messages;
};

TEST(CheckMinOSorRAM, ComparesWithTheTablesAndShowsEveryMiss) {
  const std::string os13 = "message: Mac OS X 10.13 or later is required.";
  const std::string os7 = "message: Mac OS X 10.7 or later is required.";
  const std::string gb1 = "message: 1 GB RAM is required.";
  // The prefix matches in either letter case, while "10.13" without it and "MacOS10.14" match no
  // row and so require nothing, even on 10.12. An unknown major version or memory size counts as a
  // miss. A GB is 1000 here: 999 misses "1GB" and 1000 meets it. Two misses give two messages, the
  // system's first.
  const SystemCase cases[] = {
      {10, 12, 4000, "macos10.13", "", {os13}},
      {10, 12, 4000, "MacOS10.12", "", {}},
      {11, 0, 4000, "MacOS10.13", "", {}},
      {10, 12, 4000, "10.13", "", {}},
      {10, 12, 4000, "MacOS10.14", "", {}},
      {std::nullopt, 13, 4000, "MacOS10.7", "", {os7}},
      {11, 0, 999, "", "1GB", {gb1}},
      {11, 0, 1000, "", "1gb", {}},
      {11, 0, std::nullopt, "", "250MB", {"message: 250 MB RAM is required."}},
      {11, 0, 31999, "", "32GB", {"message: 32 GB RAM is required."}},
      {10, 6, 999, "MacOS10.7", "1GB", {os7, gb1}},
  };
  for (const SystemCase& c : cases) {
    auto info = std::make_unique<FixedSystemInfo>();
    info->fMajor = c.major;
    info->fMinor = c.minor;
    info->fMemory = c.memory;
    ScopedSystemInfo system(std::move(info));
    StrictFakeUI fake;
    SetwellStubWindow window;
    window.fMinOS = c.minOS;
    window.fMinRAM = c.minRAM;
    EXPECT_EQ(window.CheckMinOSorRAM(), c.messages.empty()) << c.minOS << " " << c.minRAM;
    EXPECT_EQ(Messages(*fake), c.messages) << c.minOS << " " << c.minRAM;
  }
}

TEST(CheckMinOSorRAM, ThisSystemPassesEveryVersionRow) {
  StrictFakeUI fake;
  SetwellStubWindow window;
  window.fMinOS = "MacOS10.13";
  EXPECT_TRUE(window.CheckMinOSorRAM());
  EXPECT_TRUE(fake->fShown.empty());
}

TEST(CheckAdminAccount, LeavesAWritableFolderAsItWas) {
  ScopedHome home;
  StrictFakeUI fake;
  SetwellStubWindow window;
  EXPECT_TRUE(window.CheckAdminAccount()) << "a missing folder could be made";
  // The listing is of the home itself, so it catches a folder made just to try it as well as a
  // file left over from the trial.
  EXPECT_TRUE(Listing(home / "").empty()) << "but only an install makes it";

  fs::create_directories(home / "Applications");
  EXPECT_TRUE(window.CheckAdminAccount());
  EXPECT_TRUE(Listing(home / "Applications").empty());

  PutFile(home / "Applications/X.txt", "someone's");
  EXPECT_TRUE(window.CheckAdminAccount());
  EXPECT_EQ(Listing(home / "Applications"), std::vector<std::string>{"X.txt"});
  EXPECT_EQ(Slurp(home / "Applications/X.txt"), "someone's");
  EXPECT_TRUE(fake->fShown.empty());
}

TEST(CheckAdminAccount, NoApplicationsFolderMeansNoInstall) {
  ScopedHome home;
  // A plain file under that name stops the folder from being made whoever runs the test; removed
  // write permission would not stop root.
  PutFile(home / "Applications", "a file in the folder's place");
  StrictFakeUI fake;
  SetwellStubWindow window;
  EXPECT_FALSE(window.CheckAdminAccount());
  EXPECT_EQ(Messages(*fake), std::vector<std::string>{
                                 "message: Cannot Install\n\nAn Administrator account is required to "
                                 "run this installer."});
}

}  // namespace
