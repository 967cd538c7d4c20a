#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

AtomicWriteFaults gFaults;

std::string SystemError(const std::string& what, const std::string& path, int code) {
  return what + " " + path + ": " + std::strerror(code);
}

constexpr std::size_t kCopyChunk = 1 << 20;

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

// The pattern of a new file beside the one at path, hidden; folder := the
// folder both are in.
std::string TempPattern(const std::string& path, std::string& folder) {
  const auto slash = path.rfind('/');
  folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return folder + "." + name + ".XXXXXX";
}

// Makes the new file under a temporary name beside the target, has fill
// write its bytes, gives it the mode and puts it in the target's place.
template <class Fill>
bool ReplaceFile(const std::string& path, mode_t mode, AtomicFlush flush, std::string& error, Fill fill) {
  std::string folder;
  std::string temp = TempPattern(path, folder);

  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = SystemError("Cannot create a file in", folder, errno);
    return false;
  }
  auto fail = [&](const std::string& what) {
    const int code = errno;
    error = SystemError(what, path, code);
    ::unlink(temp.c_str());
    return false;
  };
  FaultyWriter writer(fd);
  std::string failure;
  if (!fill(writer, failure)) {
    ::close(fd);
    return fail(failure);
  }
  if (flush == AtomicFlush::kToDisk && (gFaults.failAtFlush || ::fsync(fd) != 0)) {
    if (gFaults.failAtFlush) errno = EIO;
    ::close(fd);
    return fail("Cannot write");
  }
  if (::fchmod(fd, mode) != 0 || ::close(fd) != 0) return fail("Cannot write");
  if (gFaults.failAtRename) {
    errno = EACCES;
    return fail("Cannot replace");
  }
  if (flush == AtomicFlush::kSkip && ExchangedWithOld(temp, path)) return true;
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("Cannot replace");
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
  if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return;  // no rename replaces a folder
  std::string folder;
  std::string temp = TempPattern(path, folder);
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return;
  ::close(fd);
  fTemp = std::move(temp);
}

AtomicReplacement::~AtomicReplacement() {
  if (!fTemp.empty()) ::unlink(fTemp.c_str());
}

bool AtomicReplacement::Commit(std::string& error) {
  if (fTemp.empty()) {
    error = "No new file could be made beside " + fPath;
    return false;
  }
  const int fd = ::open(fTemp.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    error = SystemError("Cannot write", fPath, errno);
    return false;
  }
  int code = 0;
  if (gFaults.failAtFlush) {
    code = EIO;
  } else if (::fsync(fd) != 0 || ::fchmod(fd, fMode) != 0) {
    code = errno;
  }
  if (::close(fd) != 0 && code == 0) code = errno;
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
