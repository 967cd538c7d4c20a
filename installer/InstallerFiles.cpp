/*
 * File helpers for the installer that act on the named entry itself and not on what a link there
 * leads to. Paths lose their trailing slashes first, since a slash would make the system follow
 * the link. Most then pass through a FolderItem, and without one the operation does nothing or
 * reports failure. Deletion ignores errors, so a caller that depends on it must check what is
 * left.
 */
#include "installer/InstallerFiles.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/Files.h"
#include "foundation/Paths.h"
#include "foundation/Utf8.h"
#include "platform/Folders.h"

namespace fs = std::filesystem;

namespace ViewConst {
namespace {

constexpr std::string_view kBundleExtension = ".app";

// The path without trailing "/", so that a link named by it is not followed.
fs::path WithoutTrailingSeparators(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

// A path that cannot be examined counts as missing, so deletion leaves it alone.
fs::file_type TypeWithoutFollowing(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  return ec ? fs::file_type::not_found : status.type();
}

void DeleteWithoutFollowingLinks(const fs::path& path) {
  const fs::file_type type = TypeWithoutFollowing(path);
  if (type == fs::file_type::not_found) return;
  std::error_code ec;
  if (type == fs::file_type::directory) {
    // The owner needs full rights on a folder to list and empty it, so a read-only one is opened
    // up first.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, ec);
    // The names are collected before anything is deleted, so the folder does not change under the
    // iterator.
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
      entries.push_back(it->path());
    }
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
      DeleteWithoutFollowingLinks(*entry);
    }
  }
  // Removes a file, a link itself or a folder emptied above; a folder that still has contents
  // stays.
  fs::remove(path, ec);
}

}  // namespace

// For a program directly inside a bundle the result is the folder around the bundle:
// "/opt/Setup.app/run" gives "/opt", without a trailing "/". The extension matches in any case.
std::string MyExtractFilePath(const std::string& path) {
  std::string folder = ExtractFilePath(path);
  DropTrailingPathSeparator(folder);
  if (Utf8::EqualsIgnoreCase(ExtractFileExt(folder), kBundleExtension)) {
    folder = ExtractFilePath(folder);
    DropTrailingPathSeparator(folder);
  }
  return folder;
}

std::optional<FolderItem> GetApplicationFolder() {
  return GlobalsVy::MyGetFolderItem(WithoutTrailingSeparators(Folders::Applications()).string());
}

void DeleteFolderOrApp(const std::string& path) {
  const auto item = GlobalsVy::MyGetFolderItem(WithoutTrailingSeparators(path).string());
  if (item) DeleteWithoutFollowingLinks(item->Path());
}

bool CopyFileB(const std::string& source, const std::string& destination) {
  const auto from = GlobalsVy::MyGetFolderItem(WithoutTrailingSeparators(source).string());
  const auto to = GlobalsVy::MyGetFolderItem(WithoutTrailingSeparators(destination).string());
  if (!from || !to) return false;
  // The old destination goes before copying starts, so it does not survive a copy that fails.
  // Whatever DeleteFile leaves is deleted as a folder.
  if (to->Exists()) {
    DeleteFile(to->Path().string());
    if (to->Exists()) DeleteFolderOrApp(to->Path().string());
  }
  return CopyFile(from->Path().string(), to->Path().string());
}

void SetInvisible(const std::string& path) { (void)path; }

void AllUsersFullAccessOnMac(const std::optional<FolderItem>& item) {
  if (!item) return;
  const fs::path path = WithoutTrailingSeparators(item->Path().string());
  // A link is passed over, so its target's rights are not widened from here.
  if (TypeWithoutFollowing(path) != fs::file_type::symlink) AllUsersFullAccess(path.string());
}

// Continues after short writes and interruptions. False can mean that part of the bytes was
// written; a size of zero succeeds without writing.
bool WriteAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string MyAbsoluteCarbonPath(const std::optional<FolderItem>& item) {
  return CocoaToCarbonPath(MyAbsolutePath(item));
}

}  // namespace ViewConst
