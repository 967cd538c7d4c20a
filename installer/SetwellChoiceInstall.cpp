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
#include "foundation/ViewConst.h"
#include "installer/FolderContainment.h"
#include "installer/InstallerFiles.h"
#include "installer/LabelNumbers.h"
#include "installer/ProgramLocation.h"
#include "installer/SetwellStubWindow.h"
#include "installer/ZipFileToFolder.h"
#include "platform/UIServices.h"

namespace fs = std::filesystem;

namespace {

// Where a part's archive is expanded and where its items then go; no
// destination when it was expanded straight into a new sub-folder. A
// sub-folder that would lead out of the installed folder, or through a link
// in it, places the part nowhere: refused says why.
struct PartPlacement {
  std::string workFolder;
  std::string destination;
  bool throughWorkFolder = false;
  std::string refused;
};

PartPlacement PlacePart(const std::string& target, const std::string& subFolder, const std::string& suffix) {
  if (Utf8::EqualsIgnoreCase(subFolder, ViewConst::ExtractFileName(target))) {
    return {target + suffix, target, true, ""};
  }
  if (!ViewConst::NoLinkBelow(target, subFolder)) {
    return {"", "", false, "The folder \"" + subFolder + "\" is a link or lies outside " + target + "."};
  }
  const std::string subPath = target + "/" + subFolder;
  if (ViewConst::IsRealFolder(subPath)) {
    return {subPath + suffix, subFolder.empty() ? target : subPath, true, ""};
  }
  return {subPath, "", false, ""};
}

// The failure message of a part, with the reason when there is one.
std::string PartFailure(const std::string& message, const std::string& reason) {
  return reason.empty() ? message : message + ViewConst::gLineBreak + ViewConst::gLineBreak + reason;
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

// Expands a part (expand gives false with the reason when it could not),
// moves its items where they go, then holds the installed folder to itself:
// a link that leads outside it now, and did not before, is removed. False
// with the reason when the part was refused or a link had to go.
template <class Expand>
bool InstallPart(const std::string& target, const PartPlacement& place, Expand expand, std::string& reason) {
  reason = place.refused;
  if (!reason.empty()) return false;
  const std::vector<ViewConst::FoundLink> before = ViewConst::EscapingLinks(target);
  if (!expand(reason)) return false;
  if (place.throughWorkFolder) MovePartItems(place);
  const std::vector<std::string> removed = ViewConst::RemoveEscapingLinks(target, before);
  if (removed.empty()) return true;
  reason = "The link \"" + removed.front() + "\" leads outside " + target + "; it was removed.";
  return false;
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
  const std::string pleaseWait = CustomLabel("Please Wait", Label(LabelNumber::kPleaseWait));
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
      const auto expand = [&](std::string& reason) {
        if (ViewConst::Pos("http", source) != 1) {
          return ViewConst::ZipFileToFolder(LocalPartArchive(resources, entry), place.workFolder, true, reason);
        }
        ShowPartsMessage(CustomLabel("Installing Options", Label(LabelNumber::kInstallingOptions)) + " " + caption);
        const std::size_t slash = source.rfind('/');
        const bool downloaded = DownloadURL(source, slash == std::string::npos ? source : source.substr(slash + 1),
                                            place.workFolder, place.throughWorkFolder, reason);
        ShowPartsMessage(pleaseWait);
        return downloaded;
      };
      std::string reason;
      if (!InstallPart(fTargetFolder, place, expand, reason)) {
        UI().MessageBox(PartFailure("Install failed for option " + caption, reason));
      }
    }
  }
  if (!fPostInstallNotes.empty()) {
    ShowPage(fPostInstallNotes, "Release Notes", LabelNumber::kReleaseNotes, "OK", LabelNumber::kOK, false);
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
  const auto expand = [&](std::string& reason) {
    return ViewConst::ZipFileToFolder(LocalPartArchive(resources, chosen), place.workFolder, true, reason);
  };
  std::string reason;
  if (!InstallPart(fTargetFolder, place, expand, reason)) {
    UI().MessageBox(PartFailure("Install failed for selected choice", reason));
  }
}
