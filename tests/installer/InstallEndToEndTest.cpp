#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "installer/PayloadStorage.h"
#include "installer/SetwellMenuBar.h"
#include "installer/SetwellStubWindow.h"
#include "platform/FakeUIServices.h"
#include "platform/Process.h"
#include "tests/installer/SetupBundle.h"

namespace fs = std::filesystem;

namespace {

// Bytes that deflate cannot shrink, so that the archive is longer than the
// reversed part.
std::string Noise(std::size_t count) {
  std::string bytes(count, '\0');
  std::uint32_t state = 12345;
  for (char& b : bytes) {
    state = state * 1103515245 + 12345;
    b = static_cast<char>(state >> 24);
  }
  return bytes;
}

const std::string kNoise = Noise(3000);

std::vector<ZipEntry> Payload(const std::string& name) {
  return {FolderEntry(name + "/"), {name + "/readme.txt", "hello\n"}, {name + "/data.bin", kNoise},
          {name + "/bin/run.sh", "#!/bin/sh\necho hi\n", 0755}};
}

// An installer bundle whose payload "Data2" holds the folder "Tolv" (first
// 1000 bytes reversed), with an after-install program that leaves a marker.
struct Installation {
  ScopedHome home;
  ScopedFakeUI fake;
  ScopedFakeClock clock;
  SetupBundleFolder bundle;
  SetwellStubWindow window;
  std::string applications = home / "Applications";
  std::string target = applications + "/Tolv";
  std::string marker = bundle.fDir / "marker";

  explicit Installation(const std::vector<std::pair<int, std::string>>& data = {{2, "1"}},
                        const std::vector<std::pair<int, std::string>>& text = {{7, "Tolv"}},
                        const std::vector<ZipEntry>& payload = Payload("Tolv")) {
    auto fields = data;
    fields.push_back({3, "after.sh"});
    fields.push_back({10, "1000"});
    bundle.PutData(SetupBundleFolder::SetupData(fields));
    bundle.PutText(SetupBundleFolder::SetupText(text));
    WriteZip(bundle.fResources + "/Data2", payload);
    ViewConst::EncryptDecryptFile(bundle.fResources + "/Data2", true, 1000);
    PutFile(bundle.fResources + "/after.sh", "#!/bin/sh\necho done > '" + marker + "'\n");
    fs::permissions(bundle.fResources + "/after.sh", fs::perms(0755));
    fs::create_directories(applications);
    EXPECT_TRUE(window.ReadData());
  }

  bool MarkerAppears() const {
    for (int i = 0; i < 100 && !fs::exists(marker); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return fs::exists(marker);
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& shown : fake->fShown) {
      if (shown.what == "message") texts.push_back(shown.text);
    }
    return texts;
  }
};

TEST(InstallEndToEnd, InstallsThePayloadIntoApplications) {
  Installation install;
  std::vector<std::string> started;
  SetDetachedStartLog(&started);
  install.window.InstallBtn_Action();
  SetDetachedStartLog(nullptr);
  EXPECT_EQ(started, std::vector<std::string>{install.bundle.fResources + "/after.sh"});
  EXPECT_EQ(Listing(install.applications), std::vector<std::string>{"Tolv"}) << "no archive left";
  EXPECT_EQ(Slurp(install.target + "/readme.txt"), "hello\n");
  EXPECT_EQ(Slurp(install.target + "/data.bin"), kNoise);
  EXPECT_EQ(ModeOf(install.target + "/bin/run.sh"), 0755u);
  EXPECT_EQ(install.window.fTargetFolder, install.target);
  EXPECT_TRUE(install.MarkerAppears());
  EXPECT_EQ(install.window.QuitCount(), 1);
  EXPECT_TRUE(install.Messages().empty());
}

TEST(InstallEndToEnd, ACancelledFolderChoiceWritesNothing) {
  Installation install({{2, "0"}}, {{7, "Tolv"}, {6, "|||No|||||||||||Where|Pick"}});
  install.window.OKBtnClicked();
  ASSERT_FALSE(install.fake->fShown.empty());
  const auto& chooser = install.fake->fShown.front();
  EXPECT_EQ(chooser.what, "folder");
  EXPECT_EQ(chooser.text, "Where");
  EXPECT_EQ(chooser.buttons, (std::vector<std::string>{"Pick", "No"}));
  EXPECT_EQ(install.window.fTargetFolder, "");
  EXPECT_TRUE(Listing(install.applications).empty());
  EXPECT_FALSE(fs::exists(install.marker));
}

TEST(InstallEndToEnd, AChosenFolderTakesTheInstall) {
  Installation install({{2, "0"}});
  const std::string chosen = install.home / "Programs";
  fs::create_directories(chosen);
  install.fake->fChosenPaths.push_back(chosen + "/");
  install.window.OKBtnClicked();
  EXPECT_EQ(install.window.fTargetFolder, chosen + "/Tolv");
  EXPECT_EQ(Listing(chosen), std::vector<std::string>{"Tolv"});
}

TEST(InstallEndToEnd, AnExistingFolderIsReplacedOrKept) {
  {
    Installation install;
    fs::create_directories(install.target);
    PutFile(install.target + "/old.txt", "old");
    install.window.OKBtnClicked();
    EXPECT_FALSE(fs::exists(install.target + "/old.txt"));
    EXPECT_TRUE(fs::exists(install.target + "/readme.txt"));
  }
  {
    Installation install({{2, "1"}, {7, "1"}});
    fs::create_directories(install.target);
    PutFile(install.target + "/old.txt", "old");
    install.fake->fModalScripts.push_back(FakeUI::Press("CancelBtn"));
    install.window.OKBtnClicked();
    ASSERT_EQ(install.fake->fShown.size(), 1u);
    EXPECT_EQ(install.fake->fShown[0].text, "Confirmation");
    EXPECT_EQ(Listing(install.target), std::vector<std::string>{"old.txt"});
    EXPECT_EQ(Listing(install.applications), std::vector<std::string>{"Tolv"}) << "no archive made";
    EXPECT_FALSE(fs::exists(install.marker));
  }
}

TEST(InstallEndToEnd, NothingStartsASecondInstallWhileOneRuns) {
  Installation install({{2, "1"}, {7, "1"}});
  fs::create_directories(install.target);
  SetwellStubWindow& window = install.window;
  std::vector<bool> enabled;
  install.fake->fModalScripts.push_back([&](QWidget& confirmation) {
    enabled = {window.InstallBtn()->isEnabled(), window.QuitBtn()->isEnabled(), window.InfoBtn()->isEnabled(),
               window.MenuBar1()->Item("FileQuit")->isEnabled()};
    FakeUI::PressButton(confirmation, "CancelBtn");
  });
  window.OKBtnClicked();
  EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false}));
  EXPECT_TRUE(window.InstallBtn()->isEnabled());
  EXPECT_TRUE(window.MenuBar1()->Item("FileQuit")->isEnabled());
}

TEST(InstallEndToEnd, PatchModeNeedsTheInstalledFolder) {
  Installation install({{2, "1"}}, {{7, "Tolv"}, {13, "1"}});
  install.window.OKBtnClicked();
  EXPECT_EQ(install.Messages(), std::vector<std::string>{"Patch Failed.  No installation folder exists."});
  EXPECT_TRUE(Listing(install.applications).empty());
}

TEST(InstallEndToEnd, HostilePayloadsInstallNothing) {
  const std::vector<std::vector<ZipEntry>> payloads = {
      {FolderEntry("Tolv/"), {"Tolv/../evil.txt", "x"}},
      {FolderEntry("Tolv/"), {"Tolv/a/../../../evil.txt", "x"}},
      {LinkEntry("Tolv/up", "../.."), {"Tolv/up/evil.txt", "x"}},
      {FolderEntry("Tolv/"), LinkEntry("Tolv/etc", "/etc")},
      {FolderEntry("Tolv/"), {"Tolv/ok.txt", "fine"}, {"Other/x.txt", "x"}},
      {{"readme.txt", "no folder"}},
      {},
  };
  for (std::size_t i = 0; i < payloads.size(); ++i) {
    Installation install({{2, "1"}}, {{7, "Tolv"}}, payloads[i]);
    install.window.OKBtnClicked();
    const auto messages = install.Messages();
    ASSERT_EQ(messages.size(), 1u) << i;
    EXPECT_EQ(messages[0].rfind("Installation Failed\n\n", 0), 0u) << messages[0];
    EXPECT_TRUE(Listing(install.applications).empty()) << i << ": nothing beside, no folder, no archive";
    EXPECT_FALSE(fs::exists(install.home / "evil.txt")) << i;
    EXPECT_FALSE(fs::exists(install.marker)) << i;
  }
}

TEST(InstallEndToEnd, NamesFromTheSetupMustBePlain) {
  for (const char* name : {"../Tolv", "", "a/b"}) {
    Installation install({{2, "1"}}, {{7, name}});
    install.window.OKBtnClicked();
    ASSERT_EQ(install.Messages().size(), 1u) << name;
    EXPECT_EQ(install.Messages()[0].rfind("Installation Failed\n\n", 0), 0u);
    EXPECT_TRUE(Listing(install.applications).empty()) << name;
  }
}

}  // namespace
