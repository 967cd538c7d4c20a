#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// The platform's handle on a location named by an absolute path, whether or
// not anything exists there. Nothing keeps one beyond a call.
class FolderItem {
 public:
  explicit FolderItem(std::filesystem::path path) : fPath(std::move(path)) {}

  const std::filesystem::path& Path() const { return fPath; }
  // Something (file, folder or link, even a dangling one) is there.
  bool Exists() const;
  // A folder is there, or a link to one.
  bool Directory() const;
  bool IsSymlink() const;
  std::string Name() const;
  // Length in bytes of a file; 0 for anything else.
  std::uintmax_t Length() const;

 private:
  std::filesystem::path fPath;
};

namespace GlobalsVy {

// None for "" and for a text that does not begin with "/"; else the item there.
std::optional<FolderItem> MyGetFolderItem(const std::string& path);

}  // namespace GlobalsVy

namespace ViewConst {

// The item's path, with "/" appended for a folder; "" for none.
std::string MyAbsolutePath(const std::optional<FolderItem>& item);

// True when a file or folder exists at an absolute path.
bool FileExists(const std::string& path);

// True when a folder exists at an absolute path (one trailing "/" ignored).
bool DirectoryExists(const std::string& path);

}  // namespace ViewConst
