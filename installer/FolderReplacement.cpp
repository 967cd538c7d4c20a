#include "installer/FolderReplacement.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "installer/InstallerFiles.h"

namespace ViewConst {
namespace {

constexpr const char* kSetAsideSuffix = ".setwell-earlier";
constexpr const char* kExpansionSuffix = ".setwell-new";

bool IsAbsent(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

// A folder itself (no link to one) that belongs to this user: only such a
// thing at a hidden name can be a leftover of this installer.
bool IsOwnRealFolder(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

// Renames without replacing what stands at the destination; the error code,
// or 0. A file system that lacks the flag gets a test, then a plain rename.
int MoveWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL) return errno;
  if (!IsAbsent(to)) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

FolderReplacement::FolderReplacement(const std::string& target) : fTarget(target) {
  const std::filesystem::path path(target);
  fName = path.filename().string();
  const std::string hidden = (path.parent_path() / ("." + fName)).string();
  fSetAside = hidden + kSetAsideSuffix;
  fExpansion = hidden + kExpansionSuffix;
}

void FolderReplacement::RecoverInterrupted() const {
  if (IsOwnRealFolder(fExpansion)) DeleteFolderOrApp(fExpansion);
  if (!IsOwnRealFolder(fSetAside)) return;
  if (IsAbsent(fTarget) && MoveWithoutReplacing(fSetAside, fTarget) == 0) return;
  DeleteFolderOrApp(fSetAside);
}

bool FolderReplacement::SetAside() {
  fSetAsideDone = MoveWithoutReplacing(fTarget, fSetAside) == 0;
  return fSetAsideDone;
}

bool FolderReplacement::BeginExpansion(std::string& reason) {
  if (::mkdir(fExpansion.c_str(), 0700) != 0) {
    reason = "The folder " + fExpansion + " cannot be made: " + std::strerror(errno) + ".";
    return false;
  }
  fExpansionMade = true;
  return true;
}

bool FolderReplacement::PutInPlace(std::string& reason) {
  if (const int code = MoveWithoutReplacing(fExpansion + "/" + fName, fTarget); code != 0) {
    reason = "The new folder cannot be put at " + fTarget + ": " + std::strerror(code) + ".";
    return false;
  }
  fPlaced = true;
  fExpansionMade = ::rmdir(fExpansion.c_str()) != 0;
  return true;
}

void FolderReplacement::Commit() {
  if (fSetAsideDone) DeleteFolderOrApp(fSetAside);
  fSetAsideDone = false;
}

std::string FolderReplacement::Undo() {
  // The new folder leaves the target's place in one step, under the hidden
  // name that a later run removes should this one end before it has.
  if (fPlaced) {
    if (MoveWithoutReplacing(fTarget, fExpansion) == 0) {
      fExpansionMade = true;
    } else {
      DeleteFolderOrApp(fTarget);
    }
  }
  if (fExpansionMade) DeleteFolderOrApp(fExpansion);
  fPlaced = fExpansionMade = false;
  if (!fSetAsideDone) return {};
  fSetAsideDone = false;
  if (const int code = MoveWithoutReplacing(fSetAside, fTarget); code != 0) {
    return "The earlier folder could not be put back (" + std::string(std::strerror(code)) + "); it is kept at " +
           fSetAside + ".";
  }
  return {};
}

}  // namespace ViewConst
