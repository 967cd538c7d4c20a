#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "installer/ProgramLocation.h"
#include "installer/SetwellStubWindow.h"
#include "platform/Process.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/installer/SetupBundle.h"
#include "tests/installer/SplitTestSupport.h"
#include "tests/installer/StrictFakeUI.h"

// A whole install as the user runs it: an installer bundle with a payload,
// a private home with its Applications folder, fake UI services and clock.

// Bytes that deflate cannot shrink, so that the archive is longer than the
// reversed part.
inline std::string Noise(std::size_t count) {
  std::string bytes(count, '\0');
  std::uint32_t state = 12345;
  for (char& b : bytes) {
    state = state * 1103515245 + 12345;
    b = static_cast<char>(state >> 24);
  }
  return bytes;
}

inline const std::string kNoise = Noise(3000);

inline std::vector<ZipEntry> Payload(const std::string& name) {
  return {FolderEntry(name + "/"), {name + "/readme.txt", "hello\n"}, {name + "/data.bin", kNoise},
          {name + "/bin/run.sh", "#!/bin/sh\necho hi\n", 0755}};
}

// An installer bundle whose payload "Data2" holds the folder "Tolv" (first
// 1000 bytes reversed), with an after-install program that leaves a marker.
struct Installation {
  ScopedHome home;
  StrictFakeUI fake;
  ScopedFakeClock clock;
  SetupBundleFolder bundle;
  SetwellStubWindow window;
  std::string applications = home / "Applications";
  std::string target = applications + "/Tolv";
  std::string marker = bundle.fDir / "marker";
  std::optional<ScopedTemporaryFolder> temporary;

  explicit Installation(const std::vector<std::pair<int, std::string>>& data = {{2, "1"}},
                        const std::vector<std::pair<int, std::string>>& text = {{7, "Tolv"}},
                        const std::vector<ZipEntry>& payload = Payload("Tolv")) {
    auto fields = data;
    fields.push_back({3, "after.sh"});
    fields.push_back({10, "1000"});
    bundle.PutData(SetupBundleFolder::SetupData(fields));
    bundle.PutText(SetupBundleFolder::SetupText(text));
    WriteZip(bundle.fResources + "/Data2", payload);
    StoreAsPayload(bundle.fResources + "/Data2", 1000);
    PutFile(bundle.fResources + "/after.sh", "#!/bin/sh\necho done > '" + marker + "'\n");
    std::filesystem::permissions(bundle.fResources + "/after.sh", std::filesystem::perms(0755));
    std::filesystem::create_directories(applications);
    EXPECT_TRUE(window.ReadData());
    fake.AcceptPagesBeforeInstall(window);
  }

  // Splits the payload into "Data#1" in the bundle, a second piece that
  // makePiece puts at the path it is given, and "Data#End" in the folder
  // the installer starts from; then hands the install to the private copy
  // and runs as that copy.
  void SplitPayload(const std::function<void(const std::string&)>& makePiece) {
    SplitPieces(makePiece);
    std::vector<std::string> started;
    SetDetachedStartLog(&started);
    EXPECT_EQ(window.RelocateInstaller(bundle.fResources + "/Data#1"), SetwellStubWindow::InstallOutcome::HandedOver);
    SetDetachedStartLog(nullptr);
    ASSERT_EQ(started.size(), 1u);
    ProgramLocation::SetInstallerProgramPath(started[0]);
  }
  // The pieces and the program of a split bundle, and a temporary folder.
  void SplitPieces(const std::function<void(const std::string&)>& makePiece) {
    const std::string zip = Slurp(bundle.fResources + "/Data2");
    std::filesystem::remove(bundle.fResources + "/Data2");
    PutFile(bundle.fResources + "/Data#1", zip.substr(0, zip.size() / 2));
    makePiece(bundle.fDir / "Data#2");
    PutFile(bundle.fDir / "Data#End", zip.substr(zip.size() / 2));
    PutStandInProgram(bundle.fBundle + "/Contents/MacOS/setwell");
    temporary.emplace(bundle.fDir / "tmp");
  }

  // Whether the after-install program, started detached, leaves its marker:
  // a moment's work, so that only a program that never ran misses 30 s.
  static constexpr auto kMarkerWait = std::chrono::seconds(30);
  bool MarkerAppears() const {
    const auto until = std::chrono::steady_clock::now() + kMarkerWait;
    while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return std::filesystem::exists(marker);
  }
  std::string NoMarker() const {
    return "the after-install program wrote no " + marker + " within " + std::to_string(kMarkerWait.count()) +
           " s: it did not run";
  }
  // What was shown of a kind ("folder", "message"), or the pages of a form
  // ("setwell-question"), in order.
  std::vector<FakeUIServices::Shown> ShownOf(const std::string& what) {
    return ShownWhere([&what](const FakeUIServices::Shown& s) { return s.what == what; });
  }
  std::vector<FakeUIServices::Shown> PagesOf(const std::string& form) {
    return ShownWhere([&form](const FakeUIServices::Shown& s) { return s.what == "modal" && s.form == form; });
  }
  std::vector<FakeUIServices::Shown> ShownWhere(const std::function<bool(const FakeUIServices::Shown&)>& wanted) {
    std::vector<FakeUIServices::Shown> shown;
    std::copy_if(fake->fShown.begin(), fake->fShown.end(), std::back_inserter(shown), wanted);
    return shown;
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& shown : ShownOf("message")) texts.push_back(shown.text);
    return texts;
  }
};
