#include "installer/DiscDrive.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "platform/Process.h"

namespace {

// Far more than the mounts of any machine take.
constexpr std::size_t kMountTableCap = 16 * 1024 * 1024;

class SystemDiscDrive final : public DiscDrive {
 public:
  // A file of /proc reports its size as 0, which ReadRegularFile would take
  // for an empty file: the table is read to its end, and one beyond the cap
  // counts as none.
  std::string MountTable() override {
    std::ifstream in("/proc/self/mountinfo", std::ios::binary);
    std::string table, chunk(64 * 1024, '\0');
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
      table.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
      if (table.size() > kMountTableCap) return {};
    }
    return table;
  }
  // A fixed tool path, so that the search path cannot choose what runs.
  void Eject(const std::string& device) override {
    for (const char* tool : {"/usr/bin/eject", "/bin/eject"}) {
      if (::access(tool, X_OK) == 0) {
        RunProgram(tool, {device});
        return;
      }
    }
  }
};

std::unique_ptr<DiscDrive>& DiscDriveInForce() {
  static std::unique_ptr<DiscDrive> drive;
  return drive;
}

// The fields of a mount-table line, split at spaces.
std::vector<std::string_view> MountFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t end = std::min(line.find(' ', start), line.size());
    if (end > start) fields.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

// The table writes a space, tab, line feed and backslash in a path as "\" and
// three octal digits.
std::string UnescapedMountPath(std::string_view field) {
  std::string path;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const bool octal = field[i] == '\\' && i + 3 < field.size();
    if (octal && field[i + 1] >= '0' && field[i + 1] <= '3' && field[i + 2] >= '0' && field[i + 2] <= '7' &&
        field[i + 3] >= '0' && field[i + 3] <= '7') {
      path += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      path += field[i];
    }
  }
  return path;
}

std::optional<MountEntry> ParsedMountLine(std::string_view line) {
  const std::vector<std::string_view> fields = MountFields(line);
  // id, parent, device numbers, root, mount point, options, optional
  // fields up to "-", then file system, source and super options.
  std::size_t separator = 6;
  while (separator < fields.size() && fields[separator] != "-") ++separator;
  if (fields.size() < 7 || separator + 2 >= fields.size()) return std::nullopt;
  MountEntry entry{UnescapedMountPath(fields[4]), std::string(fields[separator + 1]),
                   UnescapedMountPath(fields[separator + 2])};
  if (entry.mountPoint.empty() || entry.mountPoint[0] != '/') return std::nullopt;
  return entry;
}

bool MountPointHolds(const std::string& mountPoint, const std::string& path) {
  if (mountPoint == "/") return true;
  if (path.compare(0, mountPoint.size(), mountPoint) != 0) return false;
  return path.size() == mountPoint.size() || path[mountPoint.size()] == '/';
}

}  // namespace

DiscDrive& TheDiscDrive() {
  static SystemDiscDrive systemDrive;
  const auto& drive = DiscDriveInForce();
  return drive ? *drive : systemDrive;
}

std::unique_ptr<DiscDrive> SetDiscDrive(std::unique_ptr<DiscDrive> drive) {
  std::swap(DiscDriveInForce(), drive);
  return drive;
}

std::optional<MountEntry> MountHolding(std::string_view mountTable, const std::string& path) {
  if (path.empty() || path[0] != '/') return std::nullopt;
  std::optional<MountEntry> best;
  std::size_t start = 0;
  while (start < mountTable.size()) {
    const std::size_t end = std::min(mountTable.find('\n', start), mountTable.size());
    auto entry = ParsedMountLine(mountTable.substr(start, end - start));
    if (entry && MountPointHolds(entry->mountPoint, path) &&
        (!best || entry->mountPoint.size() >= best->mountPoint.size())) {
      best = std::move(entry);
    }
    start = end + 1;
  }
  return best;
}

bool IsDiscFileSystem(const std::string& fileSystem) { return fileSystem == "iso9660" || fileSystem == "udf"; }
