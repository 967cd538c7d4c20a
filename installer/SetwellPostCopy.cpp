// Post-install copies: installed files copied to further places named by the
// setup's post-copy list, each entry on its own.
#include <string>
#include <vector>

#include "foundation/Files.h"
#include "foundation/FolderItem.h"
#include "foundation/Paths.h"
#include "foundation/TextRoutines.h"
#include "foundation/ViewConst.h"
#include "installer/FolderContainment.h"
#include "installer/InstallerFiles.h"
#include "installer/SetwellStubWindow.h"
#include "platform/Folders.h"
#include "platform/UIServices.h"

namespace {

constexpr const char* kUserAccountPrefix = "UserAccount/";

std::vector<std::string> PostCopyEntries(const std::string& list) {
  std::vector<std::string> entries;
  std::size_t start = 0;
  for (std::size_t bar = list.find('|'); bar != std::string::npos; bar = list.find('|', start)) {
    entries.push_back(list.substr(start, bar - start));
    start = bar + 1;
  }
  entries.push_back(list.substr(start));
  return entries;
}

void ShowInstallError(const std::string& what) {
  UI().MessageBox("Install Error" + ViewConst::gLineBreak + ViewConst::gLineBreak + what);
}

// The destination with "UserAccount/" (any case) replaced by the home folder.
std::string PostCopyDestination(const std::string& destination) {
  if (ViewConst::Pos(kUserAccountPrefix, destination) != 1) return destination;
  std::string home = Folders::Home();
  ViewConst::DropTrailingPathSeparator(home);
  return home + "/" + destination.substr(std::string(kUserAccountPrefix).size());
}

}  // namespace

bool SetwellStubWindow::PostInstallCopy() {
  if (fPostCopy.empty()) return true;
  bool allCopied = true;
  const auto fail = [&allCopied](const std::string& what) {
    ShowInstallError(what);
    allCopied = false;
  };
  for (const std::string& entry : PostCopyEntries(fPostCopy)) {
    const std::size_t firstEqual = entry.find('=');
    const std::string source = entry.substr(0, firstEqual);
    std::string destination;
    if (firstEqual != std::string::npos) {
      const std::size_t secondEqual = entry.find('=', firstEqual + 1);
      destination = entry.substr(firstEqual + 1, secondEqual == std::string::npos ? std::string::npos
                                                                                  : secondEqual - firstEqual - 1);
    }
    if (source.empty() || destination.empty()) {
      fail("Contact Publisher");
      continue;
    }
    // In patch mode the patch folder is gone by now: sources come from the
    // installed folder.
    const std::string sourcePath = InstalledFolder() + "/" + source;
    if (destination[0] == '[') {
      const std::size_t close = destination.find(']');
      const std::string condition = destination.substr(1, close == std::string::npos ? std::string::npos : close - 1);
      std::string rest;
      if (close != std::string::npos) {
        const std::size_t next = destination.find(']', close + 1);
        rest = destination.substr(close + 1, next == std::string::npos ? std::string::npos : next - close - 1);
      }
      if (!ViewConst::DirectoryExists(condition)) continue;
      destination = rest;
    }
    destination = PostCopyDestination(destination);
    const std::string sourceName = ViewConst::ExtractFileName(sourcePath);
    if (!ViewConst::FileExists(sourcePath)) {
      fail("Missing File: " + sourceName);
      continue;
    }
    // Only what the installed folder itself holds is copied: nothing reached
    // through ".." or a link, which would bring another place's file out.
    if (!ViewConst::NoLinkBelow(InstalledFolder(), source)) {
      fail("Copy Failed: " + sourceName);
      continue;
    }
    // Only an absolute destination names a place on disk.
    if (destination.empty() || destination[0] != '/') {
      fail("Copy Failed: " + sourceName);
      continue;
    }
    const std::string destinationFolder = ViewConst::MyExtractFilePath(destination);
    if (!ViewConst::DirectoryExists(destinationFolder)) ViewConst::ForceDirectories(destinationFolder, true);
    // The copy replaces a file at the destination only once it is whole: a
    // copy that fails leaves the user's earlier file there.
    if (!ViewConst::CopyFile(sourcePath, destination)) fail("Copy Failed: " + sourceName);
  }
  return allCopied;
}
