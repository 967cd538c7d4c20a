/*
 * Starts an external help viewer and sends it events that name a help file and topic. Init has to
 * come first, as it supplies the viewer's path; ShowHelpFileAndTopic replaces just the help file
 * and topic. ShowTopic checks both files, launches the viewer, waits, and then lets OpenDocument
 * send the request. Idle and MenuHelp get there only while F1 is down.
 */
#include "foundation/HelvaneController.h"

#include <chrono>
#include <thread>

#include "foundation/FolderItem.h"
#include "foundation/Paths.h"
#include "foundation/ViewConst.h"
#include "platform/Folders.h"
#include "platform/HelpViewerLink.h"
#include "platform/KeyState.h"
#include "platform/Ticks.h"
#include "platform/UIServices.h"

namespace {

const char* const kSignature = "vane";
const char* const kEventClass = "Help";
constexpr std::int64_t kLaunchTicks = 120;
constexpr int kShowTopicTimeout = 10;

bool IsAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

bool HoldsSeparator(const std::string& path) {
  return path.find(ViewConst::GetPathSeparator()) != std::string::npos;
}

// Callers append a relative path directly to the result, so it has to end with a separator.
std::string ApplicationFolder() { return Folders::ApplicationFolder(); }

// The runtime folder with a separator at its end, ready to take a path.
std::string RuntimeFolderPrefix() {
  std::string folder = ViewConst::HelvaneRuntimeFolderPath;
  const std::string separator = ViewConst::GetPathSeparator();
  // The size test has to come first: for a folder shorter than the separator the subtraction would
  // wrap around.
  if (folder.size() < separator.size() ||
      folder.compare(folder.size() - separator.size(), separator.size(), separator) != 0)
    folder += separator;
  return folder;
}

}  // namespace

HelvaneController::HelvaneController() { KeyState::Watch(); }

void HelvaneController::Launch(const std::string& path) {
  if (const auto item = GlobalsVy::MyGetFolderItem(path)) AppLink().LaunchApplication(item->Path());
  // The wait blocks the calling thread and runs even when the path was not absolute and nothing
  // was launched.
  const std::int64_t start = Ticks();
  while (Ticks() - start <= kLaunchTicks) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void HelvaneController::ShowTopic() {
  // The viewer is checked first, so when both files are missing only the viewer is reported.
  if (!CheckFile(fHelvanePath)) {
    UI().MessageBox(HoldsSeparator(fHelvanePath)
                        ? "Helvane was not found at: " + fHelvanePath
                        : "Helvane was not found in the folder containing this application.");
    return;
  }
  if (!CheckFile(fHelpFilePath)) {
    UI().MessageBox(HoldsSeparator(fHelpFilePath)
                        ? "Help file not found at: " + fHelpFilePath
                        : "Help file was not found in the folder containing this application.");
    return;
  }
  // CheckFile accepts a relative path, but Launch ignores one, so it is made absolute here. The
  // field keeps the result, and a second call does not add the folder again.
  if (!IsAbsolute(fHelvanePath)) fHelvanePath = ApplicationFolder() + fHelvanePath;
  Launch(fHelvanePath);
  OpenDocument();
}

void HelvaneController::Init(const std::string& viewerPath, const std::string& helpFilePath,
                             const std::string& topic) {
  fHelvanePath = viewerPath;
  // FileExists is false for a relative path, so a bare "Viewer" becomes "Viewer.app" whatever is
  // on disk.
  if (!ViewConst::FileExists(viewerPath) && ViewConst::ExtractFileExt(viewerPath).empty())
    fHelvanePath += ".app";
  fHelpFilePath = helpFilePath;
  if (!ViewConst::HelvaneRuntimeFolderPath.empty()) {
    const std::string folder = RuntimeFolderPrefix();
    fHelvanePath = folder + fHelvanePath;
    fHelpFilePath = folder + fHelpFilePath;
  }
  fTopicID = topic;
}

void HelvaneController::SetTopic(const std::string& topic) { fTopicID = topic; }

void HelvaneController::Idle() {
  if (KeyState::IsDown(KeyState::kF1)) ShowTopic();
}

std::string HelvaneController::GetTopic() { return fTopicID; }

bool HelvaneController::MenuHelp(const std::string& topic) {
  if (!KeyState::IsDown(KeyState::kF1)) return true;
  SetTopic(topic);
  ShowTopic();
  // False does not prove that help appeared: it is also returned when ShowTopic stopped at a
  // missing file.
  return false;
}

bool HelvaneController::CheckFile(const std::string& path) {
  return ViewConst::FileExists(IsAbsolute(path) ? path : ApplicationFolder() + path);
}

void HelvaneController::OpenDocument() {
  std::string reference = ViewConst::CocoaToCarbonPath(fHelpFilePath);
  if (!fTopicID.empty()) reference += "/" + fTopicID;
  // The viewer's answer, or its absence, is not looked at.
  AppLink().SendEvent({kSignature, kEventClass, "TPID", reference, kShowTopicTimeout});
}

void HelvaneController::ShowHelpFileAndTopic(const std::string& helpFilePath,
                                             const std::string& topic) {
  fHelpFilePath = helpFilePath;
  // A name with a folder part is kept as given, whereas Init puts the runtime folder before both
  // of its paths.
  if (ViewConst::ExtractFilePath(helpFilePath).empty() && !ViewConst::HelvaneRuntimeFolderPath.empty())
    fHelpFilePath = RuntimeFolderPrefix() + helpFilePath;
  fTopicID = topic;
  ShowTopic();
}

void HelvaneController::HelvaneCommand(std::string&) {}

void HelvaneController::Quit() {
  AppLink().SendEvent({kSignature, kEventClass, "CMDS", "HelvaneWindow:Quit", -1});
}
