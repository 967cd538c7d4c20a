#include <gtest/gtest.h>

#include <QProgressBar>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "installer/PayloadStorage.h"
#include "installer/SetwellStubWindow.h"
#include "tests/common/SmallDisk.h"
#include "tests/installer/InstallerTestSupport.h"
#include "tests/installer/PeakMemory.h"

namespace fs = std::filesystem;
using namespace ViewConst;

namespace {

void PutFileAt(const std::string& path, std::uint64_t offset, const std::string& bytes) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(static_cast<std::streamoff>(offset));
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadAt(const std::string& path, std::uint64_t offset, std::size_t size) {
  std::ifstream file(path, std::ios::binary);
  file.seekg(static_cast<std::streamoff>(offset));
  std::string bytes(size, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(size));
  return bytes;
}

TEST(EncryptDecryptFile, ReversesTheFirstBytesInPlace) {
  TempFolder dir;
  const std::string path = dir / "archive.zip";
  const struct {
    std::int64_t count;
    const char* result;
  } cases[] = {{3, "CBADEF"}, {100, "FEDCBA"}, {6, "FEDCBA"}, {5, "EDCBAF"}, {1, "ABCDEF"}, {0, "ABCDEF"},
               {-2, "ABCDEF"}};
  for (const auto& c : cases) {
    PutFile(path, "ABCDEF");
    std::string reason;
    EXPECT_TRUE(EncryptDecryptFile(path, false, c.count, reason)) << reason;
    EXPECT_EQ(Slurp(path), c.result) << c.count;
    EXPECT_TRUE(EncryptDecryptFile(path, true, c.count, reason)) << reason;
    EXPECT_EQ(Slurp(path), "ABCDEF") << "twice gives the original, count " << c.count;
  }
}

// The reversal goes a block from each end at a time: counts around the
// block's size, odd and even, reverse exactly their bytes.
TEST(EncryptDecryptFile, ReversesAcrossBlocks) {
  TempFolder dir;
  const std::string path = dir / "archive.zip";
  std::string bytes(700'001, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
  constexpr std::int64_t kBlock = 128 * 1024;
  for (const std::int64_t count : {kBlock - 1, kBlock, kBlock + 1, 2 * kBlock, 2 * kBlock + 1, 3 * kBlock + 7,
                                   std::int64_t{700'000}, std::int64_t{700'001}}) {
    PutFile(path, bytes);
    std::string reason;
    EXPECT_TRUE(EncryptDecryptFile(path, false, count, reason)) << reason;
    std::string expected = bytes;
    std::reverse(expected.begin(), expected.begin() + count);
    EXPECT_TRUE(Slurp(path) == expected) << count;
  }
}

// What cannot be reversed is said with the file and the system's reason;
// a link is not followed, a FIFO not waited on.
TEST(EncryptDecryptFile, AFileThatCannotBeReversedIsSaid) {
  TempFolder dir;
  PutFile(dir / "real.zip", "ABCDEF");
  fs::create_symlink(dir / "real.zip", dir / "link.zip");
  ASSERT_EQ(::mkfifo((dir / "fifo.zip").c_str(), 0600), 0);
  fs::create_directory(dir / "folder.zip");
  const struct {
    const char* name;
    const char* why;
  } cases[] = {{"missing.zip", "No such file or directory"},
               {"link.zip", "it is a link"},
               {"fifo.zip", "it is no file"},
               {"folder.zip", "Is a directory"}};
  for (const auto& c : cases) {
    std::string reason;
    EXPECT_FALSE(EncryptDecryptFile(dir / c.name, false, 3, reason)) << c.name;
    EXPECT_EQ(reason, "Cannot open " + (dir / c.name) + ": " + c.why) << c.name;
  }
  EXPECT_EQ(Slurp(dir / "real.zip"), "ABCDEF");
  EXPECT_FALSE(fs::exists(dir / "missing.zip"));
}

// Reversing in place needs no room for a second copy; where a write still
// finds the disk full (bytes not yet on it, as in a sparse file), that is
// said as such.
TEST(EncryptDecryptFile, AFullDiskIsSaidAsSuch) {
  SmallDisk disk(1 << 20);
  if (!disk.Mounted()) GTEST_SKIP() << disk.WhyNot();
  const std::string archive = (disk.Path() / "Tolv.zip").string();
  PutFile(archive, std::string(256 * 1024, 'x'));
  ASSERT_TRUE(disk.FillLeaving(0));
  std::string reason;
  EXPECT_TRUE(EncryptDecryptFile(archive, false, 256 * 1024, reason)) << "a written file is reversed on a full disk";

  ASSERT_EQ(::truncate(archive.c_str(), 0), 0);
  ASSERT_EQ(::truncate(archive.c_str(), 512 * 1024), 0);  // a hole of 512 KB, no room for it
  PutFileAt(archive, 0, "head");
  ASSERT_TRUE(disk.FillLeaving(0));
  EXPECT_FALSE(EncryptDecryptFile(archive, false, 512 * 1024, reason));
  EXPECT_EQ(reason, "Cannot write " + archive + ": No space left on device");
}

// An archive of 500,000,000 bytes or more is stored plain and never read;
// one just below is reversed in place with two small buffers: peak memory
// grows by less than 1 MB, far less than the bytes reversed.
TEST(EncryptDecryptFile, WorksInBoundedMemory) {
  TempFolder dir;
  std::string reason;
  for (const std::uint64_t size : {std::uint64_t{500'000'000}, std::uint64_t{1} << 30}) {
    const std::string huge = dir / "huge.zip";
    PutFile(huge, "AB");
    fs::resize_file(huge, size);  // sparse: no disk space used
    const PeakMemory memory;
    EXPECT_TRUE(EncryptDecryptFile(huge, false, 1LL << 40, reason)) << reason;
    EXPECT_LT(memory.Growth(), 1 << 20) << size;
    memory.Record("peak_growth_kb_storing_" + std::to_string(size) + "_bytes");
    EXPECT_EQ(ReadAt(huge, 0, 2), "AB") << size;
    EXPECT_EQ(fs::file_size(huge), size);
  }

  const std::string large = dir / "large.zip";
  constexpr std::uint64_t kSize = 499'999'999;
  constexpr std::int64_t kCount = 64 << 20;
  PutFile(large, "");
  fs::resize_file(large, kSize);
  PutFileAt(large, 0, "head");
  PutFileAt(large, kCount - 4, "tail");
  const PeakMemory memory;
  EXPECT_TRUE(EncryptDecryptFile(large, false, kCount, reason)) << reason;
  EXPECT_LT(memory.Growth(), 1 << 20);
  memory.Record("peak_growth_kb_reversing_64_mib");
  EXPECT_EQ(ReadAt(large, 0, 4), "liat");
  EXPECT_EQ(ReadAt(large, kCount - 4, 4), "daeh");
  EXPECT_EQ(fs::file_size(large), kSize);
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
