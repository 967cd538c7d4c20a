// The case file manager's commands on the files of the client folder:
// Clone, Rename, Delete, Export, Import, Show and Advisor. Case files are
// copied byte for byte, atomically and private to the user.
#include <string>

#include "app/CaseFile.h"
#include "app/GlobalModule.h"
#include "app/Preferences.h"
#include "app/PrivateFile.h"
#include "app/UserMessage.h"
#include "dialogs/AdvisorInfoDlg.h"
#include "dialogs/CaseWindow.h"
#include "dialogs/TSelectDataFile.h"
#include "foundation/FolderItem.h"
#include "foundation/Files.h"
#include "foundation/GlobalsVy.h"
#include "foundation/Paths.h"
#include "foundation/TextFiles.h"
#include "foundation/Utf8.h"
#include "foundation/ViewConst.h"
#include "platform/UIServices.h"

using namespace GlobalModule;

namespace {

const char* const kExportFailed = "Client Data Export Failed";
const char* const kCannotReadPicked = "Cannot read selected client data file.";
const char* const kCannotWritePicked = "Cannot write selected Client data file.";

std::string NameTakenMessage(const std::string& caseName) {
  return "Client data already exists with name: " + caseName;
}

// The bytes of a case file: a regular file of at most the size of a case,
// read without waiting, so a FIFO or device named like a case changes
// nothing. A refusal is told with the file and why, below the headline.
bool ReadCaseBytes(const std::string& path, bool followLink, const char* headline, std::string& bytes) {
  std::string why;
  const ViewConst::RegularFileRules rules{.maxBytes = kMaxCaseFileBytes, .followLink = followLink};
  if (ViewConst::ReadRegularFile(path, rules, bytes, why)) return true;
  ShowMessage(headline + ViewConst::gLineBreak + ViewConst::UnreadFileText(path, why));
  return false;
}

// Writes a copy of a case; a failure is told as Save tells it: the
// headline, then the file and the reason.
bool WriteCaseCopy(const std::string& path, const std::string& bytes, const char* headline) {
  std::string error;
  if (WritePrivateFile(path, bytes, error)) return true;
  ShowMessage(headline + ViewConst::gLineBreak + error);
  return false;
}

}  // namespace

void TSelectDataFile::doCloneBtn() {
  const auto name = AskName("");
  if (!name || name->empty()) return;
  const auto target = FreeCasePath(*name, NameTakenMessage(*name));
  if (!target) return;
  const auto source = SelectedFilePath();
  if (!source) return;
  std::string bytes;
  if (!ReadCaseBytes(*source, false, kCannotReadPicked, bytes)) return;
  WriteCaseCopy(*target, bytes, kCannotWritePicked);
  Refresh();
}

void TSelectDataFile::doRenameBtn() {
  const auto oldName = SelectedCaseName();
  const auto oldPath = SelectedFilePath();
  if (!oldName || !oldPath) return;
  const auto newName = AskName(*oldName);
  if (!newName || newName->empty()) return;
  const auto newPath = FreeCasePath(*newName, NameTakenMessage(*newName));
  if (!newPath) return;
  const bool renamesOpenCase = IsOpenCase(*oldPath);
  if (!ViewConst::RenameFile(*oldPath, *newPath)) {
    ShowMessage("Source Client data rename failed.");
  } else if (renamesOpenCase) {
    // The open case goes with its file, so that its next save lands there.
    fClientDataPath = *newPath;
    fWindow.SetTitle("Tolv Income Modeler: " + *newName);
  }
  Refresh();
}

void TSelectDataFile::doDeleteBtn() {
  if (!GlobalsVy::YesNoDlg("Delete Selected Client Data")) return;
  const auto path = SelectedFilePath();
  if (!path || !ViewConst::FileExists(*path)) return;
  const bool deletesOpenCase = IsOpenCase(*path);
  ViewConst::DeleteFile(*path);
  if (deletesOpenCase) fClientDataPath.clear();
  Refresh();
}

void TSelectDataFile::doExportBtn() {
  const auto source = SelectedFilePath();
  if (!source) return;
  std::string bytes;
  if (!ReadCaseBytes(*source, false, kExportFailed, bytes)) return;
  const std::string target = UI().ChooseSaveFile("", ViewConst::ExtractFileName(*source));
  if (target.empty()) {
    ShowMessage(kExportFailed);
    return;
  }
  WriteCaseCopy(target, bytes, kExportFailed);
}

void TSelectDataFile::doImportBtn() {
  const std::string picked = ViewConst::MySelectFile("", "Tolv");
  if (picked.empty()) return;
  if (!Utf8::EqualsIgnoreCase(ViewConst::ExtractFileExt(picked), ".tolv")) {
    ShowMessage("Selected Client data file must have .tolv extension.");
    return;
  }
  // The file chooser offers links as the files they name.
  std::string bytes;
  if (!ReadCaseBytes(picked, true, kCannotReadPicked, bytes)) return;
  const auto typed = AskName(ViewConst::ChangeFileExt(ViewConst::ExtractFileName(picked), ""));
  if (!typed) return;
  // The typed extension is cut, and the ".tolv" put in its place cuts once
  // more: "A.B.C" becomes A.tolv.
  const std::string caseName = ViewConst::ChangeFileExt(ViewConst::ChangeFileExt(*typed, ""), "");
  if (caseName.empty()) return;
  const auto target = FreeCasePath(caseName, "Client data file with this name already exists.");
  if (!target) return;
  if (WriteCaseCopy(*target, bytes, kCannotWritePicked)) Refresh();
}

// Without a desktop that can show folders the user is at least told where the
// cases are: at once when no opener starts, or once the opener has given up
// (the manager may have closed by then; the message needs only the path).
void TSelectDataFile::ShowBtn_Action() {
  if (!GlobalsVy::MyGetFolderItem(fClientDataFolder)) return;
  const auto notShown = [folder = fClientDataFolder] {
    ShowMessage("The client folder could not be shown. The cases are kept in:" + ViewConst::gLineBreak + folder);
  };
  if (!UI().OpenDocument(fClientDataFolder, notShown)) notShown();
}

// The default advisor details that new cases copy: stored and written to
// the preferences file after OK only. An empty default disclosure has become
// the template when the dialog opened, and keeps it after Cancel.
void TSelectDataFile::doAdvisorBtn() {
  AdvisorInfoDlg dialog(fWindow.Model());
  dialog.LoadPreference();
  UI().RunModal(dialog);
  if (!Utf8::EqualsIgnoreCase(dialog.fBtnName, "OKBtn")) return;
  dialog.SavePreference();
  PreferenceWrite();
}
