// A writer killed in the middle of replacing a file leaves either the old
// file or the new one, whole: never a mix, never a truncated file. What it
// leaves beside the file goes at the next write of that file.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/CaseFile.h"
#include "app/GlobalModule.h"
#include "foundation/Files.h"
#include "foundation/FolderItem.h"
#include "platform/AtomicFile.h"
#include "tests/fakes/FakeUIServices.h"
#include "xml/VyXML.h"
#include "tests/files/TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLargeSize = std::size_t(32) << 20;

// Bytes written so far: the size of the largest file in the folder that is
// not the old one, wherever the writer puts its bytes.
std::uintmax_t BytesWritten(const fs::path& folder, std::uintmax_t oldSize) {
  std::uintmax_t largest = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::uintmax_t size = entry.file_size(ec);
    if (!ec && size != oldSize) largest = std::max(largest, size);
  }
  return largest;
}

void ExpectOldOrNewWhole(const std::string& path, const std::string& oldBytes,
                         const std::string& newBytes) {
  const std::string found = Slurp(path);
  EXPECT_TRUE(found == oldBytes || found == newBytes)
      << "the file holds " << found.size() << " bytes: neither the old nor the new content";
}

// Runs write in a child process and kills it once it has written at least
// killAt bytes (or at once for 0); true when the child was killed before it
// finished. The child's pace is the machine's: where the test is kept from
// looking (a loaded core), the writer may finish first.
bool KillWriterAt(const std::function<void()>& write, const fs::path& folder,
                  std::uintmax_t oldSize, std::uintmax_t killAt) {
  const pid_t child = fork();
  if (child == 0) {
    write();
    _exit(0);
  }
  int status = 0;
  while (killAt > 0) {
    if (waitpid(child, &status, WNOHANG) == child) return false;  // finished first
    if (BytesWritten(folder, oldSize) >= killAt) break;
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return WIFSIGNALED(status);
}

// How many rounds of kills may pass with none landing in the middle of the
// write before the machine is said to be too loaded to judge.
constexpr int kKillRounds = 5;

// Kills write at each point, round after round until a kill has landed in
// the middle of the write, each time expecting the old or the new file whole.
// Skips, with the figures, where every write of kKillRounds rounds finished
// before the test saw it reach its point.
void KillAtEachPoint(const std::function<void()>& write, const std::string& target, const std::string& oldBytes,
                     const std::string& newBytes, const std::vector<std::uintmax_t>& points) {
  std::string rounds;
  for (int round = 1; round <= kKillRounds; ++round) {
    bool killedMidway = false;
    const auto start = std::chrono::steady_clock::now();
    for (const std::uintmax_t killAt : points) {
      SCOPED_TRACE(killAt);
      PutFile(target, oldBytes);
      const bool killed = KillWriterAt(write, fs::path(target).parent_path(), oldBytes.size(), killAt);
      killedMidway = killedMidway || (killed && killAt > 0);
      ExpectOldOrNewWhole(target, oldBytes, newBytes);
    }
    if (killedMidway) return;
    rounds += "\n  round " + std::to_string(round) + ": " + std::to_string(points.size()) + " writes in " +
              std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                                    start).count()) +
              " ms, each ended before it was seen to reach its point";
  }
  GTEST_SKIP() << "no kill landed while the file was being written: in each of " << kKillRounds
               << " rounds the writer finished before this test, sharing a loaded machine, saw it reach the point "
               << "to kill it at; too slow a look to judge by" << rounds;
}

}  // namespace

TEST(InterruptedWrite, DataFileWriteKilledAtSeveralPoints) {
  TempFolder dir;
  const std::string target = dir / "case.tolv";
  const std::string oldBytes(1000, 'o');
  const std::string newBytes(kLargeSize, 'n');
  KillAtEachPoint([&] { ViewConst::DataFileWrite(target, newBytes); }, target, oldBytes, newBytes,
                  {0, kLargeSize / 4, kLargeSize / 2, kLargeSize * 3 / 4, kLargeSize});
}

TEST(InterruptedWrite, WriteToFileKilledAtSeveralPoints) {
  TempFolder dir;
  const std::string target = dir / "prefs.ini";
  auto document = std::make_unique<VyXML>();
  document->Init();
  auto root = document->CreateChildNode(0, 1);
  root->SetAttribute("Name", "Large");
  const std::string value(800, 'v');
  for (int i = 0; i < 30000; ++i) root->CreateChildNodeNameValue("Item", value);
  const std::string newBytes = document->WriteToString();  // the file's bytes with CR line ends
  const std::string oldBytes = "\r<Large>\r<Item>old</Item>\r</Large>\r";
  ASSERT_GT(newBytes.size(), std::size_t(20) << 20);

  const std::uintmax_t size = newBytes.size();
  KillAtEachPoint([&] { document->WriteToFile(GlobalsVy::MyGetFolderItem(target), "text", "Macintosh"); }, target,
                  oldBytes, newBytes, {0, size / 5, size / 2, size * 4 / 5, size});
}

namespace {

// The names in the folder, sorted.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Saves the open case in a child process that may write files of at most
// limit bytes: the kernel stops it with SIGXFSZ in the middle of its write.
// True when it was stopped so.
bool SaveStoppedMidWrite(rlim_t limit) {
  const pid_t child = fork();
  if (child == 0) {
    const rlimit noCore{0, 0}, fileSize{limit, limit};
    setrlimit(RLIMIT_CORE, &noCore);
    setrlimit(RLIMIT_FSIZE, &fileSize);
    GlobalModule::ClientDataWrite();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

}  // namespace

// A save stopped inside its write leaves the case file whole and its hidden
// temporary file behind; the next save removes such leftovers of that file.
// It leaves alone a temporary file that a live writer holds, and everything
// that is not a leftover of this file: other names, another case's, a link
// (and what it points to), a FIFO, a folder.
TEST(InterruptedWrite, TheNextSaveRemovesWhatKilledSavesLeft) {
  TempFolder dir;
  ScopedFakeUI ui;
  GlobalModule::SetNewCaseValues();
  GlobalModule::fClientDataPath = dir / "Smith.tolv";
  GlobalModule::fFirstName1 = "Ann";
  ASSERT_TRUE(GlobalModule::ClientDataWrite());
  const std::string saved = Slurp(GlobalModule::fClientDataPath);
  GlobalModule::fFirstName1 = "Anna";
  std::string leftover;
  for (int kill = 0; kill < 3; ++kill) {
    ASSERT_TRUE(SaveStoppedMidWrite(saved.size() / 2)) << kill;
    EXPECT_EQ(Slurp(GlobalModule::fClientDataPath), saved) << "the case file is not whole";
    // The stopped save's own file; the one before it went as it began.
    const std::vector<std::string> names = Entries(dir.Root());
    ASSERT_EQ(names.size(), 2u) << kill;
    EXPECT_TRUE(names[0].starts_with(".Smith.tolv.") && names[0] != leftover) << names[0];
    EXPECT_EQ(fs::file_size(dir.Root() / names[0]), saved.size() / 2);
    leftover = names[0];
  }

  const std::string outside = dir / "elsewhere";
  PutFile(outside, "kept");
  const int live = open((dir / ".Smith.tolv.Live01").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(live, 0);
  ASSERT_EQ(flock(live, LOCK_EX), 0);
  const std::vector<std::string> kept = {".Other.tolv.abc123", ".Smith.tolv.Dir001", ".Smith.tolv.Fifo01",
                                         ".Smith.tolv.Link01", ".Smith.tolv.Live01", ".Smith.tolv.ab-123",
                                         ".Smith.tolv.abc12",  "Smith.tolv.abc123",  "elsewhere"};
  PutFile(dir / ".Other.tolv.abc123", "another case's");
  fs::create_directory(dir / ".Smith.tolv.Dir001");
  ASSERT_EQ(mkfifo((dir / ".Smith.tolv.Fifo01").c_str(), 0600), 0);
  fs::create_symlink(outside, dir / ".Smith.tolv.Link01");
  PutFile(dir / ".Smith.tolv.ab-123", "not a random part");
  PutFile(dir / ".Smith.tolv.abc12", "too short");
  PutFile(dir / "Smith.tolv.abc123", "not hidden");
  PutFile(dir / ".Smith.tolv.Quiet1", "left by a writer long gone");

  ASSERT_TRUE(GlobalModule::ClientDataWrite());
  std::vector<std::string> expected = kept;
  expected.push_back("Smith.tolv");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(dir.Root()), expected);
  EXPECT_EQ(Slurp(outside), "kept");
  close(live);
}

// Two programs saving the same file at once, each clearing leftovers before
// it writes: every save of both succeeds, the file is one of the two whole,
// and nothing is left beside it.
TEST(InterruptedWrite, TwoProgramsSavingOneFileAtOnceBothSucceed) {
  TempFolder dir;
  const std::string target = dir / "Smith.tolv";
  const std::string first(30000, 'a'), second(20000, 'b');
  std::vector<pid_t> writers;
  for (const std::string* bytes : {&first, &second}) {
    const pid_t child = fork();
    if (child == 0) {
      bool all = true;
      for (int save = 0; save < 40; ++save) {
        std::string error;
        all = AtomicWriteFile(target, *bytes, error, true) && all;
      }
      _exit(all ? 0 : 1);
    }
    writers.push_back(child);
  }
  for (const pid_t writer : writers) {
    int status = 0;
    waitpid(writer, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
  }
  const std::string found = Slurp(target);
  EXPECT_TRUE(found == first || found == second) << found.size() << " bytes";
  EXPECT_EQ(Entries(dir.Root()), std::vector<std::string>{"Smith.tolv"});
}
