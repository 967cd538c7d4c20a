#include "tests/common/StaleFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace StaleFiles {

namespace {

namespace fs = std::filesystem;

// Each folder of the walk holds two descriptors open while its entries go:
// a home deeper than this is no test's.
constexpr int kDeepest = 100;
// A folder is listed again after its entries went, as a program of the run
// may still add to it; one that is not empty after this many rounds is left.
constexpr int kRounds = 8;

// What the walk of one home keeps: its file system, and what could not go.
struct Walk {
  dev_t device = 0;
  std::vector<std::string>& left;

  bool Leave(const std::string& path, const std::string& why) {
    left.push_back(path + ": " + why);
    return false;
  }
  bool Leave(const std::string& path, int error) { return Leave(path, std::strerror(error)); }
};

bool Empty(int folder, const std::string& path, int depth, Walk& walk);

// Removes the entry of the folder open at `parent`, a folder with all it
// holds; whether it went. A folder is opened without following a link, by
// a descriptor that needs no right on it (O_PATH), and opened again where
// a program of the run put something into it meanwhile; what is no folder
// (a file, a link) is removed as itself.
bool Remove(int parent, const char* name, const std::string& path, int depth, Walk& walk) {
  for (int round = 0; round < kRounds; ++round) {
    const int folder = ::openat(parent, name, O_PATH | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 && errno == ENOENT) return true;
    if (folder < 0 && errno != ENOTDIR && errno != ELOOP) return walk.Leave(path, errno);
    if (folder < 0) return ::unlinkat(parent, name, 0) == 0 || errno == ENOENT || walk.Leave(path, errno);
    const bool emptied = Empty(folder, path, depth + 1, walk);
    ::close(folder);
    if (!emptied) return false;
    if (::unlinkat(parent, name, AT_REMOVEDIR) == 0 || errno == ENOENT) return true;
    // Swapped for a link or a file since it was opened: that is removed as
    // itself, and the folder, moved, is found where it went in the home.
    if (errno == ENOTDIR) return ::unlinkat(parent, name, 0) == 0 || errno == ENOENT || walk.Leave(path, errno);
    if (errno != ENOTEMPTY && errno != EEXIST) return walk.Leave(path, errno);
  }
  return walk.Leave(path, "it was still not empty after " + std::to_string(kRounds) + " rounds");
}

// The names a folder holds now, but "." and "..".
std::vector<std::string> Names(DIR* listing) {
  std::vector<std::string> names;
  ::rewinddir(listing);
  while (const dirent* entry = ::readdir(listing)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) names.push_back(entry->d_name);
  }
  return names;
}

// Empties the folder held at `folder` (O_PATH), listed through that
// descriptor alone; whether it is empty. A test may have left it
// read-only, or closed to its owner: its owner is given the rights back
// through the descriptor, never by its path. Another file system mounted
// on it is left as it is.
bool Empty(int folder, const std::string& path, int depth, Walk& walk) {
  struct stat status {};
  if (::fstat(folder, &status) != 0) return walk.Leave(path, errno);
  if (status.st_dev != walk.device) return walk.Leave(path, "another file system is mounted here");
  if (depth > kDeepest) return walk.Leave(path, "it lies deeper than " + std::to_string(kDeepest) + " folders");
  if (status.st_uid == ::geteuid() && (status.st_mode & S_IRWXU) != S_IRWXU) {
    const std::string itself = "/proc/self/fd/" + std::to_string(folder);
    ::chmod(itself.c_str(), (status.st_mode & 07777) | S_IRWXU);
  }
  const int reading = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (reading < 0) return walk.Leave(path, errno);
  DIR* listing = ::fdopendir(reading);
  if (!listing) {
    ::close(reading);
    return walk.Leave(path, errno);
  }
  bool emptied = false;
  for (int round = 0; round < kRounds && !emptied; ++round) {
    const std::vector<std::string> names = Names(listing);
    emptied = names.empty();
    bool removed = true;
    for (const std::string& name : names) removed = Remove(reading, name.c_str(), path + "/" + name, depth, walk) && removed;
    if (!removed) break;
  }
  ::closedir(listing);
  return emptied || walk.Leave(path, "it was still not empty after " + std::to_string(kRounds) + " rounds");
}

// Whether the name ends in six letters or digits, as mkdtemp makes it, after
// the prefix (after some more lowercase words and a '-' where `words`).
bool IsNamed(const std::string& name, std::string_view prefix, bool words) {
  constexpr std::size_t kMade = 6;
  if (name.size() < prefix.size() + kMade || name.compare(0, prefix.size(), prefix) != 0) return false;
  const std::size_t made = name.size() - kMade;
  if (!words && made != prefix.size()) return false;
  if (words && (made < prefix.size() + 2 || name[made - 1] != '-')) return false;
  for (std::size_t at = prefix.size(); at + 1 < made; ++at) {
    if (!std::islower(static_cast<unsigned char>(name[at])) && name[at] != '-') return false;
  }
  for (std::size_t at = made; at < name.size(); ++at) {
    if (!std::isalnum(static_cast<unsigned char>(name[at]))) return false;
  }
  return true;
}

// Removes the folder, whose place and name were checked, with all it holds:
// it is opened as itself, never through a link, by its place's descriptor,
// and must be this user's unless `anyOwner`; `notRemoved` heads why not.
void RemoveWhole(const std::string& folder, const std::string& notRemoved, bool anyOwner, Walk& walk) {
  const fs::path path = fs::path(folder).lexically_normal();
  const int place = ::open(path.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (place < 0) {
    walk.Leave(folder, errno);
    return;
  }
  const std::string name = path.filename().string();
  const int top = ::openat(place, name.c_str(), O_PATH | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC);
  const int opening = errno;
  struct stat status {};
  if (top < 0 && (opening == ENOTDIR || opening == ELOOP)) {
    walk.Leave(folder, notRemoved + "it is a link, or a file");
  } else if (top < 0 && opening != ENOENT) {
    walk.Leave(folder, opening);
  } else if (top >= 0 && ::fstat(top, &status) != 0) {
    walk.Leave(folder, errno);
  } else if (top >= 0 && !anyOwner && status.st_uid != ::geteuid()) {
    walk.Leave(folder, notRemoved + "it belongs to the user of id " + std::to_string(status.st_uid));
  } else if (top >= 0) {
    walk.device = status.st_dev;
    if (Empty(top, folder, 0, walk) && ::unlinkat(place, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
      walk.Leave(folder, errno);
    }
  }
  if (top >= 0) ::close(top);
  ::close(place);
}

// Removes the folder with all it holds where its place and name are right
// (`why` says how they are not): what it could not remove, one "path: why"
// each.
std::vector<std::string> RemoveChecked(const std::string& folder, const std::string& notRemoved,
                                       const std::string& why, bool anyOwner) {
  std::vector<std::string> left;
  Walk walk{0, left};
  if (why.empty()) {
    RemoveWhole(folder, notRemoved, anyOwner, walk);
  } else {
    walk.Leave(folder, notRemoved + why);
  }
  return left;
}

}  // namespace

std::vector<std::string> RemoveHome(const std::string& folder) {
  return RemoveChecked(folder, "not removed, as it is no private home of the tests': ", WhyNoHome(folder), false);
}

std::vector<std::string> RemoveSharedFolder(const std::string& folder) {
  // As root a test hands its folder to another user.
  return RemoveChecked(folder, "not removed, as it is no folder of a test's in the shared temporary folder: ",
                       WhyNoSharedFolder(folder), ::geteuid() == 0);
}

std::string WhyNoHome(const std::string& folder) {
  const fs::path home = fs::path(folder).lexically_normal();
  std::error_code error;
  const fs::path temporary = fs::temp_directory_path(error);
  if (error) return "there is no temporary folder to hold a home (" + error.message() + ")";
  const fs::path place = (temporary / "home").lexically_normal().parent_path();
  if (home.parent_path() != place) return "it does not lie in the temporary folder " + place.string();
  if (!IsNamed(home.filename().string(), "tolv-test-", false)) {
    return "it is not named as a home (tolv-test- and six letters or digits)";
  }
  return "";
}

std::string WhyNoSharedFolder(const std::string& folder) {
  const fs::path path = fs::path(folder).lexically_normal();
  if (path.parent_path() != kSharedTemporary) return "it does not lie in " + std::string(kSharedTemporary);
  if (!IsNamed(path.filename().string(), "tolv-", true)) {
    return "it is not named as a test's folder there (tolv-, a name, - and six letters or digits)";
  }
  return "";
}

}  // namespace StaleFiles
