/*
 * Answers questions about an absolute path, using the error_code overloads so that a failed disk
 * query yields false or 0 instead of an exception.
 */
#include "foundation/FolderItem.h"

#include <system_error>

#include "foundation/Paths.h"

namespace fs = std::filesystem;

bool FolderItem::Exists() const {
  std::error_code ec;
  // symlink_status does not follow a link, so a dangling one counts. A failure other than absence
  // gives a type that is not not_found, and !ec turns that into false.
  return fs::symlink_status(fPath, ec).type() != fs::file_type::not_found && !ec;
}

bool FolderItem::Directory() const {
  std::error_code ec;
  return fs::is_directory(fPath, ec);
}

bool FolderItem::IsSymlink() const {
  std::error_code ec;
  return fs::is_symlink(fPath, ec);
}

std::string FolderItem::Name() const { return ViewConst::ExtractFileName(fPath.string()); }

std::uintmax_t FolderItem::Length() const {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(fPath, ec);
  // On failure file_size gives the largest uintmax_t, which must not pass for a length.
  return ec ? 0 : size;
}

namespace GlobalsVy {

std::optional<FolderItem> MyGetFolderItem(const std::string& path) {
  if (path.empty() || path.front() != '/') return std::nullopt;
  return FolderItem(path);
}

}  // namespace GlobalsVy

namespace ViewConst {

std::string MyAbsolutePath(const std::optional<FolderItem>& item) {
  if (!item) return {};
  std::string path = item->Path().string();
  // Directory follows links, so a link to a folder gets the "/" too.
  if (item->Directory() && !path.empty() && path.back() != '/') path += '/';
  return path;
}

bool FileExists(const std::string& path) {
  const auto item = GlobalsVy::MyGetFolderItem(path);
  return item && item->Exists();
}

bool DirectoryExists(const std::string& path) {
  std::string folder = path;
  DropTrailingPathSeparator(folder);
  const auto item = GlobalsVy::MyGetFolderItem(folder);
  return item && item->Directory();
}

}  // namespace ViewConst
