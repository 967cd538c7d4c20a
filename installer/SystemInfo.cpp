/*
 * Reads the installed memory through sysconf and keeps one replaceable answer object, which
 * TheSystemInfo prefers over its own built-in one.
 */
#include "installer/SystemInfo.h"

#include <unistd.h>

namespace {

std::unique_ptr<SystemInfo>& SystemInfoInForce() {
  static std::unique_ptr<SystemInfo> info;
  return info;
}

}  // namespace

std::optional<std::int64_t> SystemInfo::MemoryMegabytes() const {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return std::nullopt;
  constexpr std::int64_t kMegabyte = 1024 * 1024;
  // Widening the page count first keeps the product from overflowing a 32-bit long: 2,097,152
  // pages of 4,096 bytes give 8,192.
  return static_cast<std::int64_t>(pages) * pageSize / kMegabyte;
}

const SystemInfo& TheSystemInfo() {
  static const SystemInfo systemOwn;
  const auto& info = SystemInfoInForce();
  return info ? *info : systemOwn;
}

std::unique_ptr<SystemInfo> SetSystemInfo(std::unique_ptr<SystemInfo> info) {
  // After the swap the parameter owns the previous answers; a reference taken earlier from
  // TheSystemInfo dangles once the caller destroys them.
  std::swap(SystemInfoInForce(), info);
  return info;
}
