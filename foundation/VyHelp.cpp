/*
 * Keeps a stack of help topics in step with nested dialogs and works out the folder the help
 * viewer runs from. DialogStart and DialogEnd belong in pairs, as they share fDialogHelpTopic and
 * the queue.
 */
#include "foundation/VyHelp.h"

#include <algorithm>

#include "foundation/FolderItem.h"
#include "foundation/Paths.h"
#include "foundation/TextRoutines.h"
#include "foundation/Utf8.h"
#include "foundation/ViewConst.h"
#include "platform/Folders.h"
#include "platform/UIServices.h"

namespace {

// The part of text before the first occurrence of sub (case ignored), or
// nothing when sub does not occur.
bool TextBefore(const std::string& text, const std::string& sub, std::string& before) {
  const std::int64_t at = ViewConst::Pos(sub, text);
  if (at == 0) return false;
  // Pos counts from 1 and Mid from 0: a match at character 5 leaves the first four.
  before = Utf8::Mid(text, 0, static_cast<std::size_t>(at - 1));
  return true;
}

}  // namespace

void VyHelp::DialogStart(const std::string& topic) {
  // Read before SetTopic below replaces it, or the last DialogEnd would have no earlier topic to
  // return to.
  if (fDialogHelpTopic == 0) fDialogHelpQueue[0] = GetTopic();
  if (fDialogHelpTopic >= 0 && fDialogHelpTopic < kMaxDialogTopics) {
    ++fDialogHelpTopic;
    fDialogHelpQueue[static_cast<std::size_t>(fDialogHelpTopic)] = topic;
  }
  SetTopic(topic);
}

void VyHelp::Show(const std::string& topic) {
  SetTopic(topic);
  ShowTopic();
}

void VyHelp::DialogEnd() {
  if (fDialogHelpTopic <= 0) {
    UI().Beep();
    return;
  }
  // With one topic stacked this yields 0, the slot saved before the outermost dialog; the cap
  // keeps the index inside the array.
  fDialogHelpTopic = std::min(fDialogHelpTopic - 1, kMaxDialogTopics);
  SetTopic(fDialogHelpQueue[static_cast<std::size_t>(fDialogHelpTopic)]);
}

void VyHelp::SetHelvaneRuntimeFolderPath() {
  ViewConst::HelvaneRuntimeFolderPath = ViewConst::HelvaneRuntimeFolderOf(Folders::ProgramPath());
}

namespace ViewConst {

std::string HelvaneRuntimeFolderOf(const std::string& executablePath) {
  const std::string separator = GetPathSeparator();
  const std::string folder = ExtractFilePath(executablePath);
  std::string bundle;
  if (TextBefore(folder, "Contents", bundle) && FileExists(bundle + "Contents/Data"))
    return bundle + "Contents/Data" + separator;

  // "Name." names the bundle folder "Name.app" within the path.
  std::string beside;
  // For /x/Name.app/Contents/MacOS/Name the search for "Name." stops at the bundle, leaving /x/.
  if (!TextBefore(executablePath, ChangeFileExt(ExtractFileName(executablePath), "."), beside))
    beside = folder;
  return beside + "Data" + separator;
}

}  // namespace ViewConst
