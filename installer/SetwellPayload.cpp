// The main install: the target folder, an existing folder in its place, the
// payload archive beside it, its expansion, and the steps after it.
#include <unistd.h>

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/Files.h"
#include "foundation/FolderItem.h"
#include "foundation/Paths.h"
#include "foundation/Translocation.h"
#include "foundation/Utf8.h"
#include "foundation/ViewConst.h"
#include "installer/InstallerClock.h"
#include "installer/InstallerFiles.h"
#include "installer/PayloadStorage.h"
#include "installer/ProgramLocation.h"
#include "installer/SetwellMenuBar.h"
#include "installer/SetwellStubWindow.h"
#include "installer/SystemInfo.h"
#include "installer/YesNoDialog.h"
#include "installer/ZipFileToFolder.h"
#include "platform/Folders.h"
#include "platform/UIServices.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kLabelUnwritable = 0;
constexpr std::int64_t kLabelCancel = 3;
constexpr std::int64_t kLabelConfirmOK = 4;
constexpr std::int64_t kLabelConfirmTitle = 10;
constexpr std::int64_t kLabelConfirmFinding = 11;
constexpr std::int64_t kLabelConfirmQuestion = 12;
constexpr std::int64_t kLabelInstallFailed = 13;
constexpr std::int64_t kLabelChooserTitle = 14;
constexpr std::int64_t kLabelChooserSelect = 15;
constexpr std::int64_t kLabelPatchFailed = 18;
constexpr std::int64_t kLabelInProgress = 19;

constexpr std::int64_t kBytesPerWaitStep = 3'000'000;
constexpr std::int64_t kTicksPerWaitStep = 30;
constexpr int kLargestArchiveDeletions = 10;

const char* const kDeletionFailed =
    "Unable to delete existing installed folder.  Reboot the computer and try again or manually delete "
    "the previously installed application folder.";

QString QStr(const std::string& text) { return QString::fromStdString(text); }

// A regular file itself: the archive made from it is read and rewritten, so
// it must be no link to something else and nothing that reads without end.
bool IsPayloadFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(path, ec));
}

}  // namespace

void SetwellStubWindow::ShowFailure(const std::string& reason) {
  UI().MessageBox(CustomLabel("Installation Failed", Label(kLabelInstallFailed)) + ViewConst::gLineBreak +
                  ViewConst::gLineBreak + reason);
}

void SetwellStubWindow::SetBusy(bool busy) {
  for (QPushButton* button : {InstallBtn(), QuitBtn(), InfoBtn()}) button->setEnabled(!busy);
  MenuBar1()->Item("FileQuit")->setEnabled(!busy);
}

SetwellStubWindow::InstallOutcome SetwellStubWindow::ExpandFolder() {
  InfoBtn()->hide();
  SetBusy(true);
  struct BusyEnd {
    SetwellStubWindow* window;
    ~BusyEnd() { window->SetBusy(false); }
  } busyEnd{this};

  const std::string resources = ProgramLocation::InstallerResourcesFolder();
  if (resources.empty()) {
    ShowFailure("The installer is not inside its application bundle.");
    return InstallOutcome::NotInstalled;
  }
  // Names from the setup become paths: each must stay in its folder.
  const std::string name = fTargetFolder;
  if (!ViewConst::IsPlainName(name)) {
    ShowFailure("The setup names no plain folder to install (\"" + name + "\").");
    return InstallOutcome::NotInstalled;
  }
  if (!fExecuteAfterName.empty() && !ViewConst::IsPlainName(fExecuteAfterName)) {
    ShowFailure("The setup names no plain program to start (\"" + fExecuteAfterName + "\").");
    return InstallOutcome::NotInstalled;
  }
  const std::optional<FolderItem> afterProgram =
      fExecuteAfterName.empty() ? std::nullopt : GlobalsVy::MyGetFolderItem(resources + fExecuteAfterName);
  if (RelocateInstaller(resources + "Data#1")) return InstallOutcome::HandedOver;

  std::string parent;
  if (fApplicationFolder) {
    // Made now, when the install needs it, not when the installer starts.
    const auto applications = ViewConst::GetApplicationFolder();
    std::error_code ec;
    if (applications) fs::create_directories(applications->Path(), ec);
    if (!applications || !applications->Directory()) {
      ShowFailure("The folder \"" + Folders::Applications() + "\" could not be made.");
      return InstallOutcome::NotInstalled;
    }
    parent = ViewConst::MyAbsolutePath(applications);
    if (!parent.empty() && parent.back() != '/') parent += '/';
  } else {
    const std::string picked = SelectTargetFolder(ViewConst::GetApplicationPath(), true);
    if (!picked.empty()) parent = picked + "/";
  }
  if (parent.empty()) {
    fTargetFolder.clear();
    return InstallOutcome::NotInstalled;
  }
  const std::string archivePath = parent + name + ".zip";
  fTargetFolder = parent + name;
  if (fInstallationPatch && !ViewConst::DirectoryExists(fTargetFolder)) {
    UI().MessageBox(CustomLabel("Patch Failed.  No installation folder exists.", Label(kLabelPatchFailed)));
    return InstallOutcome::NotInstalled;
  }
  if (fInstallationPatch) {
    fTargetFolder += "Patch";
    if (ViewConst::FileExists(fTargetFolder)) {
      ShowInstallinProgress();
      ViewConst::DeleteFolderOrApp(fTargetFolder);
    }
  }
  if (ViewConst::FileExists(fTargetFolder)) {
    if (fPromptToReplace) {
      YesNoDialog confirmation;
      confirmation.setWindowTitle(
          QStr(CustomLabel(confirmation.windowTitle().toStdString(), Label(kLabelConfirmTitle))));
      confirmation.ConfirmLabel1()->setText(
          QStr(CustomLabel(confirmation.ConfirmLabel1()->text().toStdString(), Label(kLabelConfirmFinding))));
      confirmation.ConfirmLabel2()->setText(
          QStr(CustomLabel(confirmation.ConfirmLabel2()->text().toStdString(), Label(kLabelConfirmQuestion))));
      confirmation.ConfirmLabel3()->setText(QStr(fTargetFolder));
      confirmation.CancelBtn()->setText(
          QStr(CustomLabel(confirmation.CancelBtn()->text().toStdString(), Label(kLabelCancel))));
      confirmation.OKBtn()->setText(
          QStr(CustomLabel(confirmation.OKBtn()->text().toStdString(), Label(kLabelConfirmOK))));
      UI().RunModal(confirmation);
      if (!Utf8::EqualsIgnoreCase(confirmation.fBtnName, "OKBtn")) return InstallOutcome::NotInstalled;
    }
    ViewConst::DeleteFolderOrApp(fTargetFolder);
    ShowInstallinProgress();
    TheInstallerClock().RunPendingEvents();
    ViewConst::Sleep(1);
    if (ViewConst::FileExists(fTargetFolder)) ViewConst::Sleep(3);
    if (ViewConst::FileExists(fTargetFolder)) {
      UI().MessageBox("Install Aborted" + ViewConst::gLineBreak + ViewConst::gLineBreak + kDeletionFailed);
      return InstallOutcome::NotInstalled;
    }
  }
  ShowInstallinProgress();
  if (ViewConst::FileExists(archivePath)) ViewConst::DeleteFile(archivePath);
  if (ViewConst::FileExists(resources + "Data#1")) {
    if (!CombineSplitSetup(resources + "Data#1", archivePath)) return InstallOutcome::NotInstalled;
  } else if (!IsPayloadFile(resources + "Data2") || !ViewConst::CopyFile(resources + "Data2", archivePath)) {
    UI().MessageBox(CustomLabel("Installation Failed", Label(kLabelInstallFailed)));
    return InstallOutcome::NotInstalled;
  }
  ViewConst::EncryptDecryptFile(archivePath, false, fEncryptionLen);
  if (!InstallPayload(archivePath, parent, ViewConst::ExtractFileName(fTargetFolder))) {
    return InstallOutcome::NotInstalled;
  }
  if (fInstallationPatch) ApplyInstallationPatch();
  PostInstallCopy();
  ZipFileDelete(archivePath, afterProgram);
  // The install is done all the same; the user learns why there is no alias.
  if (!fAliasProblem.empty()) {
    UI().MessageBox("The Desktop alias \"" + fAliasName + "\" was not made: " + fAliasProblem + ".");
  }
  return InstallOutcome::Installed;
}

// Expands the archive beside itself, taking only the folder being installed,
// then shows the progress for the designed time. A refused or unreadable
// archive, or one without that folder, is reported; the half-made folder and
// the archive are then removed.
bool SetwellStubWindow::InstallPayload(const std::string& archivePath, const std::string& parentFolder,
                                       const std::string& folderName) {
  std::string reason;
  if (!ViewConst::ZipFileToFolder(archivePath, parentFolder, false, reason, folderName)) {
    ShowFailure(reason);
    ViewConst::DeleteFolderOrApp(fTargetFolder);
    ViewConst::DeleteFile(archivePath);
    return false;
  }
  ZipFileProcess(archivePath, GlobalsVy::MyGetFolderItem(archivePath));
  return true;
}

std::string SetwellStubWindow::SelectTargetFolder(const std::string& startPath, bool emptyOnCancel) {
  const std::string title = CustomLabel("", Label(kLabelChooserTitle));
  const std::string select = CustomLabel("Select", Label(kLabelChooserSelect));
  const std::string cancel = CustomLabel("", Label(kLabelCancel));
  std::string chosen = UI().ChooseFolder(title, startPath, select, cancel);
  if (chosen.empty()) return emptyOnCancel ? std::string() : startPath;
  ViewConst::DropTrailingPathSeparator(chosen);
  if (!ViewConst::DirectoryExists(chosen) || ::access(chosen.c_str(), W_OK) != 0) {
    UI().MessageBox(CustomLabel("Cannot write to selected location.", Label(kLabelUnwritable)));
    return {};
  }
  return chosen;
}

void SetwellStubWindow::ShowInstallinProgress() {
  MessageLabel()->setText(QStr(CustomLabel("Install in Progress...", Label(kLabelInProgress))));
  setFocus();
  MessageLabel()->repaint();
  repaint();
}

void SetwellStubWindow::ZipFileProcess(const std::string& archivePath, const std::optional<FolderItem>& archive) {
  (void)archivePath;
  const SystemInfo& system = TheSystemInfo();
  const auto minor = system.MajorVersion() ? system.MinorVersion() : std::nullopt;
  const std::int64_t length = archive ? static_cast<std::int64_t>(archive->Length()) : 0;
  std::int64_t wait = (length / kBytesPerWaitStep + 1) * kTicksPerWaitStep;
  if (minor && *minor == 13) wait *= 2;

  ProgressBar1()->setMaximum(static_cast<int>(std::min<std::int64_t>(wait, INT32_MAX)));
  ProgressBar1()->show();
  InstallerClock& clock = TheInstallerClock();
  const std::int64_t start = clock.Ticks();
  for (;;) {
    const std::int64_t now = clock.Ticks();
    ProgressBar1()->setValue(static_cast<int>(std::min(now - start, wait)));
    ProgressBar1()->repaint();
    clock.RunPendingEvents();
    if (start + wait < now) break;
  }
}

void SetwellStubWindow::ZipFileDelete(const std::string& archivePath,
                                      const std::optional<FolderItem>& afterProgram) {
  CreateAlias();
  if (afterProgram && afterProgram->Exists()) ProgramLocation::OpenBundleProgram(afterProgram->Path());
  // An archive that cannot be deleted is left after ten tries.
  for (int tries = 0; tries < kLargestArchiveDeletions && ViewConst::FileExists(archivePath); ++tries) {
    ViewConst::AllUsersFullAccess(archivePath);
    ViewConst::DeleteFile(archivePath);
    ViewConst::Sleep(1);
  }
}
