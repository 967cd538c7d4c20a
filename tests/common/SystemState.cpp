#include "tests/common/SystemState.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <thread>

#include "tests/common/StaleFiles.h"
#include "tests/common/TestReaper.h"

namespace SystemState {

namespace {

namespace fs = std::filesystem;

// How long a freezer group whose processes have ended may go on listing
// them: the kernel lets a process go from its group as it ends, a moment.
constexpr std::chrono::seconds kGroupEmptying(5);

bool Write(const std::string& path, const std::string& text) {
  const int file = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (file < 0) return false;
  const bool written = ::write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(file);
  return written;
}

// The processes a group holds (its cgroup.procs, a file of the kernel's
// that tells no size: read to its end, capped).
std::vector<std::string> ProcessesIn(const std::string& group) {
  std::vector<std::string> pids;
  const int file = ::open((group + "/cgroup.procs").c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return pids;
  std::string text;
  char block[4096];
  for (ssize_t n; text.size() < 1 << 20 && (n = ::read(file, block, sizeof block)) > 0;) text.append(block, n);
  ::close(file);
  for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
    end = std::min(text.find('\n', at), text.size());
    if (end > at) pids.push_back(text.substr(at, end - at));
  }
  return pids;
}

// Whether the run noted its own group, the one freezer group of its tests'
// process.
bool NotedItsGroup(const TestProgress::Record& run, pid_t tests) {
  return std::find(run.freezerGroups.begin(), run.freezerGroups.end(), FreezerGroupOf(tests)) !=
         run.freezerGroups.end();
}

// Removes the thawed group once the processes it holds have gone: those the
// run started have ended by now, and what stands in it still (a process a
// test froze that the run did not start) goes back to the group above.
void RemoveGroup(const std::string& group, std::vector<std::string>& left) {
  const std::string above = fs::path(group).parent_path().string() + "/cgroup.procs";
  const auto until = std::chrono::steady_clock::now() + kGroupEmptying;
  for (;;) {
    if (::rmdir(group.c_str()) == 0 || errno == ENOENT) return;
    if (errno != EBUSY) {
      const int error = errno;
      left.push_back(group + ": " + std::strerror(error));
      return;
    }
    const std::vector<std::string> standing = ProcessesIn(group);
    for (const std::string& pid : standing) Write(above, pid);
    if (std::chrono::steady_clock::now() >= until) {
      std::string pids;
      for (const std::string& pid : standing) pids += " " + pid;
      left.push_back(group + ": it still holds processes" + (pids.empty() ? std::string(" that are ending") : pids));
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Whether the path lies inside one of the run's private homes.
bool InAHome(const fs::path& path, const std::vector<std::string>& homes) {
  for (const std::string& home : homes) {
    const fs::path folder = fs::path(home).lexically_normal();
    if (!StaleFiles::WhyNoHome(home).empty()) continue;
    const auto [inHome, inPath] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    if (inHome == folder.end() && inPath != path.end()) return true;
  }
  return false;
}

// Unmounts what is mounted on the folder, which lies in a home of the run's
// and is reached through no link (as the test mounted it).
void Unmount(const std::string& mount, const std::vector<std::string>& homes, std::vector<std::string>& left) {
  const fs::path folder = fs::path(mount).lexically_normal();
  std::error_code error;
  const fs::path real = fs::canonical(folder, error);
  if (error == std::errc::no_such_file_or_directory) return;
  if (error || real != folder || !InAHome(folder, homes)) {
    left.push_back(mount + ": not unmounted, as it is reached in no home of the run's without a link");
    return;
  }
  struct stat self {}, parent {};
  if (::stat(folder.c_str(), &self) != 0 || ::stat(folder.parent_path().c_str(), &parent) != 0) return;
  if (self.st_dev == parent.st_dev) return;  // nothing mounted there now
  if (::umount2(folder.c_str(), MNT_DETACH | UMOUNT_NOFOLLOW) != 0) left.push_back(mount + ": " + std::strerror(errno));
}

}  // namespace

std::string FreezerGroupOf(pid_t tests) { return "/sys/fs/cgroup/freezer/tolv-test-" + std::to_string(tests); }

void NoteFreezerGroup(const std::string& group) { TestProgress::NoteFreezerGroup(TestReaper::ProgressFile(), group); }

void NoteMount(const std::string& folder) { TestProgress::NoteMount(TestReaper::ProgressFile(), folder); }

std::string MakeSharedFolder(const std::string& name) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device random;
  std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
  for (int tries = 0; tries < 100; ++tries) {
    std::string folder = std::string(StaleFiles::kSharedTemporary) + "/tolv-" + name + "-";
    for (int i = 0; i < 6; ++i) folder += kLetters[letter(random)];
    TestProgress::NoteSharedFolder(TestReaper::ProgressFile(), folder);
    if (::mkdir(folder.c_str(), 0700) == 0) return folder;
    const int error = errno;
    // Another's folder of that name is never the run's to remove.
    TestProgress::NoteNotMade(TestReaper::ProgressFile(), folder);
    if (error != EEXIST) return "";
  }
  return "";
}

void Thaw(const TestProgress::Record& run, pid_t tests) {
  if (NotedItsGroup(run, tests)) Write(FreezerGroupOf(tests) + "/freezer.state", "THAWED");
}

std::vector<std::string> Undo(const TestProgress::Record& run, pid_t tests) {
  std::vector<std::string> left;
  for (const std::string& mount : run.mounts) Unmount(mount, run.homes, left);
  for (const std::string& folder : run.sharedFolders) {
    for (const std::string& notRemoved : StaleFiles::RemoveSharedFolder(folder)) left.push_back(notRemoved);
  }
  const std::string own = FreezerGroupOf(tests);
  for (const std::string& group : run.freezerGroups) {
    const std::string line = group + ": not removed, as it is no freezer group of this run's tests' process";
    if (group != own && std::find(left.begin(), left.end(), line) == left.end()) left.push_back(line);
  }
  if (!NotedItsGroup(run, tests)) return left;
  Write(own + "/freezer.state", "THAWED");
  RemoveGroup(own, left);
  return left;
}

}  // namespace SystemState
