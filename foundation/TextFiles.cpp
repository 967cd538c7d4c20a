/*
 * Moves text between disk and memory, where line ends are CR. Reading goes through existence
 * check, bounded read, optional unscrambling and line-end conversion; writing goes through the
 * replace question, conversion on a copy and one atomic write. Failures to read or create a file
 * are shown to the user through the shared conflict dialog before false is returned.
 */
#include "foundation/TextFiles.h"

#include <QWidget>

#include "foundation/DialogBracket.h"
#include "foundation/Files.h"
#include "foundation/FolderItem.h"
#include "foundation/GlobalsVy.h"
#include "foundation/LineEndings.h"
#include "foundation/MessageModal.h"
#include "foundation/Paths.h"
#include "foundation/Scramblers.h"
#include "foundation/TextRoutines.h"
#include "foundation/Translocation.h"
#include "foundation/Utf8.h"
#include "foundation/ViewConst.h"
#include "platform/AtomicFile.h"
#include "platform/UIServices.h"

namespace {

constexpr std::int64_t kFreeText = 999;
constexpr std::int64_t kCannotCreateFile = 28;
constexpr std::int64_t kFileNotFound = 33;
// The text files read here are the delimited texts a user imports.
constexpr std::uintmax_t kMaxTextFileBytes = std::uintmax_t(32) << 20;

// PoseConflictDialog takes no arguments, so the message and its type must be in the globals before
// the call.
void ShowPathError(std::int64_t messageId, const std::string& path) {
  GlobalsVy::gErrorString = GlobalsVy::MyGetString(messageId) + path;
  GlobalsVy::gConflictType = kFreeText;
  GlobalsVy::PoseConflictDialog();
}

// The platform's file filter for the filter names the callers pass.
std::string QtFilter(const std::string& filter) {
  if (Utf8::EqualsIgnoreCase(filter, "Tolv")) return "Tolv cases (*.tolv)";
  return {};  // "anyfile" and anything else: every file
}

}  // namespace

namespace GlobalsVy {

// The caller's text is assigned only on success; each failing path leaves it as it was.
bool ReadFromDisk(const std::string& path, std::string& text, bool descramble) {
  if (!ViewConst::FileExists(path)) {
    ShowPathError(kFileNotFound, path);
    return false;
  }
  std::string bytes, why;
  // The size limit is 32 shifted left by 20 bits, 33,554,432 bytes.
  const ViewConst::RegularFileRules rules{.maxBytes = kMaxTextFileBytes, .followLink = true, .emptyAllowed = true};
  if (!ViewConst::ReadRegularFile(path, rules, bytes, why)) {
    gErrorString = ViewConst::UnreadFileText(path, why);
    gConflictType = kFreeText;
    PoseConflictDialog();
    return false;
  }
  // Must come before the line ends are touched: the scrambler goes by byte offset, so dropping one
  // LF would shift all later bytes, and a scrambled CR at an odd offset is stored as 14, not 13.
  if (descramble) ViewConst::DecryptStr(bytes);
  std::string found;
  text = ViewConst::HandleLineEndings(bytes, "Macintosh", found);
  return true;
}

}  // namespace GlobalsVy

namespace ViewConst {

bool WriteToTextFile(std::string& text, const std::string& path, const std::string& fileType,
                     const std::string& lineEnd, bool replaceWithoutAsking) {
  (void)fileType;  // Linux keeps no file types
  const auto item = GlobalsVy::MyGetFolderItem(path);
  // No message is shown on this path, unlike a failed write.
  if (!item) return false;
  if (item->Exists() && !replaceWithoutAsking) {
    GlobalsVy::gErrorString = "Replace existing file, " + ExtractFileName(path) + "?";
    if (!YesNoDialog(kFreeText)) return false;
  }
  // Conversion works on a copy, so a failed write leaves the caller's text unchanged.
  std::string bytes = text;
  if (Utf8::EqualsIgnoreCase(lineEnd, "Windows")) {
    InsertLF(bytes);
  } else if (Utf8::EqualsIgnoreCase(lineEnd, "Unix")) {
    bytes = GlobalsVy::ChangeCRtoLF(text);
  }
  std::string error;
  if (!AtomicWriteFile(path, bytes, error)) {
    // The progress window is hidden before the error dialog appears, and the shared pointer is
    // cleared so that later code finds no progress form.
    if (GlobalsVy::gProgressForm) {
      GlobalsVy::gProgressForm->hide();
      GlobalsVy::gProgressForm = nullptr;
    }
    ShowPathError(kCannotCreateFile, path);
    return false;
  }
  // The caller's text takes the line ends written, as it always has for Windows.
  if (Utf8::EqualsIgnoreCase(lineEnd, "Windows")) text = bytes;
  return true;
}

std::string MySelectFile(const std::string& folder, const std::string& filter) {
  DialogStart("Dialog");
  // An empty folder is passed on as it is; only a named folder that does not exist is replaced by
  // the application's path.
  const std::string startFolder = folder.empty() || DirectoryExists(folder) ? folder : GetApplicationPath();
  const std::string chosen = UI().ChooseOpenFile("Select a file", startFolder, QtFilter(filter));
  // Closes the bracket opened by DialogStart and has to run after a cancelled choice too.
  DialogEnd(nullptr);
  return chosen.empty() ? std::string() : MyAbsolutePath(GlobalsVy::MyGetFolderItem(chosen));
}

}  // namespace ViewConst
