/*
 * Mounts a tmpfs on a fresh temporary folder and fills it on request. The constructor records how
 * far it got in fPath and fMounted, and the destructor undoes just those steps.
 */
#include "tests/common/SmallDisk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "tests/common/SystemState.h"

SmallDisk::SmallDisk(std::uint64_t bytes) {
  std::string pattern = (std::filesystem::temp_directory_path() / "small-disk-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    fWhyNot = std::string("no folder to mount on: ") + std::strerror(errno);
    return;
  }
  // Set only once the folder exists, so that a failed mount still has its folder removed, and a
  // failed mkdtemp removes nothing.
  fPath = pattern;
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
  // Known to the reaper before it is mounted: it unmounts it however the
  // tests' process ends.
  SystemState::NoteMount(fPath.string());
  if (mount("tmpfs", fPath.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    fWhyNot = std::string("a tmpfs cannot be mounted here (needs root): ") + std::strerror(errno);
    return;
  }
  fMounted = true;
}

SmallDisk::~SmallDisk() {
  // Detaching works even with files still open there, and must come before the removal, which
  // takes only an empty folder that is no mount point.
  if (fMounted) umount2(fPath.c_str(), MNT_DETACH);
  std::error_code ignored;
  if (!fPath.empty()) std::filesystem::remove(fPath, ignored);
}

std::uint64_t SmallDisk::FreeBytes() const {
  struct statvfs info {};
  if (statvfs(fPath.c_str(), &info) != 0) return 0;
  return std::uint64_t(info.f_bavail) * info.f_frsize;
}

bool SmallDisk::FillLeaving(std::uint64_t leave) {
  const std::uint64_t available = FreeBytes();
  if (available <= leave) return true;
  const int fd = open((fPath / ".filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const std::vector<char> block(64 * 1024, 'f');
  // With 1048576 bytes free and 100000 to leave, 948576 are written: 14 whole blocks, then 31072
  // bytes.
  std::uint64_t toWrite = available - leave;
  bool ok = true;
  while (toWrite > 0 && ok) {
    const std::size_t chunk = toWrite < block.size() ? std::size_t(toWrite) : block.size();
    const ssize_t written = write(fd, block.data(), chunk);
    // A short write goes on with the rest; an error or zero ends the loop.
    ok = written > 0;
    if (ok) toWrite -= std::uint64_t(written);
  }
  close(fd);
  return ok && FreeBytes() <= leave + 4096;
}
