#pragma once
#include <cstdint>
#include <memory>
#include <optional>

// What the installer's machine check asks of the system: the installed
// memory and the system version. Linux has no counterpart of the version
// the setup texts name ("MacOS10.x"), so it answers 11.0, newer than all of
// them. Tests put fixed answers in force.
class SystemInfo {
 public:
  virtual ~SystemInfo() = default;
  // Installed memory in megabytes (1,048,576 bytes); none when unknown.
  virtual std::optional<std::int64_t> MemoryMegabytes() const;
  virtual std::optional<std::int64_t> MajorVersion() const { return 11; }
  virtual std::optional<std::int64_t> MinorVersion() const { return 0; }
};

// The answers in force: the system's own unless a test set others.
const SystemInfo& TheSystemInfo();

// Puts answers in force and gives back the previous ones (null when the
// system's own were in force); null restores the system's own.
std::unique_ptr<SystemInfo> SetSystemInfo(std::unique_ptr<SystemInfo> info);
