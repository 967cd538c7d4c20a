/*
 * Checks the platform layer against the real machine: where folders are found, how fast ticks
 * count, how programs are run and how files are replaced whole. The folder tests change
 * environment variables, which the whole process shares, and put them back at their end for the
 * tests that follow. The fixture gives each of its tests a folder of its own below HOME, so that
 * counting the entries there shows a file left behind or one too many. HOME and XDG_CONFIG_HOME
 * must be set before the run, since their values go straight into strings.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <sys/stat.h>

#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "platform/Ticks.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class TempFolder : public ::testing::Test {
protected:
  void SetUp() override {
    // The running test's name makes the folder's, as in "t-AtomicWriteCreatesAndReplaces", so
    // tests of different names don't meet in one folder.
    fFolder = fs::path(std::getenv("HOME")) /
              ("t-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(fFolder);
  }
  void TearDown() override {
    // Runs after a failed ASSERT too, so a fault set by one test does not reach the next one's
    // writes.
    SetAtomicWriteFaults({});
    fs::remove_all(fFolder);
  }
  // Counts direct entries only, folders and links included; a temporary file left beside the
  // target adds one.
  std::size_t EntryCount() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(fFolder), fs::directory_iterator()));
  }
  fs::path fFolder;
};

}  // namespace

TEST(Folders, UserFoldersFollowHomeAndXdgConfigHome) {
  const std::string home = std::getenv("HOME");
  const std::string config = std::getenv("XDG_CONFIG_HOME");
  EXPECT_EQ(Folders::Preferences(), config + "/");
  EXPECT_EQ(Folders::Home(), home + "/");
  EXPECT_EQ(Folders::Applications(), home + "/Applications/");
  EXPECT_EQ(Folders::Temporary().back(), '/');
  EXPECT_EQ(Folders::Desktop().back(), '/');

  // Unset and relative values both give the .config folder below HOME.
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(Folders::Preferences(), home + "/.config/");
  setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  EXPECT_EQ(Folders::Preferences(), home + "/.config/");
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
}

TEST(Folders, TemporaryIsAnExistingAbsoluteFolderElseTmp) {
  const char* before = std::getenv("TMPDIR");
  // A copy, because the setenv calls below may invalidate the pointer that getenv gave.
  const std::optional<std::string> previous = before ? std::optional<std::string>(before) : std::nullopt;
  const std::string own = fs::path(std::getenv("HOME")) / "own-tmp";
  fs::create_directories(own);
  std::ofstream(own + "/file") << "x";
  // "./" exists but is relative, and own/file is absolute but no folder, so both give /tmp/. The
  // last two differ only in the closing slash, which must come out once.
  const std::pair<std::string, std::string> cases[] = {
      {"", "/tmp/"},
      {"/some/missing/dir", "/tmp/"},
      {"relative", "/tmp/"},
      {"./", "/tmp/"},
      {own + "/file", "/tmp/"},
      {own, own + "/"},
      {own + "/", own + "/"},
  };
  for (const auto& [tmpdir, folder] : cases) {
    setenv("TMPDIR", tmpdir.c_str(), 1);
    EXPECT_EQ(Folders::Temporary(), folder) << tmpdir;
  }
  unsetenv("TMPDIR");
  EXPECT_EQ(Folders::Temporary(), "/tmp/");
  // If TMPDIR was not set before, the unsetenv above already restored that.
  if (previous) setenv("TMPDIR", previous->c_str(), 1);
  fs::remove_all(own);
}

TEST(Folders, ApplicationFolderOfBundleAndPlainPrograms) {
  // For a bundle the answer is the folder that holds the .app; for a plain program, the one that
  // holds the program.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/Applications/Example.app/Contents/MacOS/Example", "/Applications/"},
      {"/home/a/Tolv.app/Contents/MacOS/tolv", "/home/a/"},
      {"/opt/tolv/bin/tolv", "/opt/tolv/bin/"},
      {"/tolv", "/"},
  };
  for (const auto& [program, folder] : cases) EXPECT_EQ(Folders::ApplicationFolderOf(program), folder) << program;
  EXPECT_EQ(Folders::ResourcesFolderOf("/x/Tolv.app/Contents/MacOS/tolv"), "/x/Tolv.app/Contents/Resources/");
  EXPECT_EQ(Folders::ResourcesFolderOf("/opt/tolv/tolv"), "/opt/tolv/Resources/");
  EXPECT_EQ(Folders::ProgramPath().front(), '/');
  EXPECT_EQ(Folders::ApplicationFolder(), Folders::ApplicationFolderOf(Folders::ProgramPath()));
}

// Sixty ticks to each second that passed between the two readings, as the
// machine's own clock measures it round them: a loaded machine may sleep
// longer than asked. Each reading rounds down, by less than a tick.
TEST(Ticks, CountSixtyASecond) {
  const auto before = std::chrono::steady_clock::now();
  const auto start = Ticks();
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  const auto elapsed = Ticks() - start;
  const auto passed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before).count();
  // 250 ms are 15 ticks, and rounding the two readings may lose one.
  EXPECT_GE(elapsed, 14) << "ticks in a sleep of 250 ms";
  // For 262 ms the division gives 15 and the limit is 16: 15.72 ticks can span 16 boundaries.
  EXPECT_LE(elapsed, passed * 60 / 1000 + 1) << "ticks in the " << passed << " ms the clock measured round them";
}

TEST_F(TempFolder, RunProgramPassesArgumentsVerbatimAndGivesTheExitCode) {
  EXPECT_EQ(RunProgram("/bin/true", {}), 0);
  EXPECT_EQ(RunProgram("/bin/false", {}), 1);
  // -1 tells a program that did not start from one that ran and failed with 1.
  EXPECT_EQ(RunProgram((fFolder / "no-such-program").string(), {}), -1);
  // A shell would split this name at the space and the semicolon; one entry of exactly this name
  // shows that the argument arrived whole.
  const fs::path odd = fFolder / "a b; touch pwned $(x)";
  EXPECT_EQ(RunProgram("/usr/bin/touch", {odd.string()}), 0);
  EXPECT_TRUE(fs::exists(odd));
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(TempFolder, AtomicWriteCreatesAndReplaces) {
  const fs::path file = fFolder / "case.tolv";
  std::string error;
  ASSERT_TRUE(AtomicWriteFile(file.string(), "first", error, true)) << error;
  EXPECT_EQ(Read(file), "first");
  struct stat st {};
  ::stat(file.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The length 7 is given because the text holds a zero byte, at which a plain literal would end
  // after "sec".
  ASSERT_TRUE(AtomicWriteFile(file.string(), std::string("sec\0ond", 7), error)) << error;
  EXPECT_EQ(Read(file), std::string("sec\0ond", 7));
  ::stat(file.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // an existing file keeps its mode
  EXPECT_EQ(EntryCount(), 1u);
}

// Without the flush the new file still takes the old one's place whole (it
// is exchanged with it) and nothing is left beside it; a link is replaced as
// itself and a folder is not replaced, as by a rename.
TEST_F(TempFolder, AtomicWriteWithoutFlushReplacesFilesOnly) {
  const fs::path file = fFolder / "chart.data";
  std::string error;
  // "third" is shorter than the text before it, so a tail left from the old contents would show.
  for (const char* text : {"first", "second, longer", "third"}) {
    ASSERT_TRUE(AtomicWriteFile(file.string(), text, error, true, AtomicFlush::kSkip)) << error;
    EXPECT_EQ(Read(file), text);
    EXPECT_EQ(EntryCount(), 1u);
  }
  struct stat st {};
  ::stat(file.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  const fs::path link = fFolder / "link.data";
  fs::create_symlink(file, link);
  ASSERT_TRUE(AtomicWriteFile(link.string(), "own", error, false, AtomicFlush::kSkip)) << error;
  EXPECT_FALSE(fs::is_symlink(link));
  EXPECT_EQ(Read(link), "own");
  // The link's target is untouched: the write did not follow the link.
  EXPECT_EQ(Read(file), "third");

  const fs::path folder = fFolder / "folder.data";
  fs::create_directory(folder);
  EXPECT_FALSE(AtomicWriteFile(folder.string(), "x", error, false, AtomicFlush::kSkip));
  EXPECT_TRUE(fs::is_directory(folder));
  // The file, the former link and the folder; the refused write left no fourth entry.
  EXPECT_EQ(EntryCount(), 3u);
}

TEST_F(TempFolder, FailedAtomicWritesLeaveTheOldFileAndNoTemporaryFile) {
  const fs::path file = fFolder / "prefs.ini";
  std::string error;
  ASSERT_TRUE(AtomicWriteFile(file.string(), "old", error));
  // Each entry sets one fault: a count of 2 or 0 in the first field, or -1 there with one of the
  // two flags.
  const std::vector<AtomicWriteFaults> faults = {{2, false, false}, {0, false, false}, {-1, true, false},
                                                 {-1, false, true}};
  for (const auto& fault : faults) {
    SetAtomicWriteFaults(fault);
    // Cleared so that a message from the round before can't pass for this one's.
    error.clear();
    EXPECT_FALSE(AtomicWriteFile(file.string(), "new contents", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(EntryCount(), 1u);
  }
  // With the faults off, only the missing parent folder can make the next write fail.
  SetAtomicWriteFaults({});
  EXPECT_FALSE(AtomicWriteFile((fFolder / "missing" / "x").string(), "x", error));
  EXPECT_FALSE(error.empty());
}
