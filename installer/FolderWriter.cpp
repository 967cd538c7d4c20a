/*
 * Creates folders, links and files below one root through descriptors, so that a path is walked
 * level by level and never handed to the system whole. Folder finds or makes the parent of an item
 * and keeps it open for the next one; the item is then created relative to that descriptor. A file
 * goes through BeginFile, WriteFile and FinishFile, with no other item in between, because it
 * borrows the held folder. FinishFolders comes last, since adding items would change the folder
 * times again.
 */
#include "installer/FolderWriter.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace ViewConst {
namespace {

// A level opened only to reach what lies below it.
constexpr int kLevelFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// O_EXCL fails with EEXIST for whatever holds the name, even a dangling link, so an existing file
// is never opened and overwritten.
constexpr int kNewFileFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

std::string WriteFailure(int error) { return std::string("cannot be written: ") + std::strerror(error); }

std::string JoinedLevels(const FolderWriter::Path& path, std::size_t levels) {
  std::string joined;
  for (std::size_t level = 0; level < levels; ++level) {
    if (level > 0) joined += '/';
    joined += path[level];
  }
  return joined;
}

// Removes what stands at the name: anything but a folder, or an empty folder.
bool RemoveInTheWay(int folder, const char* name) {
  // Unlinking a folder gives EISDIR, and only then is it tried as an empty folder. On failure
  // errno is left for the caller to report.
  return ::unlinkat(folder, name, 0) == 0 || (errno == EISDIR && ::unlinkat(folder, name, AT_REMOVEDIR) == 0);
}

std::string SetModeAndTime(int fd, mode_t mode, const std::optional<timespec>& modified) {
  if (::fchmod(fd, mode) != 0) return WriteFailure(errno);
  if (modified) {
    // The first entry is the access time, which is left as it is; the second is the modification
    // time.
    const timespec times[2] = {{0, UTIME_OMIT}, *modified};
    if (::futimens(fd, times) != 0) return WriteFailure(errno);
  }
  return {};
}

}  // namespace

FolderWriter::FolderWriter(const std::string& folder) : fRoot(::open(folder.c_str(), kLevelFlags)) {}

FolderWriter::~FolderWriter() {
  // This must precede Release: the file is unlinked relative to fFileFolder, which is the held
  // folder or the root and would otherwise be closed.
  if (fFile >= 0) AbandonFile();
  Release();
  if (fRoot >= 0) ::close(fRoot);
}

void FolderWriter::Release() {
  if (fHeld >= 0) ::close(fHeld);
  fHeld = -1;
  fHeldPath.clear();
}

// The folder of the path's first levels, reached from the folder held when
// it lies on the way, else from the root.
int FolderWriter::Folder(const Path& path, std::size_t levels, bool make, std::string& why) {
  // With "a/b" held, reaching "a/b/c" opens only "c", while reaching "a" or "a/x" starts again at
  // the root. The size test comes first so that the comparison stays within the path.
  const bool onTheWay = fHeldPath.size() <= levels && std::equal(fHeldPath.begin(), fHeldPath.end(), path.begin());
  if (!onTheWay) Release();
  for (std::size_t level = fHeldPath.size(); level < levels; ++level) {
    const int fd = OpenLevel(Current(), path, level, make, why);
    if (fd < 0) {
      Release();
      return -1;
    }
    // The level above can be closed only now, because the new one was opened relative to it.
    if (fHeld >= 0) ::close(fHeld);
    fHeld = fd;
    fHeldPath.emplace_back(path[level]);
  }
  return Current();
}

// Opens one level below the folder above, never through a link. With make, a
// missing folder is made and anything else in its place but a link replaced.
int FolderWriter::OpenLevel(int above, const Path& path, std::size_t level, bool make, std::string& why) const {
  const std::string name(path[level]);
  // Three attempts cover the longest ordinary case: a file in the way is unlinked, the folder is
  // made, and the third attempt opens it. If the name keeps changing beyond that, the caller gets
  // EAGAIN.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int fd = ::openat(above, name.c_str(), kLevelFlags);
    if (fd >= 0) return fd;
    const int error = errno;
    if (error == ENOENT && make) {
      // EEXIST means that something appeared since the open; the next attempt examines it like
      // anything else found there.
      if (::mkdirat(above, name.c_str(), 0755) == 0 || errno == EEXIST) continue;
      why = WriteFailure(errno);
      return -1;
    }
    // A link and a plain file can give the same error here, so the entry itself is examined: a
    // link refuses the item, anything else may be replaced.
    if (error == ENOTDIR || error == ELOOP) {
      struct stat st {};
      if (::fstatat(above, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
        why = "would be written through the link \"" + JoinedLevels(path, level + 1) + "\"";
        return -1;
      }
      if (make && ::unlinkat(above, name.c_str(), 0) == 0) continue;
    }
    why = WriteFailure(error);
    return -1;
  }
  why = WriteFailure(EAGAIN);
  return -1;
}

std::string FolderWriter::MakeFolder(const Path& path, mode_t mode, std::optional<timespec> modified) {
  std::string why;
  if (Folder(path, path.size(), true, why) < 0) return why;
  // The wanted mode is only recorded: a read-only folder, for example, could not take the items
  // still to come.
  fFolders.push_back({std::vector<std::string>(path.begin(), path.end()), mode, modified});
  return {};
}

std::string FolderWriter::MakeLink(const Path& path, const std::string& target) {
  std::string why;
  // The path needs at least one component, the last being the link's own name.
  const int folder = Folder(path, path.size() - 1, true, why);
  if (folder < 0) return why;
  const std::string name(path.back());
  if (::symlinkat(target.c_str(), folder, name.c_str()) == 0) return {};
  // The old entry is removed only after the name proved taken. A folder with contents stays, and
  // the item fails.
  if (errno != EEXIST || !RemoveInTheWay(folder, name.c_str()) ||
      ::symlinkat(target.c_str(), folder, name.c_str()) != 0) {
    return WriteFailure(errno);
  }
  return {};
}

std::string FolderWriter::BeginFile(const Path& path) {
  std::string why;
  // This descriptor is borrowed and never closed through fFileFolder; a call that moves the held
  // folder would invalidate it while the file is open.
  fFileFolder = Folder(path, path.size() - 1, true, why);
  if (fFileFolder < 0) return why;
  fFileName = std::string(path.back());
  fTemporaryName.clear();
  // A free name is used directly. Mode 0600 keeps the unfinished file private until FinishFile
  // sets the wanted mode.
  fFile = ::openat(fFileFolder, fFileName.c_str(), kNewFileFlags, 0600);
  while (fFile < 0 && errno == EEXIST) {
    // The counter grows with each try, so a leftover holding one temporary name only moves the
    // loop on to the next.
    fTemporaryName = ".tolv-expanding-" + std::to_string(::getpid()) + "-" + std::to_string(fTemporaries++);
    fFile = ::openat(fFileFolder, fTemporaryName.c_str(), kNewFileFlags, 0600);
  }
  return fFile < 0 ? WriteFailure(errno) : std::string();
}

std::string FolderWriter::WriteFile(const void* bytes, std::size_t size, std::int64_t offset) {
  const char* next = static_cast<const char*>(bytes);
  while (size > 0) {
    // The offset is explicit, so the file position plays no part, and a short write continues
    // after the bytes already taken.
    const ssize_t written = ::pwrite(fFile, next, size, offset);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return WriteFailure(written < 0 ? errno : ENOSPC);
    next += written;
    size -= static_cast<std::size_t>(written);
    offset += written;
  }
  return {};
}

std::string FolderWriter::FinishFile(mode_t mode, std::optional<timespec> modified) {
  std::string why = SetModeAndTime(fFile, mode, modified);
  // The descriptor is forgotten before close reports, so a failing close cannot lead to a second
  // one in AbandonFile. Its error counts, because a write failure may surface only here.
  if (why.empty() && ::close(std::exchange(fFile, -1)) != 0) why = WriteFailure(errno);
  if (why.empty() && !fTemporaryName.empty()) {
    const char* from = fTemporaryName.c_str();
    const char* to = fFileName.c_str();
    // A rename replaces a file or link in one step. It fails over a folder, which is removed if
    // empty before the second try.
    if (::renameat(fFileFolder, from, fFileFolder, to) != 0 &&
        !(RemoveInTheWay(fFileFolder, to) && ::renameat(fFileFolder, from, fFileFolder, to) == 0)) {
      why = WriteFailure(errno);
    }
  }
  if (!why.empty()) AbandonFile();
  return why;
}

void FolderWriter::AbandonFile() {
  if (fFile >= 0) ::close(std::exchange(fFile, -1));
  ::unlinkat(fFileFolder, (fTemporaryName.empty() ? fFileName : fTemporaryName).c_str(), 0);
}

std::string FolderWriter::FinishFolders(std::string& failedPath) {
  // A folder made twice is listed twice, and the later mode and time stand.
  for (const MadeFolder& made : fFolders) {
    const Path path(made.path.begin(), made.path.end());
    std::string why;
    const int above = Folder(path, path.size() - 1, false, why);
    if (above < 0) continue;  // a later item took the place of a folder above
    // Opened for reading rather than with O_PATH, because fchmod and futimens refuse an O_PATH
    // descriptor.
    const int fd = ::openat(above, made.path.back().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
      why = SetModeAndTime(fd, made.mode, made.modified);
      ::close(fd);
    } else if (errno != ENOENT && errno != ENOTDIR && errno != ELOOP) {  // else a later item took its place
      why = WriteFailure(errno);
    }
    if (!why.empty()) {
      failedPath = JoinedLevels(path, path.size());
      return why;
    }
  }
  return {};
}

}  // namespace ViewConst
