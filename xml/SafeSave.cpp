// The safe save: the old file is kept as "Previous_" + its name beside it
// while the new text replaces it, and the backup goes away after success
// unless the caller keeps it. The target is replaced atomically, so at every
// moment it holds either its old text or the new one, whole.
#include <unistd.h>

#include "foundation/FolderItem.h"
#include "foundation/Files.h"
#include "foundation/Paths.h"
#include "foundation/Utf8.h"
#include "foundation/ViewConst.h"
#include "platform/AtomicFile.h"
#include "platform/UIServices.h"
#include "xml/TXMLNode.h"
#include "xml/XMLMessage.h"

namespace {

constexpr std::string_view kBackupPrefix = "Previous_";

// The platform's answer whether the item may be written: the file itself
// when it exists, else the folder that would hold it.
bool CanWrite(const FolderItem& item) {
  const std::filesystem::path probe = item.Exists() ? item.Path() : item.Path().parent_path();
  return ::access(probe.c_str(), W_OK) == 0;
}

std::string TwoBreaks() { return ViewConst::gLineBreak + ViewConst::gLineBreak; }

// Keeps the old file under the backup name: a second name for the same bytes
// where the file system allows it, else a copy. The target itself is not
// touched, so a failure here leaves it whole.
bool KeepBackup(const std::string& targetPath, const std::string& backupPath) {
  std::error_code ec;
  std::filesystem::remove(backupPath, ec);
  std::filesystem::create_hard_link(targetPath, backupPath, ec);
  if (ec) std::filesystem::copy_file(targetPath, backupPath, std::filesystem::copy_options::overwrite_existing, ec);
  return !ec;
}

// Keeps the wait cursor up while a save runs.
class WaitCursor {
 public:
  WaitCursor() { UI().SetWaitCursor(true); }
  ~WaitCursor() { UI().SetWaitCursor(false); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

bool TXMLNode::SafeSave(const std::optional<FolderItem>& item, const std::string& lineEnd,
                        bool keepPrevious, bool freeTree) {
  ViewConst::gReadWriteError = false;
  if (!item) return false;
  const std::string targetPath = ViewConst::MyAbsolutePath(item);
  if (!CanWrite(*item)) {
    XMLMessage::Show("Write Permission Denied" + TwoBreaks() +
                     "Your user account does not have write access to this location:" + TwoBreaks() +
                     targetPath);
    return false;
  }
  WaitCursor wait;
  const std::string backupPath =
      ViewConst::ExtractFilePath(targetPath) + std::string(kBackupPrefix) + ViewConst::ExtractFileName(targetPath);

  std::string text = DocumentFileText();
  if (freeTree) FreeNodes();
  if (text.empty()) return false;
  DuplicatesCompress(text, Utf8::EqualsIgnoreCase(lineEnd, "Windows"), Utf8::EqualsIgnoreCase(lineEnd, "Unix"));
  text = Enveloped(text);

  bool saved = !ViewConst::FileExists(targetPath) || KeepBackup(targetPath, backupPath);
  std::string error;
  saved = saved && AtomicWriteFile(targetPath, text, error);
  if (!saved) {
    if (freeTree) ViewConst::gReadWriteError = true;
    XMLMessage::Show(ViewConst::FileExists(targetPath) ? "Unable to save to disk.  Original file restored."
                                                       : "Unable to save to disk.  Original file lost.");
    return false;
  }
  if (!keepPrevious) ViewConst::DeleteFile(backupPath);
  return true;
}

bool TXMLNode::WriteToFileSafe(const std::optional<FolderItem>& item, const std::string& fileType,
                               const std::string& lineEnd, bool keepPrevious) {
  (void)fileType;  // Linux keeps no file types
  return SafeSave(item, lineEnd, keepPrevious, false);
}

bool TXMLNode::WriteToFileSafeAndFree(const std::optional<FolderItem>& item, const std::string& fileType,
                                      const std::string& lineEnd, bool keepPrevious) {
  (void)fileType;
  return SafeSave(item, lineEnd, keepPrevious, true);
}
