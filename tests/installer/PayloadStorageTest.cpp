#include <gtest/gtest.h>

#include <QProgressBar>

#include <filesystem>
#include <string>

#include "installer/PayloadStorage.h"
#include "installer/SetwellStubWindow.h"
#include "tests/installer/InstallerTestSupport.h"

namespace fs = std::filesystem;
using namespace ViewConst;

namespace {

TEST(EncryptDecryptFile, ReversesTheFirstBytesInPlace) {
  TempFolder dir;
  const std::string path = dir / "archive.zip";
  const struct {
    std::int64_t count;
    const char* result;
  } cases[] = {{3, "CBADEF"}, {100, "FEDCBA"}, {6, "FEDCBA"}, {0, "ABCDEF"}, {-2, "ABCDEF"}};
  for (const auto& c : cases) {
    PutFile(path, "ABCDEF");
    EncryptDecryptFile(path, false, c.count);
    EXPECT_EQ(Slurp(path), c.result) << c.count;
    EncryptDecryptFile(path, true, c.count);
    EXPECT_EQ(Slurp(path), "ABCDEF") << "twice gives the original, count " << c.count;
  }
  EncryptDecryptFile(dir / "missing.zip", false, 3);
  EXPECT_FALSE(fs::exists(dir / "missing.zip"));
}

TEST(EncryptDecryptFile, LeavesArchivesOf500MillionBytesAlone) {
  TempFolder dir;
  const std::string path = dir / "big.zip";
  PutFile(path, "AB");
  fs::resize_file(path, 500'000'000);  // sparse: no disk space used
  EncryptDecryptFile(path, false, 2);
  std::ifstream in(path, std::ios::binary);
  char head[2] = {};
  in.read(head, 2);
  EXPECT_EQ(std::string(head, 2), "AB");
  EXPECT_EQ(fs::file_size(path), 500'000'000u);
}

TEST(ReverseString, ReversesCharacters) {
  EXPECT_EQ(ReverseString(""), "");
  EXPECT_EQ(ReverseString("abc"), "cba");
  EXPECT_EQ(ReverseString("a\xc3\xa9z"), "z\xc3\xa9" "a");
}

TEST(ZipFileProcess, WaitsHalfASecondForEachStartedThreeMillionBytes) {
  TempFolder dir;
  const struct {
    std::uintmax_t length;
    int ticks, ticksOn13;
  } cases[] = {{0, 30, 60}, {2'999'999, 30, 60}, {3'000'000, 60, 120}, {7'500'000, 90, 180}};
  for (const auto& c : cases) {
    const std::string archive = dir / "a.zip";
    PutFile(archive, "");
    fs::resize_file(archive, c.length);
    for (const std::int64_t minor : {12, 13}) {
      auto info = std::make_unique<FixedSystemInfo>();
      info->fMajor = 10;
      info->fMinor = minor;
      ScopedSystemInfo system(std::move(info));
      ScopedFakeClock clock;
      SetwellStubWindow window;
      window.ZipFileProcess(archive, GlobalsVy::MyGetFolderItem(archive));
      const int expected = minor == 13 ? c.ticksOn13 : c.ticks;
      EXPECT_EQ(window.ProgressBar1()->maximum(), expected) << c.length << " on 10." << minor;
      EXPECT_FALSE(window.ProgressBar1()->isHidden());
      EXPECT_GT(clock->fEventPasses, expected / 2) << "events run on every pass";
    }
  }
}

}  // namespace
