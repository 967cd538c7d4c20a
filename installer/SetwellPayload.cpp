// The main install: the target folder, an existing folder in its place (set
// aside until the new one is installed), the payload archive beside it, its
// expansion, and the steps after it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "foundation/Files.h"
#include "foundation/FolderItem.h"
#include "foundation/Paths.h"
#include "foundation/Translocation.h"
#include "foundation/Utf8.h"
#include "foundation/ViewConst.h"
#include "installer/FolderReplacement.h"
#include "installer/InstallerClock.h"
#include "installer/InstallerFiles.h"
#include "installer/LabelNumbers.h"
#include "installer/PayloadStorage.h"
#include "installer/ProgramLocation.h"
#include "installer/SetwellMenuBar.h"
#include "installer/SetwellStubWindow.h"
#include "installer/SystemInfo.h"
#include "installer/YesNoDialog.h"
#include "installer/ZipFileToFolder.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/QtText.h"
#include "platform/UIServices.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kBytesPerWaitStep = 3'000'000;
constexpr std::int64_t kTicksPerWaitStep = 30;
constexpr int kLargestArchiveDeletions = 10;

const char* const kDeletionFailed =
    "Unable to delete existing installed folder.  Reboot the computer and try again or manually delete "
    "the previously installed application folder.";

// The payload opened for reading: a regular file itself, no link to
// something else and nothing that reads without end. -1 with the reason
// otherwise.
int OpenPayload(const std::string& path, std::string& reason) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int code = errno;
    reason = "The payload " + path +
             (code == ELOOP ? " is a link." : " cannot be read: " + std::string(std::strerror(code)) + ".");
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
  ::close(fd);
  reason = "The payload " + path + " is no file.";
  return -1;
}

// Copies the payload to the archive path whole, or says why not (a full
// disk with the archive's path).
bool CopyPayload(const std::string& payload, const std::string& archivePath, std::string& reason) {
  const int fd = OpenPayload(payload, reason);
  if (fd < 0) return false;
  const bool copied = AtomicCopyFromFile(archivePath, fd, 0644, reason);
  ::close(fd);
  if (!copied) reason += ".";
  return copied;
}

}  // namespace

std::string SetwellStubWindow::FailureText(const std::string& reason) const {
  std::string text = CustomLabel("Installation Failed", Label(LabelNumber::kInstallationFailed));
  if (!reason.empty()) text += ViewConst::gLineBreak + ViewConst::gLineBreak + reason;
  return text;
}

void SetwellStubWindow::ShowFailure(const std::string& reason) { UI().MessageBox(FailureText(reason)); }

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
  if (!CheckSetupNames()) return InstallOutcome::NotInstalled;
  const std::string name = fTargetFolder;
  const std::optional<FolderItem> afterProgram =
      fExecuteAfterName.empty() ? std::nullopt : GlobalsVy::MyGetFolderItem(resources + fExecuteAfterName);
  if (const std::optional<InstallOutcome> relocated = RelocateInstaller(resources + "Data#1")) {
    if (*relocated == InstallOutcome::HandedOver) Reached(InstallStage::kHandedOver);
    return *relocated;
  }

  const std::string parent = ChooseTargetParent();
  if (parent.empty()) {
    fTargetFolder.clear();
    return InstallOutcome::NotInstalled;
  }
  const std::string archivePath = parent + name + ".zip";
  // What an interrupted run of this install left is cleared first.
  ViewConst::FolderReplacement(parent + name).RecoverInterrupted();
  if (!TakeTargetFolder(parent + name)) return InstallOutcome::NotInstalled;
  ViewConst::FolderReplacement replacement(fTargetFolder);
  if (fInstallationPatch) replacement.RecoverInterrupted();
  if (!ClearExistingTarget(replacement)) return InstallOutcome::NotInstalled;
  std::string reason;
  ArchiveCopyAt(archivePath);
  if (!ObtainPayloadArchive(resources, archivePath, reason) || !InstallPayload(archivePath, replacement, reason) ||
      !FinishInstall(reason)) {
    AbandonInstall(archivePath, replacement, reason);
    return InstallOutcome::NotInstalled;
  }
  replacement.Commit();
  Reached(InstallStage::kEarlierRemoved);
  ZipFileDelete(archivePath, afterProgram);
  Reached(InstallStage::kInstalled);
  // The install is done all the same; the user learns why there is no alias.
  if (!fAliasProblem.empty()) {
    UI().MessageBox("The Desktop alias \"" + fAliasName + "\" was not made: " + fAliasProblem + ".");
  }
  return InstallOutcome::Installed;
}

// Names from the setup become paths: each must stay in its folder.
bool SetwellStubWindow::CheckSetupNames() {
  if (!ViewConst::IsPlainName(fTargetFolder)) {
    ShowFailure("The setup names no plain folder to install (\"" + fTargetFolder + "\").");
    return false;
  }
  if (!fExecuteAfterName.empty() && !ViewConst::IsPlainName(fExecuteAfterName)) {
    ShowFailure("The setup names no plain program to start (\"" + fExecuteAfterName + "\").");
    return false;
  }
  return true;
}

std::string SetwellStubWindow::ChooseTargetParent() {
  if (!fApplicationFolder) {
    const std::string picked = SelectTargetFolder(ViewConst::GetApplicationPath(), true);
    return picked.empty() ? std::string() : picked + "/";
  }
  // Made now, when the install needs it, not when the installer starts.
  const auto applications = ViewConst::GetApplicationFolder();
  std::error_code ec;
  if (applications) fs::create_directories(applications->Path(), ec);
  if (!applications || !applications->Directory()) {
    ShowFailure("The folder \"" + Folders::Applications() + "\" could not be made.");
    return {};
  }
  std::string parent = ViewConst::MyAbsolutePath(applications);
  if (!parent.empty() && parent.back() != '/') parent += '/';
  return parent;
}

bool SetwellStubWindow::TakeTargetFolder(const std::string& path) {
  fTargetFolder = path;
  if (!fInstallationPatch) return true;
  if (!ViewConst::DirectoryExists(fTargetFolder)) {
    UI().MessageBox(
        CustomLabel("Patch Failed.  No installation folder exists.", Label(LabelNumber::kPatchFailed)));
    return false;
  }
  fTargetFolder += "Patch";
  return true;
}

bool SetwellStubWindow::ClearExistingTarget(ViewConst::FolderReplacement& replacement) {
  // A patch folder left by an earlier run goes without asking.
  if (fInstallationPatch && ViewConst::FileExists(fTargetFolder)) {
    ShowInstallinProgress();
    ViewConst::DeleteFolderOrApp(fTargetFolder);
  }
  if (!ViewConst::FileExists(fTargetFolder)) return true;
  if (fPromptToReplace && !ConfirmReplace()) return false;
  // The earlier folder is only moved aside: it goes once the new one is
  // installed, and comes back should the install fail.
  const bool setAside = replacement.SetAside();
  if (setAside) {
    fEarlierKeptAt = replacement.SetAsidePath();
    Reached(InstallStage::kEarlierSetAside);
  }
  ShowInstallinProgress();
  TheInstallerClock().RunPendingEvents();
  if (!setAside) {
    UI().MessageBox("Install Aborted" + ViewConst::gLineBreak + ViewConst::gLineBreak + kDeletionFailed);
    return false;
  }
  return true;
}

bool SetwellStubWindow::ConfirmReplace() {
  YesNoDialog confirmation;
  const auto custom = [this](const QString& builtIn, std::int64_t number) {
    return ToQString(CustomLabel(builtIn.toStdString(), Label(number)));
  };
  confirmation.setWindowTitle(custom(confirmation.windowTitle(), LabelNumber::kConfirmation));
  confirmation.ConfirmLabel1()->setText(custom(confirmation.ConfirmLabel1()->text(), LabelNumber::kDestinationExists));
  confirmation.ConfirmLabel2()->setText(custom(confirmation.ConfirmLabel2()->text(), LabelNumber::kDeleteToContinue));
  confirmation.ConfirmLabel3()->setText(ToQString(fTargetFolder));
  confirmation.CancelBtn()->setText(custom(confirmation.CancelBtn()->text(), LabelNumber::kCancel));
  confirmation.OKBtn()->setText(custom(confirmation.OKBtn()->text(), LabelNumber::kOK));
  UI().RunModal(confirmation);
  return Utf8::EqualsIgnoreCase(confirmation.fBtnName, "OKBtn");
}

bool SetwellStubWindow::ObtainPayloadArchive(const std::string& resources, const std::string& archivePath,
                                             std::string& reason) {
  ShowInstallinProgress();
  if (ViewConst::FileExists(archivePath)) ViewConst::DeleteFile(archivePath);
  if (ViewConst::FileExists(resources + "Data#1")) {
    if (!CombineSplitSetup(resources + "Data#1", archivePath)) return false;
  } else if (!CopyPayload(resources + "Data2", archivePath, reason)) {
    return false;
  }
  if (ViewConst::EncryptDecryptFile(archivePath, false, fEncryptionLen, reason)) return true;
  reason += ".";
  return false;
}

// Expands the archive into a hidden folder beside the target, taking only
// the folder being installed, and renames that into place once whole; then
// shows the progress for the designed time.
bool SetwellStubWindow::InstallPayload(const std::string& archivePath, ViewConst::FolderReplacement& replacement,
                                       std::string& reason) {
  if (!replacement.BeginExpansion(reason) ||
      !ViewConst::ZipFileToFolder(archivePath, replacement.ExpansionFolder(), false, reason,
                                  ViewConst::ExtractFileName(fTargetFolder)) ||
      !replacement.PutInPlace(reason)) {
    return false;
  }
  // A patch folder in place is nothing installed yet: its merge is.
  if (!fInstallationPatch) Reached(InstallStage::kFolderPlaced);
  ZipFileProcess(archivePath, GlobalsVy::MyGetFolderItem(archivePath));
  return true;
}

// A patch is merged into the installed folder in place: its failures are
// said and it goes on. A new folder is installed only with all its
// post-install copies.
bool SetwellStubWindow::FinishInstall(std::string& reason) {
  if (fInstallationPatch) {
    Reached(InstallStage::kPatchMerging);
    ApplyInstallationPatch();
    Reached(InstallStage::kFolderPlaced);
    PostInstallCopy();
    Reached(InstallStage::kCopiesMade);
    return true;
  }
  if (PostInstallCopy()) {
    Reached(InstallStage::kCopiesMade);
    return true;
  }
  reason = "Not every installed file could be copied where the setup puts it.";
  return false;
}

void SetwellStubWindow::AbandonInstall(const std::string& archivePath, ViewConst::FolderReplacement& replacement,
                                       std::string reason) {
  ViewConst::DeleteFile(archivePath);
  if (!ViewConst::FileExists(archivePath)) fArchiveCopy.clear();
  const std::string notPutBack = replacement.Undo();
  // An earlier folder that could not be put back stays where it was set aside.
  Reached(notPutBack.empty() ? InstallStage::kNotBegun : InstallStage::kEarlierSetAside);
  if (!notPutBack.empty()) reason += (reason.empty() ? "" : " ") + notPutBack;
  if (!reason.empty()) ShowFailure(reason);
}

std::string SetwellStubWindow::SelectTargetFolder(const std::string& startPath, bool emptyOnCancel) {
  const std::string title = CustomLabel("", Label(LabelNumber::kChooserTitle));
  const std::string select = CustomLabel("Select", Label(LabelNumber::kSelect));
  const std::string cancel = CustomLabel("", Label(LabelNumber::kCancel));
  std::string chosen = UI().ChooseFolder(title, startPath, select, cancel);
  if (chosen.empty()) return emptyOnCancel ? std::string() : startPath;
  ViewConst::DropTrailingPathSeparator(chosen);
  if (!ViewConst::DirectoryExists(chosen) || ::access(chosen.c_str(), W_OK) != 0) {
    UI().MessageBox(CustomLabel("Cannot write to selected location.", Label(LabelNumber::kCannotWrite)));
    return {};
  }
  return chosen;
}

void SetwellStubWindow::ShowInstallinProgress() {
  MessageLabel()->setText(ToQString(CustomLabel("Install in Progress...", Label(LabelNumber::kInstallInProgress))));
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
  if (!ViewConst::FileExists(archivePath)) fArchiveCopy.clear();
}
