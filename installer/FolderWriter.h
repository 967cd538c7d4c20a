#pragma once
#include <sys/types.h>
#include <time.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Writes items below a folder without ever passing through a link: every
// level of a path is opened relative to the level above with O_NOFOLLOW, so
// a link on the way refuses the item, whoever put it there. The folder last
// reached stays open, so that the items of one folder cost one open each.
// What stands where an item goes is replaced (a folder only when empty); a
// file is then written under a temporary name and takes the place once
// whole, so that a failed write leaves the old one. Each operation returns
// "" or why it failed, worded to follow an item's name ("cannot be
// written: ...").
namespace ViewConst {

class FolderWriter {
 public:
  // The path's components below the folder, none empty, "." or "..".
  using Path = std::vector<std::string_view>;

  // The folder itself must exist and be no link.
  explicit FolderWriter(const std::string& folder);
  ~FolderWriter();
  FolderWriter(const FolderWriter&) = delete;
  FolderWriter& operator=(const FolderWriter&) = delete;

  bool Opened() const { return fRoot >= 0; }

  // Makes the folder and the folders above it that are missing. Its mode and
  // time are given by FinishFolders, once nothing more goes into it.
  std::string MakeFolder(const Path& path, mode_t mode, std::optional<timespec> modified);
  std::string MakeLink(const Path& path, const std::string& target);

  // A file is begun, written block by block, then finished; a file that
  // cannot be finished is abandoned: what was written of it goes.
  std::string BeginFile(const Path& path);
  std::string WriteFile(const void* bytes, std::size_t size, std::int64_t offset);
  std::string FinishFile(mode_t mode, std::optional<timespec> modified);
  void AbandonFile();

  // Gives each folder made its mode and time; a folder that a later item
  // replaced is passed over. On failure, failedPath names the folder.
  std::string FinishFolders(std::string& failedPath);

 private:
  struct MadeFolder {
    std::vector<std::string> path;
    mode_t mode;
    std::optional<timespec> modified;
  };

  int Folder(const Path& path, std::size_t levels, bool make, std::string& why);
  int OpenLevel(int above, const Path& path, std::size_t level, bool make, std::string& why) const;
  int Current() const { return fHeld >= 0 ? fHeld : fRoot; }
  void Release();

  int fRoot = -1;
  int fHeld = -1;                      // the folder at fHeldPath; -1 for the root
  std::vector<std::string> fHeldPath;
  std::vector<MadeFolder> fFolders;
  int fFile = -1;                      // the file being written, in fFileFolder
  int fFileFolder = -1;
  std::string fFileName;
  std::string fTemporaryName;          // "" when the file is written under its own name
  unsigned fTemporaries = 0;
};

}  // namespace ViewConst
