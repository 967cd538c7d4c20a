#include "platform/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

AtomicWriteFaults gFaults;

std::string SystemError(const std::string& what, const std::string& path, int code) {
  return what + " " + path + ": " + std::strerror(code);
}

constexpr std::size_t kCopyChunk = 1 << 20;
// What is written at the end of an incomplete new file to learn why it is.
constexpr std::size_t kProbeBytes = 64 * 1024;

// Writes into the new file, honouring an injected failure once the bytes
// written in all reach the fault's count.
class FaultyWriter {
 public:
  explicit FaultyWriter(int fd) : fFd(fd) {}

  bool Write(std::string_view bytes) {
    std::size_t limit = bytes.size();
    const bool injected = gFaults.failAfterBytes >= 0 &&
                          static_cast<std::uint64_t>(gFaults.failAfterBytes) < fWritten + bytes.size();
    if (injected) limit = static_cast<std::size_t>(static_cast<std::uint64_t>(gFaults.failAfterBytes) - fWritten);
    std::size_t done = 0;
    while (done < limit) {
      const ssize_t n = ::write(fFd, bytes.data() + done, limit - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      done += static_cast<std::size_t>(n);
    }
    fWritten += done;
    if (injected) errno = ENOSPC;
    return !injected;
  }

 private:
  int fFd;
  std::uint64_t fWritten = 0;
};

mode_t ModeFor(const std::string& path, bool privateFile) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  return privateFile ? 0600 : 0644;
}

// Puts the new file in the old one's place in one step, as a rename does, and
// removes the old one, which the exchange left under the temporary name. A
// rename over an existing file would also make ext4 start writing the new
// file out at once, which a file rebuilt at every run (kSkip) does not need.
// False when there is no regular file to exchange with (a rename then
// replaces a link as itself, and refuses a folder), or the file system cannot.
bool ExchangedWithOld(const std::string& temp, const std::string& path) {
  struct stat old {};
  if (::lstat(path.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return false;
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) != 0) return false;
  ::unlink(temp.c_str());
  return true;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// mkostemp's random part of a temporary name: six letters or digits.
constexpr std::size_t kTempSuffixLength = 6;

// Where the temporary files of writes of a file lie: its folder (with its
// "/"; "./" for a bare name), and the hidden prefix "." + name + "." that
// the random part follows.
struct TempNaming {
  std::string folder;
  std::string prefix;
};

TempNaming TempNamingOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {"./", "." + path + "."};
  return {path.substr(0, slash + 1), "." + path.substr(slash + 1) + "."};
}

bool IsTempSuffixChar(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A name that a write of this file gives its temporary file, and nothing else.
bool IsTempNameOf(std::string_view name, const TempNaming& naming) {
  return name.size() == naming.prefix.size() + kTempSuffixLength && name.starts_with(naming.prefix) &&
         std::all_of(name.begin() + static_cast<std::ptrdiff_t>(naming.prefix.size()), name.end(), IsTempSuffixChar);
}

// Removes the entry when it is a leftover: a regular file of this user
// (never a link, never opened through one) that no live writer holds
// locked, still the same file when it goes.
void RemoveIfLeftover(int folder, const char* name) {
  struct stat named {};
  if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
      named.st_uid != ::geteuid()) {
    return;
  }
  const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {}, now {};
  if (::fstat(fd, &opened) == 0 && SameFile(opened, named) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::fstatat(folder, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(now, opened)) {
    ::unlinkat(folder, name, 0);
  }
  ::close(fd);
}

// The temporary files that interrupted writes of this file (a program
// killed, a machine stopped) left beside it, which nothing else removes.
void RemoveLeftovers(const TempNaming& naming) {
  const int folder = ::open(naming.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  DIR* entries = ::fdopendir(folder);
  if (!entries) {
    ::close(folder);
    return;
  }
  while (const dirent* entry = ::readdir(entries)) {
    if (IsTempNameOf(entry->d_name, naming)) RemoveIfLeftover(folder, entry->d_name);
  }
  ::closedir(entries);
}

bool LockWhole(int fd) {
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Makes a new hidden file beside the target, locked as long as its
// descriptor is open, so that another writer's clean-up never takes it for
// a leftover: a clean-up that took it before the lock was held has removed
// its name, and another is made. The descriptor, with tempPath its name; -1
// with errno set when no file could be made.
int MakeLockedTemp(const TempNaming& naming, std::string& tempPath) {
  constexpr int kAttempts = 8;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string path = naming.folder + naming.prefix + std::string(kTempSuffixLength, 'X');
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat held {}, named {};
    // A file system without locks still gets its files written.
    const bool locked = LockWhole(fd);
    if (!locked || (::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && SameFile(held, named))) {
      tempPath = std::move(path);
      return fd;
    }
    ::close(fd);
  }
  errno = EAGAIN;
  return -1;
}

// Removes the new file unless it took the target's place, then lets its
// lock go.
void DropTemp(const std::string& tempPath, int fd) {
  if (!tempPath.empty()) ::unlink(tempPath.c_str());
  if (fd >= 0) ::close(fd);
}

// The new file of one write, locked while the write lasts.
struct TempFile {
  std::string path;  // "" once it has taken the target's place
  int fd = -1;
  TempFile() = default;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() { DropTemp(path, fd); }
};

// First removes what interrupted writes of the file left beside it, then
// makes the new file under a temporary name, has fill write its bytes, gives
// it the mode and puts it in the target's place. The lock is held until the
// new file has its place, so that no clean-up takes it first.
template <class Fill>
bool ReplaceFile(const std::string& path, mode_t mode, AtomicFlush flush, std::string& error, Fill fill) {
  const TempNaming naming = TempNamingOf(path);
  RemoveLeftovers(naming);
  TempFile temp;
  temp.fd = MakeLockedTemp(naming, temp.path);
  auto fail = [&](const std::string& what, int code) {
    error = SystemError(what, path, code);
    return false;
  };
  if (temp.fd < 0) return fail("Cannot write", errno);
  FaultyWriter writer(temp.fd);
  std::string failure;
  if (!fill(writer, failure)) return fail(failure, errno);
  if (flush == AtomicFlush::kToDisk && (gFaults.failAtFlush || ::fsync(temp.fd) != 0)) {
    return fail("Cannot write", gFaults.failAtFlush ? EIO : errno);
  }
  if (::fchmod(temp.fd, mode) != 0) return fail("Cannot write", errno);
  if (gFaults.failAtRename) return fail("Cannot replace", EACCES);
  if (flush == AtomicFlush::kSkip && ExchangedWithOld(temp.path, path)) {
    temp.path.clear();
    return true;
  }
  if (::rename(temp.path.c_str(), path.c_str()) != 0) return fail("Cannot replace", errno);
  temp.path.clear();
  return true;
}

}  // namespace

void SetAtomicWriteFaults(const AtomicWriteFaults& faults) { gFaults = faults; }

bool AtomicWriteFile(const std::string& path, std::string_view bytes, std::string& error,
                     bool privateFile, AtomicFlush flush) {
  const auto write = [bytes](FaultyWriter& writer, std::string& failure) {
    failure = "Cannot write";
    return writer.Write(bytes);
  };
  return ReplaceFile(path, ModeFor(path, privateFile), flush, error, write);
}

bool AtomicCopyFromFile(const std::string& path, int source, unsigned mode, std::string& error,
                        AtomicFlush flush) {
  const auto copy = [source](FaultyWriter& writer, std::string& failure) {
    std::string buffer(kCopyChunk, '\0');
    for (;;) {
      const ssize_t n = ::read(source, buffer.data(), buffer.size());
      if (n < 0 && errno == EINTR) continue;
      if (n == 0) return true;
      if (n < 0) {
        failure = "Cannot read the source of";
        return false;
      }
      if (!writer.Write(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) {
        failure = "Cannot write";
        return false;
      }
    }
  };
  return ReplaceFile(path, static_cast<mode_t>(mode & 07777), flush, error, copy);
}

AtomicReplacement::AtomicReplacement(const std::string& path, bool privateFile)
    : fPath(path), fMode(ModeFor(path, privateFile)) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {  // no rename replaces a folder
    fCreationError = SystemError("Cannot replace", path, EISDIR);
    return;
  }
  const TempNaming naming = TempNamingOf(path);
  RemoveLeftovers(naming);
  fFd = MakeLockedTemp(naming, fTemp);
  if (fFd < 0) fCreationError = SystemError("Cannot write", path, errno);
}

AtomicReplacement::~AtomicReplacement() { DropTemp(fTemp, fFd); }

bool AtomicReplacement::Commit(std::string& error) {
  if (fTemp.empty()) {
    error = fCreationError;
    return false;
  }
  int code = 0;
  if (gFaults.failAtFlush) {
    code = EIO;
  } else if (::fsync(fFd) != 0 || ::fchmod(fFd, fMode) != 0) {
    code = errno;
  }
  if (code != 0) {
    error = SystemError("Cannot write", fPath, code);
    return false;
  }
  if (gFaults.failAtRename || ::rename(fTemp.c_str(), fPath.c_str()) != 0) {
    error = SystemError("Cannot replace", fPath, gFaults.failAtRename ? EACCES : errno);
    return false;
  }
  fTemp.clear();
  return true;
}

std::string AtomicReplacement::WhyIncomplete() {
  struct stat st {};
  if (fFd < 0 || ::fstat(fFd, &st) != 0) return SystemError("Cannot write", fPath, fFd < 0 ? EBADF : errno);
  // One more block at the end: the file system refuses it as it refused the writer.
  const std::string block(kProbeBytes, '\0');
  off_t at = st.st_size;
  std::size_t done = 0;
  while (done < block.size()) {
    const ssize_t n = ::pwrite(fFd, block.data() + done, block.size() - done, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return SystemError("Cannot write", fPath, n < 0 ? errno : ENOSPC);
    done += static_cast<std::size_t>(n);
    at += n;
  }
  return "Cannot write " + fPath + ": it was cut short";
}
