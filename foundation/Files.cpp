#include "foundation/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <string_view>
#include <system_error>
#include <vector>

#include "foundation/FolderItem.h"
#include "foundation/Messages.h"
#include "foundation/GlobalsVy.h"
#include "foundation/Paths.h"
#include "foundation/Utf8.h"
#include "foundation/ViewConst.h"
#include "platform/AtomicFile.h"

namespace fs = std::filesystem;

namespace ViewConst {
namespace {

constexpr std::int64_t kFreeText = 999;
constexpr std::int64_t kVolumeNotFound = 34;
constexpr std::int64_t kFileAlreadyExists = 36;

void ShowPathError(std::int64_t messageId, const std::string& path) {
  GlobalsVy::gConflictType = kFreeText;
  GlobalsVy::gErrorString = GlobalsVy::MyGetString(messageId) + path;
  GlobalsVy::PoseConflictDialog();
}

fs::file_type TypeWithoutFollowing(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type();
}

bool IsFolder(const fs::path& path) { return TypeWithoutFollowing(path) == fs::file_type::directory; }

// Copies a symbolic link as a link, replacing what stands at the target.
bool CopySymlink(const fs::path& link, const fs::path& target) {
  std::error_code ec;
  const fs::path pointsTo = fs::read_symlink(link, ec);
  if (ec) return false;
  fs::remove(target, ec);
  fs::create_symlink(pointsTo, target, ec);
  return !ec;
}

bool WriteAtomically(const fs::path& target, std::string_view bytes, bool privateFile = false,
                     AtomicFlush flush = AtomicFlush::kToDisk) {
  std::string error;
  return AtomicWriteFile(target.string(), bytes, error, privateFile, flush);
}

// The permission bits a copy carries: the source's, but no set-ID or sticky
// bit and no write right for the world.
mode_t CopiedMode(mode_t source) { return source & 0775; }

// Copies a regular file over the destination atomically, with its permission
// bits. The source is opened as itself (never through a link, never waiting
// on a FIFO) and streamed, so that memory does not grow with its size.
bool CopyFileContent(const fs::path& source, const fs::path& destination) {
  std::error_code ec;
  if (IsFolder(destination)) fs::remove(destination, ec);  // an empty folder gives way
  const int fd = ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  std::string error;
  const bool copied = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                      AtomicCopyFromFile(destination.string(), fd, CopiedMode(info.st_mode), error);
  ::close(fd);
  return copied;
}

// Reads from the file until buffer is full; false when the file ends first
// or cannot be read.
bool FillFromFile(int fd, std::string& buffer) {
  std::size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t n = ::read(fd, buffer.data() + done, buffer.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Why a file could not be opened for reading, from open()'s error.
std::string ReadOpenFailure(int error, bool followLink) {
  switch (error) {
    case ENOENT: return "it does not exist";
    case ELOOP: return followLink ? "its links lead round in a circle" : "it is a link";
    case EACCES: return "reading it is not permitted";
    default: return "it could not be opened";
  }
}

// A size in whole MB, KB or bytes, whichever it reaches.
std::string ByteSizeText(std::uintmax_t bytes) {
  constexpr std::uintmax_t kKB = 1024, kMB = 1024 * 1024;
  if (bytes >= kMB) return std::to_string(bytes / kMB) + " MB";
  if (bytes >= kKB) return std::to_string(bytes / kKB) + " KB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

void DeleteFile(const std::string& path) {
  const auto item = GlobalsVy::MyGetFolderItem(path);
  if (!item || !item->Exists()) return;
  std::error_code ignored;
  fs::remove(item->Path(), ignored);
}

bool RenameFile(const std::string& oldPath, const std::string& newPath) {
  if (Utf8::EqualsIgnoreCase(oldPath, newPath)) return false;
  const auto from = GlobalsVy::MyGetFolderItem(oldPath);
  const auto to = GlobalsVy::MyGetFolderItem(newPath);
  if (!from || !from->Exists() || !to) return false;
  // rename() replaces a file in one step; only what it cannot replace (a
  // folder, or a file in the way of a folder) is deleted first.
  if (IsFolder(to->Path()) || IsFolder(from->Path())) DeleteFile(newPath);
  std::error_code ec;
  fs::rename(from->Path(), to->Path(), ec);
  if (ec == std::errc::cross_device_link && !IsFolder(from->Path())) {
    if (!CopyFileContent(from->Path(), to->Path())) return false;
    fs::remove(from->Path(), ec);
    return true;
  }
  return !ec;
}

void ForceDirectories(const std::string& path, bool showErrors) {
  DebugConsole("FD0");
  std::string chain = path;
  DropTrailingPathSeparator(chain);
  DebugConsole("FD1");
  if (chain.empty() || DirectoryExists(chain)) return;
  DebugConsole("FD2");
  DebugConsole("FD3");
  GlobalsVy::gConflictType = 0;
  bool stopped = false;
  std::string level;
  for (std::int64_t n = 2; !stopped; ++n) {
    DebugConsole("FD4");
    level = DirectoryPathExtract(chain, n);
    DebugConsole("FD4.1");
    if (level.empty()) break;
    DebugConsole("FD4.2");
    const auto item = GlobalsVy::MyGetFolderItem(level);
    DebugConsole("FD4.3");
    if (!item) break;  // a relative path names no location: nothing to make
    if (item->Exists()) {
      DebugConsole("FD5");
      if (!item->Directory()) {
        stopped = true;
        if (showErrors) ShowPathError(kFileAlreadyExists, level);
      }
    } else {
      DebugConsole("FD6");
      std::error_code ignored;
      fs::create_directory(item->Path(), ignored);
      if (!item->Directory()) {
        stopped = true;
        if (showErrors) ShowPathError(kVolumeNotFound, level);
      }
    }
  }
  DebugConsole("FD7");
}

bool CopyFile(const std::string& source, const std::string& destination) {
  const auto from = GlobalsVy::MyGetFolderItem(source);
  const auto to = GlobalsVy::MyGetFolderItem(destination);
  if (!from || !to) return false;
  // The item at the source itself is copied, never what a link there points to.
  switch (TypeWithoutFollowing(from->Path())) {
    case fs::file_type::symlink:
      return CopySymlink(from->Path(), to->Path());
    case fs::file_type::directory:
      DeleteFile(destination);
      return CopyFolder(source, destination);
    case fs::file_type::regular:
      return CopyFileContent(from->Path(), to->Path());
    default:  // nothing, or a FIFO, device or socket: no bytes to copy
      return false;
  }
}

bool CopyFolder(const std::string& source, const std::string& destination) {
  const auto from = GlobalsVy::MyGetFolderItem(source);
  const auto to = GlobalsVy::MyGetFolderItem(destination);
  if (!from || !to) return false;
  std::error_code ec;
  const bool made = !to->Exists() && fs::create_directory(to->Path(), ec);
  if (!to->Exists()) return false;
  if (!IsFolder(from->Path())) return true;

  std::vector<fs::directory_entry> entries;
  for (fs::directory_iterator it(from->Path(), ec), end; !ec && it != end; it.increment(ec)) {
    entries.push_back(*it);
  }
  if (ec) return false;
  const std::string base = MyAbsolutePath(to);
  bool result = true;
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    const fs::path target = base + entry->path().filename().string();
    switch (entry->symlink_status(ec).type()) {
      case fs::file_type::symlink:
        result = CopySymlink(entry->path(), target) && result;
        break;
      case fs::file_type::directory:
        result = CopyFolder(entry->path().string(), target.string()) && result;
        break;
      case fs::file_type::regular:
        result = CopyFileContent(entry->path(), target) && result;
        break;
      default:
        result = false;
    }
  }
  // A folder made here takes its source's bits once it is filled, so that a
  // folder without write rights can still be filled.
  struct stat info {};
  if (made && ::lstat(from->Path().c_str(), &info) == 0) {
    fs::permissions(to->Path(), static_cast<fs::perms>(CopiedMode(info.st_mode)),
                    fs::perm_options::replace | fs::perm_options::nofollow, ec);
  }
  return result;
}

void AllUsersFullAccess(const std::string& path) {
  const auto item = GlobalsVy::MyGetFolderItem(path);
  if (!item || !item->Exists()) return;
  using fs::perms;
  std::error_code ignored;
  fs::permissions(item->Path(),
                  perms::owner_all | perms::group_all | perms::others_read | perms::others_exec,
                  fs::perm_options::add | fs::perm_options::nofollow, ignored);
}

bool ReadRegularFile(const std::string& path, const RegularFileRules& rules, std::string& bytes, std::string& why) {
  const int noFollow = rules.followLink ? 0 : O_NOFOLLOW;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | noFollow);
  if (fd < 0) {
    why = ReadOpenFailure(errno, rules.followLink);
    return false;
  }
  struct stat info {};
  std::string problem, content;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    problem = "it is not a regular file";
  } else if (info.st_size == 0 && !rules.emptyAllowed) {
    problem = kEmptyFileWhy;
  } else if (static_cast<std::uintmax_t>(info.st_size) > rules.maxBytes) {
    problem = "it is larger than " + ByteSizeText(rules.maxBytes);
  } else {
    content.resize(static_cast<std::size_t>(info.st_size));
    // A file that shrank while it was read is as good as cut short.
    if (!FillFromFile(fd, content)) problem = "it could not be read whole";
  }
  ::close(fd);
  if (!problem.empty()) {
    why = problem;
    return false;
  }
  bytes = std::move(content);
  return true;
}

bool ReadRegularFile(const std::string& path, std::uintmax_t maxBytes, std::string& bytes, std::string& why) {
  return ReadRegularFile(path, RegularFileRules{.maxBytes = maxBytes}, bytes, why);
}

std::string UnreadFileText(const std::string& path, const std::string& why) {
  return "\"" + path + "\" could not be read: " + why + ".";
}

bool FileHolds(const std::string& path, std::string_view bytes) {
  // The file itself, not a link, and without waiting on a pipe; a file of
  // another size is not read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool holds = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
               static_cast<std::uintmax_t>(info.st_size) == bytes.size();
  if (holds) {
    std::string held(bytes.size(), '\0');
    holds = FillFromFile(fd, held) && held == bytes;
  }
  ::close(fd);
  return holds;
}

bool DataFileWrite(const std::string& path, const std::string& data, AtomicFlush flush) {
  if (!DirectoryExists(ExtractFilePath(path))) return false;
  const auto item = GlobalsVy::MyGetFolderItem(path);
  return item && WriteAtomically(item->Path(), data, true, flush);
}

}  // namespace ViewConst
