#include "app/PrivateFile.h"

#include <filesystem>
#include <system_error>

#include "platform/AtomicFile.h"

namespace GlobalModule {

namespace fs = std::filesystem;

namespace {

// A regular file standing at the path (not through a link) without its
// owner's write right.
bool IsReadOnlyFile(const std::string& path) {
  std::error_code ignored;
  const fs::file_status status = fs::symlink_status(path, ignored);
  return status.type() == fs::file_type::regular && (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

}  // namespace

bool WritePrivateFile(const std::string& path, std::string_view bytes, std::string& error) {
  if (IsReadOnlyFile(path)) {
    error = "Cannot replace " + path + ": it is read-only";
    return false;
  }
  if (!AtomicWriteFile(path, bytes, error, /*privateFile=*/true)) return false;
  // A file that was there before keeps its mode through the replacement.
  std::error_code ignored;
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, ignored);
  return true;
}

void MakePrivateFolder(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return;
  fs::create_directories(path, ec);
  if (!ec) fs::permissions(path, fs::perms::owner_all, ec);
}

}  // namespace GlobalModule
