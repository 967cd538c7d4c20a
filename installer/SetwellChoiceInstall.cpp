// Installing the chosen parts: the choice's and the ticked options' archives
// expanded into the installed folder or one of its sub-folders, then the
// release notes and the completion address.
#include <QLabel>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/Fields.h"
#include "foundation/Files.h"
#include "foundation/FolderItem.h"
#include "foundation/Paths.h"
#include "foundation/TextRoutines.h"
#include "foundation/Utf8.h"
#include "installer/InstallerFiles.h"
#include "installer/ProgramLocation.h"
#include "installer/SetwellStubWindow.h"
#include "installer/ZipFileToFolder.h"
#include "platform/UIServices.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kLabelPartsPleaseWait = 21;
constexpr std::int64_t kLabelPartsInstallingOptions = 22;
constexpr std::int64_t kLabelPartsReleaseNotes = 26;
constexpr std::int64_t kLabelPartsOK = 4;

// Where a part's archive is expanded and where its items then go; no
// destination when it was expanded straight into a new sub-folder.
struct PartPlacement {
  std::string workFolder;
  std::string destination;
  bool throughWorkFolder = false;
};

PartPlacement PlacePart(const std::string& target, const std::string& subFolder, const std::string& suffix) {
  if (Utf8::EqualsIgnoreCase(subFolder, ViewConst::ExtractFileName(target))) {
    return {target + suffix, target, true};
  }
  const std::string subPath = target + "/" + subFolder;
  if (ViewConst::DirectoryExists(subPath)) {
    return {subPath + suffix, subFolder.empty() ? target : subPath, true};
  }
  return {subPath, "", false};
}

// The Resources folder of the installer's bundle, ending with "/": the
// program path cut after its first "/Contents" (any case), then "Resources".
std::string PartsResourcesPath() {
  const std::string program = ProgramLocation::InstallerProgramPath();
  const auto found = ViewConst::FoldedSearch("/Contents").FindIn(program);
  if (!found) return {};
  return ViewConst::MyAbsolutePath(GlobalsVy::MyGetFolderItem(program.substr(0, found.end) + "/Resources"));
}

std::vector<std::string> PartItemsByName(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Moves the work folder's items, last to first, into the destination, then
// removes the work folder with whatever could not be moved.
void MovePartItems(const PartPlacement& place) {
  const std::vector<std::string> names = PartItemsByName(place.workFolder);
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    const std::string to = place.destination + "/" + *name;
    if (!ViewConst::RenameFile(place.workFolder + "/" + *name, to)) UI().MessageBox("Failed to create " + to);
  }
  ViewConst::DeleteFolderOrApp(place.workFolder);
}

// The archive of field 2 in the Resources folder; any folder part is ignored.
std::string LocalPartArchive(const std::string& resources, const std::string& entry) {
  return resources + ViewConst::ExtractFileName(ViewConst::NthField(entry, ",", 2));
}

}  // namespace

void SetwellStubWindow::ShowPartsMessage(const std::string& text) {
  MessageLabel()->setText(QString::fromStdString(text));
  repaint();
}

void SetwellStubWindow::ExpandChoiceAndOptions(const std::string& choice, const std::string& options) {
  if (fTargetFolder.empty()) return;
  const std::string resources = PartsResourcesPath();
  const std::string pleaseWait = CustomLabel("Please Wait", Label(kLabelPartsPleaseWait));
  if (!choice.empty() || !options.empty()) {
    Security::MyProcessToTop();
    ShowPartsMessage(pleaseWait);
  }
  if (!choice.empty()) InstallChoice(choice, resources);
  if (!options.empty()) {
    for (const std::string& entry : ViewConst::SplitFields(fInstallOptions, "|")) {
      const std::string caption = ViewConst::NthField(entry, ",", 1);
      if (ViewConst::FindField(options, ",", caption) <= 0) continue;
      const std::string source = ViewConst::NthField(entry, ",", 2);
      const PartPlacement place = PlacePart(fTargetFolder, ViewConst::NthField(entry, ",", 3), "_Option");
      bool installed = false;
      if (ViewConst::Pos("http", source) == 1) {
        ShowPartsMessage(CustomLabel("Installing Options", Label(kLabelPartsInstallingOptions)) + " " + caption);
        const std::size_t slash = source.rfind('/');
        installed = DownloadURL(source, slash == std::string::npos ? source : source.substr(slash + 1),
                                place.workFolder, place.throughWorkFolder);
        ShowPartsMessage(pleaseWait);
      } else {
        installed = ViewConst::ZipFileToFolder(LocalPartArchive(resources, entry), place.workFolder, true);
      }
      if (!installed) {
        UI().MessageBox("Install failed for option " + caption);
      } else if (place.throughWorkFolder) {
        MovePartItems(place);
      }
    }
  }
  if (!fPostInstallNotes.empty()) {
    ShowPage(fPostInstallNotes, "Release Notes", kLabelPartsReleaseNotes, "OK", kLabelPartsOK, false);
  }
  if (!fCompletionURL.empty()) UI().OpenURL(fCompletionURL);
}

void SetwellStubWindow::InstallChoice(const std::string& choice, const std::string& resources) {
  std::string chosen;
  bool found = false;
  // Of several entries with the chosen caption the last one counts.
  for (const std::string& entry : ViewConst::SplitFields(fInstallChoices, "|")) {
    if (Utf8::EqualsIgnoreCase(ViewConst::NthField(entry, ",", 1), choice)) {
      chosen = entry;
      found = true;
    }
  }
  if (!found) return;
  const PartPlacement place = PlacePart(fTargetFolder, ViewConst::NthField(chosen, ",", 3), "_Choice");
  if (!ViewConst::ZipFileToFolder(LocalPartArchive(resources, chosen), place.workFolder, true)) {
    UI().MessageBox("Install failed for selected choice");
  } else if (place.throughWorkFolder) {
    MovePartItems(place);
  }
}
