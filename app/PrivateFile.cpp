#include "app/PrivateFile.h"

#include <filesystem>
#include <system_error>

#include "platform/AtomicFile.h"

namespace GlobalModule {

namespace fs = std::filesystem;

bool WritePrivateFile(const std::string& path, std::string_view bytes, std::string& error) {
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
