#include "tests/common/StaleFiles.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace StaleFiles {

namespace {

namespace fs = std::filesystem;

// Removes what lies at the path, a folder with its entries first; adds what
// it could not remove to `left` (a folder once, where its own entries were
// all removed). Whether the path is gone.
bool RemoveTree(const fs::path& path, std::vector<std::string>& left) {
  std::error_code error;
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
    // A test may have left it read-only, or closed to its owner. Should a
    // link have taken its place since, the link is not followed.
    ::fchmodat(AT_FDCWD, path.c_str(), (status.st_mode & 07777) | S_IRWXU, AT_SYMLINK_NOFOLLOW);
    std::vector<fs::path> entries;
    for (fs::directory_iterator entry(path, error), end; !error && entry != end; entry.increment(error)) {
      entries.push_back(entry->path());
    }
    if (error) {
      left.push_back(path.string() + ": " + error.message());
      return false;
    }
    bool emptied = true;
    for (const fs::path& entry : entries) emptied = RemoveTree(entry, left) && emptied;
    if (!emptied) return false;
  }
  if (fs::remove(path, error) || !error) return true;
  left.push_back(path.string() + ": " + error.message());
  return false;
}

}  // namespace

std::vector<std::string> RemoveHome(const std::string& folder) {
  std::vector<std::string> left;
  RemoveTree(folder, left);
  return left;
}

}  // namespace StaleFiles
