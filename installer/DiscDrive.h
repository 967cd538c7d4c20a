#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Removable discs: which mount holds a folder, read from the kernel's mount
// table, and the eject of a mount's device. The program reads
// /proc/self/mountinfo and runs the system's "eject"; tests put a fake in
// force with a table of their own and a record of the ejects.
class DiscDrive {
 public:
  virtual ~DiscDrive() = default;
  // The text of the mount table in the kernel's mountinfo form.
  virtual std::string MountTable() = 0;
  // Ejects the device's medium; failures and a missing tool are ignored.
  virtual void Eject(const std::string& device) = 0;
};

// The drive in force: the system's unless a test set another.
DiscDrive& TheDiscDrive();

// Puts a drive in force and gives back the previous one (null when the
// system's was in force); null restores the system's.
std::unique_ptr<DiscDrive> SetDiscDrive(std::unique_ptr<DiscDrive> drive);

// One line of the mount table, as far as the installer needs it.
struct MountEntry {
  std::string mountPoint;
  std::string fileSystem;
  std::string device;
};

// The mount that holds the absolute path: the entry whose mount point is the
// longest whole-component prefix of it (the later of two equal ones, which
// mounts over the earlier). None for a relative path or a table without a
// match. Malformed lines are skipped.
std::optional<MountEntry> MountHolding(std::string_view mountTable, const std::string& path);

// True for the file systems of optical discs (iso9660, udf).
bool IsDiscFileSystem(const std::string& fileSystem);
