// A test program's private home goes at the end of its run, whatever modes
// its tests left on the folders in it, for any user: as root the modes are
// passed over, so the run is made as an ordinary user (root's test runs a
// child test program as the user nobody). What the reaper cannot remove (a
// folder of another user's in the home) it names, and the run fails. A link
// in the home is removed as itself: what it leads to keeps its mode.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/common/EndsWithTests.h"
#include "tests/common/SetwellTestSeams.h"
#include "tests/common/StaleFiles.h"
#include "tests/common/SystemState.h"
#include "tests/common/TestChild.h"

// Helpers of this file, apart from the other files of the unity build.
namespace PrivateHomeTest {

namespace fs = std::filesystem;

// Set in the child that runs the part: a folder outside its home, which a
// link in the home leads to, and whether the part waits for a folder of
// another user's in its home before it ends.
constexpr const char* kOutside = "TOLV_PRIVATE_HOME_OUTSIDE";
constexpr const char* kWaitsForTheirs = "TOLV_PRIVATE_HOME_WAITS_FOR_THEIRS";

// The ordinary user root's test runs the child as.
constexpr uid_t kNobody = 65534;
// The child's exit code where it could not become that user.
constexpr int kCannotBecomeNobody = 125;

unsigned ModeOf(const fs::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// Runs the part in a child test program of the user's own, or of the user
// nobody where this one is root, in a temporary folder of that user's;
// where the part waits for it, a folder of root's is put into the child's
// home once the child has said where that is. Its output; its home, said.
struct HomeRun {
  std::string notStarted;  // why, where the child could not start
  bool finished = false;
  bool crashed = false;
  int exitCode = -1;
  std::string output;
  std::string home;
};

// A folder of the child's user in /tmp (this program's own private home is
// closed to another user), which holds the child's temporary folder and a
// folder outside its home, read-only; removed with all it holds at the end
// (by the reaper, should the run be cut), and the records of the displays
// of the user nobody where the test made them.
class ChildsFolder {
public:
  ChildsFolder() {
    fRoot = SystemState::MakeSharedFolder("private-home");
    if (fRoot.empty()) std::abort();
    fs::create_directories(Temporary());
    fs::create_directories(Outside());
    std::ofstream(Outside() / "kept") << "kept\n";
    fs::permissions(Outside(), fs::perms::owner_read | fs::perms::owner_exec);
    if (::geteuid() != 0) return;
    for (const fs::path& path : {fRoot, Temporary(), Outside()}) {
      if (::chown(path.c_str(), kNobody, kNobody) != 0) ADD_FAILURE() << "cannot give " << path << " to nobody";
    }
  }
  ~ChildsFolder() {
    std::error_code ignored;
    fs::permissions(Outside(), fs::perms::owner_all, ignored);
    fs::remove_all(fRoot, ignored);
    if (fMadeTheirRecords) fs::remove_all(kTheirRecords, ignored);
  }
  ChildsFolder(const ChildsFolder&) = delete;
  ChildsFolder& operator=(const ChildsFolder&) = delete;

  fs::path Temporary() const { return fRoot / "tmp"; }
  fs::path Outside() const { return fRoot / "outside"; }

private:
  inline static const std::string kTheirRecords = "/tmp/tolv-test-displays-" + std::to_string(kNobody);
  fs::path fRoot;
  bool fMadeTheirRecords = ::geteuid() == 0 && !fs::exists(kTheirRecords);
};

HomeRun RunThePart(const fs::path& temporary, const fs::path& outside, bool waitsForTheirs) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("TMPDIR", QString::fromStdString(temporary.string()));
  environment.insert(kOutside, QString::fromStdString(outside.string()));
  if (waitsForTheirs) environment.insert(kWaitsForTheirs, "1");
  environment.remove("GTEST_TOTAL_SHARDS");
  environment.remove("GTEST_SHARD_INDEX");
  // The records of this program's own home, which the user nobody cannot reach.
  environment.remove(SetwellTestSeams::kRecordsParent);
  QProcess child;
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  const bool asNobody = ::geteuid() == 0;
  child.setChildProcessModifier([asNobody] {
    EndWithTests();
    if (asNobody && (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
                     ::setresuid(kNobody, kNobody, kNobody) != 0)) {
      ::_exit(kCannotBecomeNobody);
    }
  });
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=PrivateHomePart.*"});
  HomeRun run;
  const std::regex said("its home: ([^\n]+)\n");
  std::smatch home;
  const int limit = TestChild::ChildLimitMs();
  const bool told = QTest::qWaitFor(
      [&] {
        run.output += child.readAll().toStdString();
        return std::regex_search(run.output, home, said) || child.state() == QProcess::NotRunning;
      },
      limit);
  if (told && !home.empty()) {
    run.home = home[1];
    if (waitsForTheirs) {
      fs::create_directory(fs::path(run.home) / "theirs.being-made");
      std::ofstream(fs::path(run.home) / "theirs.being-made" / "file") << "root's\n";
      fs::rename(fs::path(run.home) / "theirs.being-made", fs::path(run.home) / "theirs");
    }
  }
  run.finished = child.waitForFinished(limit);
  if (!run.finished) child.kill();
  child.waitForFinished();
  run.output += child.readAll().toStdString();
  if (child.error() == QProcess::FailedToStart) run.notStarted = child.errorString().toStdString();
  run.crashed = child.exitStatus() == QProcess::CrashExit;
  run.exitCode = child.exitCode();
  return run;
}

}  // namespace PrivateHomeTest

// Leaves its home's folders closed as a test may: read-only, closed even to
// their owner, one inside another; and a link to a read-only folder
// outside. Acts only in the child that RunThePart starts.
TEST(PrivateHomePart, LeavesItsFoldersClosed) {
  namespace fs = std::filesystem;
  using namespace PrivateHomeTest;
  const char* outside = std::getenv(kOutside);
  if (!outside) return;
  const fs::path home = std::getenv("HOME");
  fs::create_directories(home / "read-only/closed");
  std::ofstream(home / "read-only/file") << "a\n";
  std::ofstream(home / "read-only/closed/file") << "b\n";
  fs::create_directory_symlink(outside, home / "read-only/link");
  fs::permissions(home / "read-only/closed", fs::perms::none);
  fs::permissions(home / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
  std::printf("its home: %s\n", home.c_str());
  std::fflush(stdout);
  if (!std::getenv(kWaitsForTheirs)) return;
  ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(home / "theirs/file"); }, TestChild::ChildLimitMs()))
      << "no folder of another user's was put into the home";
}

TEST(PrivateHome, IsRemovedWhateverModesItsTestsLeftAndWhatCannotBeIsNamed) {
  namespace fs = std::filesystem;
  using namespace PrivateHomeTest;
  const bool root = ::geteuid() == 0;
  const ChildsFolder folder;
  const fs::path outside = folder.Outside();
  struct Case {
    const char* what;
    bool waitsForTheirs;  // a folder of root's put into the home
  };
  std::string skipped;
  for (const Case& c : {Case{"its folders left closed", false}, Case{"and a folder of another user's", true}}) {
    SCOPED_TRACE(c.what);
    if (c.waitsForTheirs && !root) {
      skipped = "no folder of another user's can be put into the home of a child that is not root's";
      continue;
    }
    const HomeRun run = RunThePart(folder.Temporary(), outside, c.waitsForTheirs);
    if (run.exitCode == kCannotBecomeNobody && !run.crashed && run.output.empty()) {
      skipped = "no child process could become the user nobody, which an ordinary run needs";
      break;
    }
    if (!run.notStarted.empty()) {
      skipped = "the user nobody cannot start this test program (" + run.notStarted + ")";
      break;
    }
    ASSERT_TRUE(run.finished) << run.output;
    ASSERT_FALSE(run.home.empty()) << "the part did not say its home\n" << run.output;
    EXPECT_FALSE(run.crashed) << run.output;
    EXPECT_EQ(ModeOf(outside), 0500u) << "a link in the home was followed";
    EXPECT_TRUE(fs::exists(outside / "kept")) << "a link in the home was followed";
    if (!c.waitsForTheirs) {
      EXPECT_EQ(run.exitCode, 0) << run.output;
      EXPECT_FALSE(fs::exists(fs::symlink_status(run.home))) << "its home is left: " << run.home << "\n" << run.output;
      continue;
    }
    EXPECT_EQ(run.exitCode, 1) << "a run that leaves what it cannot remove fails\n" << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("What the test program left in its private home could not all be "
                                                 "removed:\n    " + run.home + "/theirs/file: Permission denied\n"));
    EXPECT_EQ(Listing(run.home), std::vector<std::string>{"theirs"}) << "all but the other user's folder goes";
  }
  if (!skipped.empty()) GTEST_SKIP() << skipped;
}

namespace PrivateHomeTest {

// A home as the test main makes one, in this program's temporary folder,
// with a folder in it that holds a few files.
fs::path MakeHomeWithAFolder() {
  std::string pattern = (fs::temp_directory_path() / "tolv-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return {};
  fs::create_directory(fs::path(pattern) / "folder");
  for (int i = 0; i < 20; ++i) std::ofstream(fs::path(pattern) / "folder" / ("file-" + std::to_string(i))) << i;
  return pattern;
}

}  // namespace PrivateHomeTest

// A folder of the home swapped for a link to a folder outside while the
// reaper's walk goes (a program of the run that renames its folders as the
// run ends) has nothing behind the link removed: the walk lists each folder
// through the descriptor it opened it by, never following a link, and
// removes a link as itself. The swap races the walk, round after round, as
// a program of the run would.
TEST(PrivateHome, AFolderSwappedForALinkDuringTheWalkKeepsWhatTheLinkLeadsTo) {
  namespace fs = std::filesystem;
  using namespace PrivateHomeTest;
  constexpr int kRounds = 1000;
  constexpr int kOutsideFiles = 50;
  const fs::path outside = fs::temp_directory_path() / "outside";
  fs::create_directory(outside);
  const auto put = [&] {
    for (int i = 0; i < kOutsideFiles; ++i) std::ofstream(outside / ("file-" + std::to_string(i))) << i;
  };
  put();
  for (int round = 1; round <= kRounds; ++round) {
    const fs::path home = MakeHomeWithAFolder();
    ASSERT_FALSE(home.empty());
    const fs::path folder = home / "folder", moved = home / "folder.moved";
    std::atomic<bool> walked{false};
    std::thread swapper([&] {
      while (!walked) {
        ::rename(folder.c_str(), moved.c_str());
        ::symlink(outside.c_str(), folder.c_str());
        ::unlink(folder.c_str());
        ::rename(moved.c_str(), folder.c_str());
      }
    });
    StaleFiles::RemoveHome(home);
    walked = true;
    swapper.join();
    std::error_code ignored;
    fs::remove_all(home, ignored);
    const auto kept = static_cast<int>(Listing(outside).size());
    ASSERT_EQ(kept, kOutsideFiles) << "round " << round << ": the walk removed " << kOutsideFiles - kept
                                   << " files outside the home, behind a link swapped in for its folder";
  }
  fs::remove_all(outside);
}

// The reaper removes a home only where it is one of the test main's, however
// its run's progress names it: a folder (no link) of this user's, named as
// a home, in the temporary folder. Anything else stays whole, named with
// why.
TEST(PrivateHome, OnlyAHomeOfTheTestMainsIsRemoved) {
  namespace fs = std::filesystem;
  using namespace PrivateHomeTest;
  const fs::path temporary = fs::temp_directory_path();
  const fs::path kept = temporary / "kept";
  fs::create_directories(kept);
  std::ofstream(kept / "file") << "kept\n";
  const std::string notRemoved = ": not removed, as it is no private home of the tests': ";
  struct Case {
    const char* what;
    fs::path path;
    std::string why;
  };
  std::vector<Case> cases = {
      {"a folder below the temporary folder", temporary / "below" / "tolv-test-Abc123",
       "it does not lie in the temporary folder " + temporary.string()},
      {"a folder of another name", temporary / "tolv-test-Abc1234",
       "it is not named as a home (tolv-test- and six letters or digits)"},
      {"a link at a home's name", temporary / "tolv-test-Link12", "it is a link, or a file"},
  };
  if (::geteuid() == 0) {
    cases.push_back({"another user's folder", temporary / "tolv-test-Theirs",
                     "it belongs to the user of id " + std::to_string(kNobody)});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what) == "a link at a home's name") {
      fs::create_directory_symlink(kept, c.path);
    } else {
      fs::create_directories(c.path);
      std::ofstream(c.path / "file") << "kept\n";
      if (std::string(c.what) == "another user's folder") {
        ASSERT_EQ(::chown(c.path.c_str(), kNobody, kNobody), 0);
      }
    }
    EXPECT_EQ(StaleFiles::RemoveHome(c.path.string()), std::vector<std::string>{c.path.string() + notRemoved + c.why});
    EXPECT_TRUE(fs::exists(c.path / "file")) << c.path;
    EXPECT_TRUE(fs::exists(kept / "file"));
    if (!fs::is_symlink(c.path)) fs::remove(c.path / "file");
    fs::remove(c.path);
  }
  // And a folder of a test's in the shared temporary folder, so named there.
  for (const char* shared : {"/tmp/below/tolv-shared-Abc123", "/tmp/tolv-Abc123", "/tmp/shared-Abc123"}) {
    EXPECT_EQ(StaleFiles::RemoveSharedFolder(shared).size(), 1u) << shared << " is taken for a test's folder";
  }
  const fs::path home = MakeHomeWithAFolder();
  EXPECT_EQ(StaleFiles::RemoveHome(home.string()), std::vector<std::string>{}) << "a home of the test main's goes";
  EXPECT_FALSE(fs::exists(fs::symlink_status(home))) << home;
  fs::remove_all(temporary / "below");
  fs::remove_all(kept);
}
