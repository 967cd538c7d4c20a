#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "installer/ZipFileToFolder.h"
#include "tests/installer/ContainmentCheck.h"
#include "tests/installer/InstallerTestSupport.h"
#include "tests/installer/RawZip.h"

namespace fs = std::filesystem;
using namespace ViewConst;

namespace {

const std::string kBinary("\x00\xff\x01\r\n\x7f", 6);

// Puts limits in force for its lifetime.
class ScopedZipLimits {
 public:
  explicit ScopedZipLimits(const ZipLimits& limits) : fPrevious(ZipExpansionLimits()) {
    SetZipExpansionLimits(limits);
  }
  ~ScopedZipLimits() { SetZipExpansionLimits(fPrevious); }

 private:
  ZipLimits fPrevious;
};

std::vector<ZipEntry> Tree() {
  return {{"readme.txt", "hello\n"}, FolderEntry("sub/"), {"sub/data.bin", kBinary},
          {"run.sh", "#!/bin/sh\necho hi\n", 0755}};
}

TEST(ZipFileToFolder, ExpandsATreeByteForByteWithExecuteBits) {
  TempFolder dir;
  WriteZip(dir / "tree.zip", Tree());
  std::string reason;
  ASSERT_TRUE(ZipFileToFolder(dir / "tree.zip", dir / "out", false, reason)) << reason;
  EXPECT_EQ(Listing(dir / "out"), (std::vector<std::string>{"readme.txt", "run.sh", "sub"}));
  EXPECT_EQ(Slurp(dir / "out/readme.txt"), "hello\n");
  EXPECT_EQ(Slurp(dir / "out/sub/data.bin"), kBinary);
  EXPECT_EQ(Slurp(dir / "out/run.sh"), "#!/bin/sh\necho hi\n");
  EXPECT_EQ(ModeOf(dir / "out/run.sh"), 0755u);
}

TEST(ZipFileToFolder, MergesOrStartsAfresh) {
  TempFolder dir;
  WriteZip(dir / "tree.zip", Tree());
  for (const bool replace : {false, true}) {
    fs::create_directories(dir / "out");
    PutFile(dir / "out/readme.txt", "old");
    PutFile(dir / "out/mine.txt", "mine");
    ASSERT_TRUE(ZipFileToFolder(dir / "tree.zip", dir / "out", replace)) << replace;
    EXPECT_EQ(Slurp(dir / "out/readme.txt"), "hello\n") << replace;
    EXPECT_EQ(fs::exists(dir / "out/mine.txt"), !replace);
  }
}

TEST(ZipFileToFolder, NeverKeepsSetIdBitsOrWorldWrite) {
  TempFolder dir;
  ZipEntry folder = FolderEntry("bin/");
  folder.mode = 07757;
  WriteZip(dir / "modes.zip", {{"tool", "x", 06777}, folder, {"bin/run", "y", 0700}});
  ASSERT_TRUE(ZipFileToFolder(dir / "modes.zip", dir / "out", false));
  EXPECT_EQ(ModeOf(dir / "out/tool"), 0775u);
  EXPECT_EQ(ModeOf(dir / "out/bin"), 0755u);
  EXPECT_EQ(ModeOf(dir / "out/bin/run"), 0700u);
}

// A merge replaces what stands in the folder, a link as itself, but never
// writes through a link the folder holds.
TEST(ZipFileToFolder, MergingReplacesLinksButNeverWritesThroughThem) {
  TempFolder dir;
  fs::create_directories(dir / "elsewhere");
  PutFile(dir / "elsewhere/readme.txt", "theirs");
  fs::create_directories(dir / "out");
  fs::create_symlink(dir / "elsewhere/readme.txt", dir / "out/readme.txt");
  WriteZip(dir / "tree.zip", Tree());
  ASSERT_TRUE(ZipFileToFolder(dir / "tree.zip", dir / "out", false));
  EXPECT_FALSE(fs::is_symlink(dir / "out/readme.txt"));
  EXPECT_EQ(Slurp(dir / "out/readme.txt"), "hello\n");

  fs::remove_all(dir / "out/sub");
  fs::create_directory_symlink(dir / "elsewhere", dir / "out/sub");
  std::string reason;
  EXPECT_FALSE(ZipFileToFolder(dir / "tree.zip", dir / "out", false, reason));
  EXPECT_NE(reason.find("\"sub/"), std::string::npos) << reason;
  EXPECT_EQ(Listing(dir / "elsewhere"), std::vector<std::string>{"readme.txt"});
  EXPECT_EQ(Slurp(dir / "elsewhere/readme.txt"), "theirs");
}

struct HostileCase {
  const char* what;
  std::vector<ZipEntry> entries;
  const char* offender;
};

TEST(ZipFileToFolder, RefusesEveryEntryThatWouldLeaveTheFolder) {
  TempFolder dir;
  const std::string parent = dir / "parent";
  const std::string out = parent + "/out";
  const HostileCase cases[] = {
      {"dot-dot", {{"../evil.txt", "x"}}, "../evil.txt"},
      {"dot-dot inside", {{"a/b.txt", "ok"}, {"a/../../evil.txt", "x"}}, "a/../../evil.txt"},
      {"absolute", {{parent + "/evil.txt", "x"}}, "/evil.txt"},
      {"link up", {LinkEntry("up", "../.."), {"up/evil.txt", "x"}}, "\"up\""},
      {"link to /etc", {LinkEntry("etc", "/etc")}, "\"etc\""},
      {"through a link inside", {FolderEntry("sub/"), LinkEntry("in", "sub"), {"in/evil.txt", "x"}},
       "in/evil.txt"},
      {"link through a link", {LinkEntry("self", "."), LinkEntry("esc", "self/..")}, "\"esc\""},
      // Every link that leads out goes, not only the first named.
      {"two links through a link",
       {FolderEntry("a/"), LinkEntry("a/b", ".."), LinkEntry("c", "a/b/.."), LinkEntry("e", "a/b/..")},
       "\"c\""},
      {"escape, then a refused entry",
       {LinkEntry("self", "."), LinkEntry("esc", "self/.."), {"../evil.txt", "x"}},
       "../evil.txt"},
  };
  for (const HostileCase& c : cases) {
    fs::remove_all(parent);
    fs::create_directories(out);
    PutFile(parent + "/sentinel.txt", "untouched");
    const std::string zip = dir / "hostile.zip";
    WriteZip(zip, c.entries);
    std::string reason;
    EXPECT_FALSE(ZipFileToFolder(zip, out, false, reason)) << c.what;
    EXPECT_NE(reason.find(c.offender), std::string::npos) << c.what << ": " << reason;
    EXPECT_EQ(Listing(parent), (std::vector<std::string>{"out", "sentinel.txt"})) << c.what;
    EXPECT_EQ(Slurp(parent + "/sentinel.txt"), "untouched") << c.what;
    EXPECT_EQ(PathsResolvingOutside(out), std::vector<std::string>{}) << c.what;
  }
}

TEST(ZipFileToFolder, TheArchiveMustBeAFileOfItsOwnWithinTheLimit) {
  TempFolder dir;
  WriteZip(dir / "tree.zip", Tree());
  fs::create_symlink(dir / "tree.zip", dir / "link.zip");
  ASSERT_EQ(::mkfifo((dir / "fifo.zip").c_str(), 0600), 0);
  ScopedZipLimits limits({4ULL << 30, 1'000'000, fs::file_size(dir / "tree.zip") - 1});
  for (const char* name : {"link.zip", "fifo.zip", "tree.zip"}) {
    std::string reason;
    EXPECT_FALSE(ZipFileToFolder(dir / name, dir / "out", false, reason)) << name;
    EXPECT_NE(reason.find(name), std::string::npos) << reason;
    EXPECT_TRUE(Listing(dir / "out").empty()) << name;
  }
}

// A link standing where the folder that takes everything should be is never
// expanded through: a merge is refused, a replacement removes the link alone,
// and a top folder that is a link is refused.
TEST(ZipFileToFolder, NeverExpandsThroughALinkInPlaceOfItsFolder) {
  TempFolder dir;
  WriteZip(dir / "tree.zip", Tree());
  WriteZip(dir / "payload.zip", {FolderEntry("Tool/"), {"Tool/a.txt", "a"}});
  fs::create_directories(dir / "elsewhere");
  fs::create_directory_symlink("elsewhere", dir / "out");
  fs::create_directory_symlink("elsewhere", dir / "Tool");
  std::string reason;
  EXPECT_FALSE(ZipFileToFolder(dir / "tree.zip", dir / "out", false, reason));
  EXPECT_NE(reason.find(dir / "out"), std::string::npos) << reason;
  EXPECT_FALSE(ZipFileToFolder(dir / "payload.zip", dir.Root(), false, reason, "Tool"));
  EXPECT_NE(reason.find(dir / "Tool"), std::string::npos) << reason;
  EXPECT_TRUE(Listing(dir / "elsewhere").empty());

  ASSERT_TRUE(ZipFileToFolder(dir / "tree.zip", dir / "out", true, reason)) << reason;
  EXPECT_FALSE(fs::is_symlink(dir / "out"));
  EXPECT_EQ(Slurp(dir / "out/readme.txt"), "hello\n");
  EXPECT_TRUE(Listing(dir / "elsewhere").empty());
}

// The zip writer makes only files, folders and links: the entry's Unix mode in
// the central directory (the high half of its external attributes) is
// rewritten to that of a character device.
void MakeFirstEntryADevice(const std::string& zip) {
  std::string bytes = Slurp(zip);
  const std::size_t central = bytes.find("PK\x01\x02");
  ASSERT_NE(central, std::string::npos);
  const unsigned deviceMode = S_IFCHR | 0644;
  bytes[central + 40] = static_cast<char>(deviceMode & 0xff);
  bytes[central + 41] = static_cast<char>(deviceMode >> 8);
  PutFile(zip, bytes);
}

TEST(ZipFileToFolder, MakesNoDevices) {
  TempFolder dir;
  WriteZip(dir / "device.zip", {{"device", "x"}});
  MakeFirstEntryADevice(dir / "device.zip");
  std::string reason;
  EXPECT_FALSE(ZipFileToFolder(dir / "device.zip", dir / "out", false, reason));
  EXPECT_NE(reason.find("\"device\""), std::string::npos) << reason;
  EXPECT_TRUE(Listing(dir / "out").empty());
}

TEST(ZipFileToFolder, StopsAtTheLimits) {
  TempFolder dir;
  WriteZip(dir / "zeros.zip", {ZerosEntry("zeros.bin", 64ULL << 20)});
  WriteZip(dir / "many.zip", {{"1", "a"}, {"2", "b"}, {"3", "c"}});
  ScopedZipLimits limits({8ULL << 20, 2});
  std::string reason;
  EXPECT_FALSE(ZipFileToFolder(dir / "zeros.zip", dir / "out", false, reason));
  EXPECT_NE(reason.find("zeros.bin"), std::string::npos) << reason;
  EXPECT_FALSE(fs::exists(dir / "out/zeros.bin")) << "the cut-off part is removed";
  EXPECT_FALSE(ZipFileToFolder(dir / "many.zip", dir / "out", false, reason));
  EXPECT_NE(reason.find("\"3\""), std::string::npos) << reason;
}

// Archives whose headers lie or whose data is cut, beside a good one: a damaged
// entry refuses the archive, naming it, and leaves no file; in a folder and
// as a payload making its folder "app".
struct ArchiveCase {
  const char* what;
  std::string bytes;
  std::string refusal;  // a part of the reason; "" when the archive expands
  std::map<std::string, std::string> tree;  // what the folder holds afterwards
};

// An LZMA stream of no bytes as Python's zipfile writes it: version, size of
// the properties, the properties, the end marker.
const std::string kEmptyLzma("\x09\x04\x05\x00\x5d\x00\x00\x80\x00\x00\x83\xff\xfb\xff\xff\xc0\x00\x00\x00", 19);

// "hello world\n" as Python's zipfile writes it in LZMA: an 8 MiB dictionary.
const std::string kHelloLzma(
    "\x09\x04\x05\x00\x5d\x00\x00\x80\x00\x00\x34\x19\x49\xee\x8d\xe9\x17\x89\x3a\x33\x5f\xfc\xb2"
    "\x09\x82\x2f\xff\xfd\xe2\x80\x00",
    31);

// "hello world\n" as an XZ stream with a CRC32 check: an 8 MiB dictionary.
const std::string kHelloXz(
    "\xfd\x37\x7a\x58\x5a\x00\x00\x01\x69\x22\xde\x36\x02\x00\x21\x01\x16\x00\x00\x00\x74\x2f"
    "\xe5\xa3\x01\x00\x0b\x68\x65\x6c\x6c\x6f\x20\x77\x6f\x72\x6c\x64\x0a\x00\x2d\x3b\x08\xaf"
    "\x00\x01\x20\x0c\xa2\xdd\xb4\xbc\x90\x42\x99\x0d\x01\x00\x00\x00\x00\x01\x59\x5a",
    64);

// Headers that ask the decoder for a dictionary of about 4 GiB: LZMA's, and
// an XZ stream whose one block's LZMA2 filter says 4 GiB - 1 (property 40).
// Nothing after them is read.
const std::string kHugeLzma("\x09\x04\x05\x00\x5d\x00\x00\x00\xec" "data", 13);

std::string HugeXz() {
  auto withCrc = [](std::string bytes, std::size_t from) {
    const std::uint32_t crc = ZipCrc32(std::string_view(bytes).substr(from));
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((crc >> (8 * i)) & 0xFF);
    return bytes;
  };
  const std::string streamHeader = withCrc(std::string("\xfd" "7zXZ\x00\x00\x01", 8), 6);  // CRC32 checks
  const std::string blockHeader = withCrc(std::string("\x02\x00\x21\x01\x28\x00\x00\x00", 8), 0);
  return streamHeader + blockHeader + "data";
}

std::vector<ArchiveCase> ArchiveCases() {
  const std::string many(100'000, 'A');
  const std::string cut = RawZip({{.name = "app/cut", .data = std::string(1000, 'B')}}).substr(0, 200);
  const std::map<std::string, std::string> emptyApp = {{"app", "folder"}};
  auto damaged = [](const char* name) { return "Archive entry \"" + std::string(name) + "\" is damaged: "; };
  return {
      {"good", RawZip({{.name = "app/readme.txt", .data = "hello world\n"}}), "",
       {{"app", "folder"}, {"app/readme.txt", "file hello world\n"}}},
      {"bad CRC", RawZip({{.name = "app/readme.txt", .data = "hello world\n", .crc = ZipCrc32("hello world!")}}),
       damaged("app/readme.txt") + "ZIP bad CRC", emptyApp},
      {"declares more than it holds", RawZip({{.name = "app/lie", .data = "short", .size = 5000}}), damaged("app/lie"),
       emptyApp},
      {"declares less than it inflates to", RawZip({{.name = "app/lie", .data = many, .size = 10, .method = 8, .compressed = StoredDeflate(many)}}),
       damaged("app/lie"), emptyApp},
      {"cut off in its data", cut, damaged("app/cut"), emptyApp},
      {"encrypted", RawZip({{.name = "app/secret", .data = "x", .flags = 1}}),
       "\"app/secret\" is encrypted", {}},
      // Read by other tools: an LZMA entry of no bytes, whose data the reader
      // cannot start on, and the folder itself as "./".
      {"empty LZMA entry",
       RawZip({{.name = "app/empty", .method = 14, .compressed = kEmptyLzma, .flags = 2},
               {.name = "app/after", .data = "x"}}),
       "", {{"app", "folder"}, {"app/after", "file x"}, {"app/empty", "file "}}},
      {"LZMA entry", RawZip({{.name = "app/small", .data = "hello world\n", .method = 14, .compressed = kHelloLzma, .flags = 2}}),
       "", {{"app", "folder"}, {"app/small", "file hello world\n"}}},
      {"XZ entry", RawZip({{.name = "app/small", .data = "hello world\n", .method = 95, .compressed = kHelloXz}}), "",
       {{"app", "folder"}, {"app/small", "file hello world\n"}}},
      {"LZMA dictionary beyond the limit",
       RawZip({{.name = "app/huge", .data = "x", .method = 14, .compressed = kHugeLzma, .flags = 2}}),
       "\"app/huge\" needs 3959422976 bytes of memory to expand, beyond the limit of 268435456 bytes", {}},
      {"XZ dictionary beyond the limit", RawZip({{.name = "app/huge", .data = "x", .method = 95, .compressed = HugeXz()}}),
       "\"app/huge\" needs 429", {}},  // 4 GiB and the decoder's own state
      {"\"./\" entries", RawZip({{.name = "./", .mode = 040755}, {.name = "./app/run", .data = "#!/bin/sh\n"}}), "",
       {{"app", "folder"}, {"app/run", "file #!/bin/sh\n"}}},
      // Names: UTF-8 when flagged so, whatever the locale; code page 437 when
      // not flagged and not UTF-8; refused, shown escaped, when flagged and not UTF-8.
      {"UTF-8 name", RawZip({{.name = "app/caf\xC3\xA9.txt", .data = "x", .flags = 0x800}}), "",
       {{"app", "folder"}, {"app/caf\xC3\xA9.txt", "file x"}}},
      {"code page 437 name", RawZip({{.name = "app/caf\x82.txt", .data = "x"}}), "",
       {{"app", "folder"}, {"app/caf\xC3\xA9.txt", "file x"}}},
      {"name flagged UTF-8 that is not",
       RawZip({{.name = "app/ok", .data = "x"}, {.name = "app/bad\xFF\xFE.txt", .data = "x", .flags = 0x800}}),
       "Archive entry \"app/bad\\xFF\\xFE.txt\" has a name that cannot be read as UTF-8",
       {{"app", "folder"}, {"app/ok", "file x"}}},
      {"unknown method", RawZip({{.name = "app/odd", .data = "x", .method = 77}}), "\"app/odd\"", emptyApp},
  };
}

// Puts the "C" locale in force for its lifetime, as LC_ALL=C does.
class ScopedCLocale {
 public:
  ScopedCLocale() : fPrevious(std::setlocale(LC_ALL, nullptr)) { std::setlocale(LC_ALL, "C"); }
  ~ScopedCLocale() { std::setlocale(LC_ALL, fPrevious.c_str()); }

 private:
  std::string fPrevious;
};

TEST(ZipFileToFolder, RefusesDamagedEntriesAndLeavesNoFileOfThem) {
  const ScopedCLocale locale;
  TempFolder dir;
  for (const ArchiveCase& c : ArchiveCases()) {
    PutFile(dir / "case.zip", c.bytes);
    for (const bool payload : {false, true}) {
      const std::string folder = dir / (payload ? "payload" : "out");
      fs::remove_all(folder);
      fs::create_directories(folder);
      std::string reason;
      const bool expanded = payload ? ZipFileToFolder(dir / "case.zip", folder, false, reason, "app")
                                    : ZipFileToFolder(dir / "case.zip", folder, false, reason);
      EXPECT_EQ(expanded, c.refusal.empty()) << c.what << ", payload " << payload << ": " << reason;
      EXPECT_NE(reason.find(c.refusal), std::string::npos) << c.what << ": " << reason;
      EXPECT_EQ(TreeSnapshot(folder), c.tree) << c.what << ", payload " << payload;
    }
  }
}

// In a merge a file standing where the archive has a folder gives way, but a
// folder with contents standing where it has a file does not.
TEST(ZipFileToFolder, MergingReplacesAFileByAFolderButNoFolderWithContents) {
  TempFolder dir;
  WriteZip(dir / "tree.zip", Tree());
  fs::create_directories(dir / "out");
  PutFile(dir / "out/sub", "a file");
  ASSERT_TRUE(ZipFileToFolder(dir / "tree.zip", dir / "out", false));
  EXPECT_EQ(Slurp(dir / "out/sub/data.bin"), kBinary);

  fs::remove(dir / "out/readme.txt");
  fs::create_directories(dir / "out/readme.txt");
  PutFile(dir / "out/readme.txt/keep.txt", "keep");
  std::string reason;
  EXPECT_FALSE(ZipFileToFolder(dir / "tree.zip", dir / "out", false, reason));
  EXPECT_NE(reason.find("\"readme.txt\" cannot be written"), std::string::npos) << reason;
  EXPECT_EQ(Slurp(dir / "out/readme.txt/keep.txt"), "keep");
  EXPECT_EQ(Listing(dir / "out/readme.txt"), std::vector<std::string>{"keep.txt"});
}

// A damaged entry that would replace a file in a merge leaves the old file.
TEST(ZipFileToFolder, ADamagedEntryKeepsTheFileItWouldReplace) {
  TempFolder dir;
  PutFile(dir / "bad.zip", RawZip({{.name = "app/readme.txt", .data = "hello world\n", .crc = ZipCrc32("hello world!")}}));
  fs::create_directories(dir / "out/app");
  PutFile(dir / "out/app/readme.txt", "old");
  EXPECT_FALSE(ZipFileToFolder(dir / "bad.zip", dir / "out", false));
  EXPECT_EQ(Listing(dir / "out/app"), std::vector<std::string>{"readme.txt"});
  EXPECT_EQ(Slurp(dir / "out/app/readme.txt"), "old");
}

TEST(ZipFileToFolder, ReportsArchivesThatCannotBeRead) {
  TempFolder dir;
  PutFile(dir / "text.zip", "this is no archive");
  std::string reason;
  EXPECT_FALSE(ZipFileToFolder(dir / "text.zip", dir / "out", false, reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_FALSE(ZipFileToFolder(dir / "missing.zip", dir / "out", false, reason));
  EXPECT_FALSE(ZipFileToFolder("relative.zip", dir / "out", false, reason));
}

}  // namespace
