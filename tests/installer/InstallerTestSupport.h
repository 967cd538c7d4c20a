#pragma once
#include <gtest/gtest.h>
#include <archive.h>
#include <stdlib.h>
#include <archive_entry.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "installer/InstallerClock.h"
#include "installer/PayloadStorage.h"
#include "installer/SystemInfo.h"
#include "tests/files/TempFolder.h"

// A clock that moves one tick each time it is read and counts event passes.
class FakeInstallerClock : public InstallerClock {
 public:
  std::int64_t fNow = 1000;
  int fEventPasses = 0;
  std::int64_t Ticks() override { return fNow++; }
  void RunPendingEvents() override { ++fEventPasses; }
};

// Puts a fake clock in force for its lifetime.
class ScopedFakeClock {
 public:
  ScopedFakeClock() {
    auto clock = std::make_unique<FakeInstallerClock>();
    fClock = clock.get();
    fPrevious = SetInstallerClock(std::move(clock));
  }
  ~ScopedFakeClock() { SetInstallerClock(std::move(fPrevious)); }
  FakeInstallerClock* operator->() { return fClock; }

 private:
  FakeInstallerClock* fClock;
  std::unique_ptr<InstallerClock> fPrevious;
};

// Fixed answers of the system: version and memory, each possibly unknown.
class FixedSystemInfo : public SystemInfo {
 public:
  std::optional<std::int64_t> fMajor, fMinor, fMemory;
  std::optional<std::int64_t> MemoryMegabytes() const override { return fMemory; }
  std::optional<std::int64_t> MajorVersion() const override { return fMajor; }
  std::optional<std::int64_t> MinorVersion() const override { return fMinor; }
};

class ScopedSystemInfo {
 public:
  explicit ScopedSystemInfo(std::unique_ptr<SystemInfo> info) : fPrevious(SetSystemInfo(std::move(info))) {}
  ~ScopedSystemInfo() { SetSystemInfo(std::move(fPrevious)); }

 private:
  std::unique_ptr<SystemInfo> fPrevious;
};

// One entry of a zip archive written by a test.
struct ZipEntry {
  enum Kind { File, Folder, Link };
  ZipEntry(std::string entryName, std::string bytes, unsigned permissions = 0644)
      : name(std::move(entryName)), content(std::move(bytes)), mode(permissions) {}

  std::string name;
  std::string content;           // a file's bytes
  unsigned mode = 0644;          // permission bits
  Kind kind = File;
  std::string linkTarget;
  std::uint64_t zeros = 0;       // a file of this many zero bytes instead of content
};

inline ZipEntry FolderEntry(const std::string& name) {
  ZipEntry entry(name, "", 0755);
  entry.kind = ZipEntry::Folder;
  return entry;
}
inline ZipEntry LinkEntry(const std::string& name, const std::string& target) {
  ZipEntry entry(name, "", 0777);
  entry.kind = ZipEntry::Link;
  entry.linkTarget = target;
  return entry;
}
inline ZipEntry ZerosEntry(const std::string& name, std::uint64_t count) {
  ZipEntry entry(name, "");
  entry.zeros = count;
  return entry;
}

// Writes the entries as a zip archive with libarchive's writer.
inline void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) {
  archive* zip = archive_write_new();
  archive_write_set_format_zip(zip);
  archive_write_open_filename(zip, path.c_str());
  const std::string zeros(1 << 20, '\0');
  for (const ZipEntry& e : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, e.name.c_str());
    const unsigned type = e.kind == ZipEntry::Folder ? AE_IFDIR : e.kind == ZipEntry::Link ? AE_IFLNK : AE_IFREG;
    archive_entry_set_filetype(entry, type);
    archive_entry_set_perm(entry, e.mode);
    if (e.kind == ZipEntry::Link) archive_entry_set_symlink(entry, e.linkTarget.c_str());
    const std::uint64_t size = e.kind == ZipEntry::File ? (e.zeros ? e.zeros : e.content.size()) : 0;
    archive_entry_set_size(entry, static_cast<la_int64_t>(size));
    archive_write_header(zip, entry);
    if (e.zeros) {
      for (std::uint64_t left = e.zeros; left > 0;) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, zeros.size()));
        archive_write_data(zip, zeros.data(), n);
        left -= n;
      }
    } else if (!e.content.empty()) {
      archive_write_data(zip, e.content.data(), e.content.size());
    }
    archive_entry_free(entry);
  }
  archive_write_close(zip);
  archive_write_free(zip);
}

// Stores the archive as the installer's payload: its first count bytes reversed.
inline void StoreAsPayload(const std::string& path, std::int64_t count) {
  std::string reason;
  EXPECT_TRUE(ViewConst::EncryptDecryptFile(path, true, count, reason)) << reason;
}

// The permission bits of the item itself (a link's own are not looked at).
inline unsigned ModeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Names in a folder, sorted.
inline std::vector<std::string> Listing(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Points HOME at a fresh folder for its lifetime.
class ScopedHome {
 public:
  ScopedHome() : fPrevious(std::getenv("HOME")) { setenv("HOME", fHome.Root().c_str(), 1); }
  ~ScopedHome() { setenv("HOME", fPrevious.c_str(), 1); }
  std::string operator/(const std::string& name) const { return fHome / name; }

 private:
  std::string fPrevious;
  TempFolder fHome;
};
