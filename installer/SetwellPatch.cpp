// Patches: the patch folder's tree merged into the installed folder, items
// marked "*Delete*" removing their installed namesakes, then the patch
// folder removed.
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/Files.h"
#include "foundation/Paths.h"
#include "foundation/TextRoutines.h"
#include "foundation/ViewConst.h"
#include "installer/FolderContainment.h"
#include "installer/InstallerClock.h"
#include "installer/InstallerFiles.h"
#include "installer/SetwellStubWindow.h"
#include "platform/UIServices.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPatchSuffix = "Patch";
constexpr const char* kDeleteMarker = "*Delete*";
// An undeletable patch folder is tried this often, 2 seconds apart.
constexpr int kPatchRemovalAttempts = 10;
constexpr std::int64_t kPatchRemovalWaitSeconds = 2;

// The entries of a folder sorted by name, links as themselves.
std::vector<fs::directory_entry> PatchEntriesByName(const fs::path& folder) {
  std::vector<fs::directory_entry> entries;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  return entries;
}

// True when the path's folder, links resolved, lies inside the installed
// folder: a link in the installed tree must not carry a patch elsewhere.
bool PatchPathStaysInside(const std::string& installed, const std::string& path) {
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(installed, ec);
  if (ec) return false;
  const fs::path parent = fs::weakly_canonical(fs::path(path).parent_path(), ec);
  if (ec) return false;
  return std::mismatch(root.begin(), root.end(), parent.begin(), parent.end()).first == root.end();
}

}  // namespace

std::string SetwellStubWindow::InstalledFolder() const {
  const std::string suffix = kPatchSuffix;
  std::string installed = fTargetFolder;
  if (fInstallationPatch && installed.size() > suffix.size() &&
      installed.compare(installed.size() - suffix.size(), suffix.size(), suffix) == 0) {
    installed.resize(installed.size() - suffix.size());
  }
  return installed;
}

void SetwellStubWindow::ApplyInstallationPatch() {
  if (!ViewConst::DirectoryExists(fTargetFolder)) {
    UI().MessageBox("Patch Not Found" + ViewConst::gLineBreak + ViewConst::gLineBreak +
                    "Patch folder not created at specified location.");
    return;
  }
  ViewConst::SetInvisible(fTargetFolder);
  const auto patch = GlobalsVy::MyGetFolderItem(fTargetFolder);
  if (!patch) return;
  const std::string installed = InstalledFolder();
  const std::vector<ViewConst::FoundLink> before = ViewConst::EscapingLinks(installed);
  ApplyPatchFolder(*patch, "", installed);
  // A link copied by the patch may lead out through another that the patch
  // changed after it: each one that leads outside now, and did not before,
  // goes as a copy that failed.
  for (const std::string& link : ViewConst::RemoveEscapingLinks(installed, before)) {
    UI().MessageBox("Patch Failed: " + installed + "/" + link);
  }
  for (int attempt = 0; attempt < kPatchRemovalAttempts; ++attempt) {
    if (!ViewConst::DirectoryExists(fTargetFolder)) return;
    ViewConst::Sleep(kPatchRemovalWaitSeconds);
    ViewConst::AllUsersFullAccess(fTargetFolder);
    fDeleteFolder(fTargetFolder);
  }
  if (ViewConst::DirectoryExists(fTargetFolder)) {
    UI().MessageBox("The patch folder could not be removed: " + fTargetFolder);
  }
}

void SetwellStubWindow::ApplyPatchFolder(const FolderItem& folder, const std::string& relativePath,
                                         const std::string& installedPath) {
  const std::string sourcePrefix = ViewConst::MyAbsolutePath(folder);
  const ViewConst::FoldedSearch marker(kDeleteMarker);
  for (const fs::directory_entry& entry : PatchEntriesByName(folder.Path())) {
    std::string name = entry.path().filename().string();
    const auto found = marker.FindIn(name);
    const bool deletion = static_cast<bool>(found);
    if (deletion) name = name.substr(0, found.begin) + name.substr(found.end);
    std::error_code ec;
    const bool isFolder = entry.is_directory(ec) && !entry.is_symlink(ec);
    if (!isFolder && !name.empty() && name[0] == '.') continue;
    // A marked name that names no item of its own must delete nothing.
    if (!ViewConst::IsPlainName(name)) continue;
    const std::string ownRelative = relativePath.empty() ? name : relativePath + "/" + name;
    const std::string destination = installedPath + "/" + ownRelative;
    if (!PatchPathStaysInside(installedPath, destination)) continue;
    if (isFolder) {
      if (!deletion) {
        ApplyPatchFolder(FolderItem(entry.path()), ownRelative, installedPath);
      } else if (ViewConst::DirectoryExists(destination)) {
        fDeleteFolder(destination);
      }
      continue;
    }
    if (deletion) {
      if (ViewConst::FileExists(destination)) ViewConst::DeleteFile(destination);
      continue;
    }
    // A link is copied as a link, and only when it leads to something of
    // the installed folder from where it lands.
    if (entry.is_symlink(ec) && !ViewConst::LinkWouldStayInside(
                                    installedPath, destination, fs::read_symlink(entry.path(), ec).string())) {
      UI().MessageBox("Patch Failed: " + destination);
      continue;
    }
    const std::string parent = ViewConst::MyExtractFilePath(destination);
    if (ViewConst::FileExists(destination)) {
      ViewConst::DeleteFile(destination);
    } else if (!ViewConst::DirectoryExists(parent)) {
      ViewConst::ForceDirectories(parent, false);
    }
    if (!ViewConst::CopyFileB(sourcePrefix + entry.path().filename().string(), destination)) {
      UI().MessageBox("Patch Failed: " + destination);
    }
  }
}
