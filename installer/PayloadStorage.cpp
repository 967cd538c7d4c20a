#include "installer/PayloadStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "foundation/Utf8.h"

namespace ViewConst {
namespace {

constexpr std::uint64_t kLargestReversedArchive = 500'000'000;
// The bytes taken from each end of the part still to reverse at a time.
constexpr std::uint64_t kReversalBlock = 128 * 1024;

std::string FileError(const char* what, const std::string& path, int code) {
  return std::string(what) + " " + path + ": " + std::strerror(code);
}

// Moves exactly size bytes with the call (a pread or pwrite of the bytes
// from `done` on), again after an interruption; the error code, or 0. A file
// that ends early counts as EIO.
template <class Transfer>
int TransferAll(std::size_t size, Transfer transfer) {
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = transfer(done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n == 0 ? EIO : errno;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int ReadBlockAt(int fd, char* bytes, std::size_t size, std::uint64_t offset) {
  return TransferAll(size, [&](std::size_t done) {
    return ::pread(fd, bytes + done, size - done, static_cast<off_t>(offset + done));
  });
}

int WriteBlockAt(int fd, const char* bytes, std::size_t size, std::uint64_t offset) {
  return TransferAll(size, [&](std::size_t done) {
    return ::pwrite(fd, bytes + done, size - done, static_cast<off_t>(offset + done));
  });
}

// Reverses the bytes [0, n) of the open file: the block at each end of the
// part still to reverse is read, reversed and written at the other end,
// until at most the middle byte is left.
bool ReverseFileStart(int fd, std::uint64_t n, const std::string& path, std::string& reason) {
  std::vector<char> head(kReversalBlock), tail(kReversalBlock);
  for (std::uint64_t low = 0, high = n; high - low >= 2;) {
    const std::uint64_t size64 = std::min(kReversalBlock, (high - low) / 2);
    const auto size = static_cast<std::size_t>(size64);
    int code = ReadBlockAt(fd, head.data(), size, low);
    if (code == 0) code = ReadBlockAt(fd, tail.data(), size, high - size64);
    if (code != 0) {
      reason = FileError("Cannot read", path, code);
      return false;
    }
    std::reverse(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(size));
    std::reverse(tail.begin(), tail.begin() + static_cast<std::ptrdiff_t>(size));
    code = WriteBlockAt(fd, tail.data(), size, low);
    if (code == 0) code = WriteBlockAt(fd, head.data(), size, high - size64);
    if (code != 0) {
      reason = FileError("Cannot write", path, code);
      return false;
    }
    low += size64;
    high -= size64;
  }
  return true;
}

}  // namespace

bool EncryptDecryptFile(const std::string& path, bool encrypt, std::int64_t count, std::string& reason) {
  (void)encrypt;  // the reversal is its own inverse
  reason.clear();
  if (count < 1) return true;
  const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    reason = errno == ELOOP ? "Cannot open " + path + ": it is a link" : FileError("Cannot open", path, errno);
    return false;
  }
  struct stat st {};
  bool done = true;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    reason = "Cannot open " + path + ": it is no file";
    done = false;
  } else if (static_cast<std::uint64_t>(st.st_size) < kLargestReversedArchive) {
    const std::uint64_t n = std::min(static_cast<std::uint64_t>(count), static_cast<std::uint64_t>(st.st_size));
    done = ReverseFileStart(fd, n, path, reason);
  }
  if (::close(fd) != 0 && done) {
    reason = FileError("Cannot write", path, errno);
    done = false;
  }
  return done;
}

std::string ReverseString(std::string_view text) {
  std::vector<std::string_view> characters;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    Utf8::Next(text, pos);
    characters.push_back(text.substr(start, pos - start));
  }
  std::string reversed;
  reversed.reserve(text.size());
  for (auto c = characters.rbegin(); c != characters.rend(); ++c) reversed += *c;
  return reversed;
}

}  // namespace ViewConst
