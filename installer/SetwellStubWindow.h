#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/FolderItem.h"
#include "installer/HandOver.h"
#include "installer/SetupDataFields.h"
#include "platform/FormWindow.h"
#include "platform/LeftoverProcesses.h"
#include "platform/Picture.h"
#include "platform/UnplannedEnd.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class Canvas;
class SetwellMenuBar;
class ProgramOfTheRun;
namespace ViewConst {
class FolderReplacement;
}

// The installer's main window: the setup it reads from its own bundle, the
// custom labels through which every replaceable text passes, the checks of
// the machine made at start, the start-up that dresses the window, the
// install sequence with its pages and the installation of the payload.
class SetwellStubWindow : public FormWindow {
  Q_OBJECT
 public:
  SetwellStubWindow();
  ~SetwellStubWindow() override;

  // What the start-up leaves to the program: end at once, or show the window.
  enum class StartupResult { Quit, Show };
  // What the payload installation came to.
  enum class InstallOutcome { Installed, HandedOver, NotInstalled };
  // How far the install has come, in its order, for what a run that ends
  // unplanned says of it (installer/SetwellUnplannedEnd.cpp).
  enum class InstallStage {
    kNotBegun,         // nothing of the install stands: an earlier folder stands as it was
    kEarlierSetAside,  // the earlier folder is set aside, the new one not in place
    kPatchMerging,     // patch mode: the merge into the installed folder has begun
    kFolderPlaced,     // the new folder stands at the target (in patch mode: the patch is merged)
    kCopiesMade,       // and its post-install copies are made
    kEarlierRemoved,   // and the earlier folder is deleted
    kInstalled,        // and the alias and the program after the install are done
    kHandedOver,       // the install was handed to the relocated copy
  };

  // Setup data file ("Data", scrambled); each field's row: installer/SetupDataFields.
  std::string fTimeStamp;
  bool fApplicationFolder = false;
  std::string fExecuteAfterName;
  std::string fLogoPixelStr;
  std::int64_t fLogoWidth = 0;
  std::int64_t fLogoHeight = 0;
  std::string fPicturePixelStr;
  std::int64_t fPictureWidth = 0;
  std::int64_t fPictureHeight = 0;
  bool fPromptToReplace = false;
  std::string fExecuteBeforeName;
  std::string fBackgroundPixelStr;
  std::int64_t fBackgroundWidth = 0;
  std::int64_t fBackgroundHeight = 0;
  std::int64_t fEncryptionLen = 0;
  bool fCenterMessage = false;

  // Setup text file ("TextData").
  std::string fAgreement;
  std::string fMessage;
  std::string fURLActual;
  std::string fURLDisplayed;
  std::string fInfo;
  std::vector<std::string> fLabels;  // custom label i is entry i; none before ReadData
  std::string fTargetFolder;
  std::string fCopyright;
  std::string fWindowTitle;
  std::int64_t fDesktopAlias = 0;
  std::string fAliasTarget;
  std::string fAliasName;
  bool fInstallationPatch = false;
  std::string fInstallChoices;
  std::string fInstallOptions;
  std::string fMinOS;
  std::string fMinRAM;
  std::string fCompletionURL;
  std::string fPreInstallNotes;
  std::string fPostInstallNotes;
  std::string fPostCopy;

  // Reads both setup files from the bundle's "Contents/Resources" into the
  // properties their fields fill (installer/SetupDataFields). False, with
  // nothing changed and reason saying why, when the program has no bundle,
  // "Data" is missing, empty or no regular file of at most 64 MB, or a field
  // holds a value that its row of the table refuses.
  bool ReadData(std::string& reason);
  bool ReadData();

  // Fills the properties from the setup files' fields, in the table's
  // order; ReadData's work once the files are read and none of their fields
  // is refused.
  void TakeSetup(const SetupDataFields::FieldValues& values);

  // A long text of the setup: "$HTML$" and the hex form of UTF-16 text, or
  // plain text with "|" for each line feed.
  std::string ReadPlainOrHtmlText(const std::string& field) const;

  // label when it is not empty, else the built-in text.
  std::string CustomLabel(const std::string& builtIn, const std::string& label) const;

  // Custom label i of the table; "" for an entry the table does not have.
  std::string Label(std::int64_t i) const;

  // True when a file can be made in and deleted from the Applications
  // folder (made when missing); else a message and false.
  bool CheckAdminAccount();

  // True when the system version and memory meet fMinOS and fMinRAM; else
  // one message for each requirement missed and false.
  bool CheckMinOSorRAM();

  // Start-up: the window's open event runs DoStartup before the first show.
  StartupResult Event_Open();
  StartupResult DoStartup();

  // The one way the installer ends: hides the window and leaves the event
  // loop (when one runs); counted, so that tests can see it.
  void Quit();
  int QuitCount() const { return fQuitCount; }
  // The status the program exits with (docs/installer.md): 0 once the
  // payload's folder was installed, 2 when the install was handed to the
  // relocated copy (which exits with its own), 1 when nothing was installed.
  int ExitStatus() const;
  // What an end of the run that it did not plan says, by how far the
  // install has come, and the status it ends with where it still can: an
  // install that stands is never called "nothing installed".
  UnplannedEnd::Saying UnplannedEndSaying() const;
  // The install has come that far: an unplanned end says so from now on.
  void Reached(InstallStage stage);
  InstallStage Stage() const { return fStage; }
  // The installer's copy of its archive lies at the path ("": none stands
  // any more): an unplanned end names it too, as it stays behind.
  void ArchiveCopyAt(std::string path);

  // Controls.
  QPushButton* QuitBtn() const;
  QPushButton* InstallBtn() const;
  QLabel* MessageLabel() const;
  QProgressBar* ProgressBar1() const;
  QLabel* URLLabel() const;
  Canvas* PictureCanvas() const;
  Canvas* LogoCanvas() const;
  QLabel* CopyrightLabel() const;
  QCheckBox* AliasCheckBox() const;
  QPushButton* InfoBtn() const;
  SetwellMenuBar* MenuBar1() const;
  // The pictures of the two canvases (white made transparent) and the
  // window's backdrop; null when the setup has none.
  const PicturePtr& PictureImage() const { return fPictureImage; }
  const PicturePtr& LogoImage() const { return fLogoImage; }
  const PicturePtr& BackgroundImage() const { return fBackgroundImage; }

  // Handlers.
  void QuitBtn_Action();
  void InstallBtn_Action();
  void InfoBtn_Action();
  bool URLLabel_MouseDown(EventArgs& args);
  bool PictureCanvas_Paint(EventArgs& args);
  bool LogoCanvas_Paint(EventArgs& args);

  // The address a click on the address label opens; "" for none. Only web
  // addresses (http and https) are opened.
  std::string AddressToOpen() const;

  // Install sequence and pages.
  void OKBtnClicked();
  void InfoBtnClicked();
  // The pages before the install, by their table (installer/PagesBeforeInstall):
  // in the relocated run only those shown again. False when one was quit.
  bool ShowPagesBeforeInstall(bool relocatedRun);
  // The steps of the table's rows: each shows its page when the setup has
  // it and is true unless the person quit it.
  bool PreInstallNotesPage();
  bool AgreementPage();
  bool ChoicePage();
  bool OptionPage();
  // Shows a text in the text or the HTML page; true when it was accepted.
  bool ShowPage(const std::string& text, const std::string& title, std::int64_t titleLabel,
                const std::string& accept, std::int64_t acceptLabel, bool quitShown);

  // Payload installation.
  // The whole install of the payload: the setup's names checked, the target
  // chosen, an existing target cleared, the archive obtained and expanded,
  // then the patch, the post-copy list, the alias and the program after.
  InstallOutcome ExpandFolder();
  std::string SelectTargetFolder(const std::string& startPath, bool emptyOnCancel);
  void ShowInstallinProgress();
  void ZipFileProcess(const std::string& archivePath, const std::optional<FolderItem>& archive);
  void ZipFileDelete(const std::string& archivePath, const std::optional<FolderItem>& afterProgram);

  // Split payload and the relocated run. A payload split into pieces is
  // joined by a copy of the installer that runs from a private numbered
  // folder of the temporary folder; a hand-over file there tells the copy
  // the folder the user started the installer from.
  bool RunningRelocatedInstaller() const;
  // The hand-over file beside this run's bundle, when it holds a hand-over
  // as the first run writes it; none otherwise.
  std::optional<HandOver> HandOverOfThisRun() const;
  // HandedOver once a relocated copy was started, NotInstalled when it could
  // not be (said): either way this run must end without installing. None
  // when this run is the copy or the payload is not split.
  std::optional<InstallOutcome> RelocateInstaller(const std::string& firstPiece);
  // Joins the pieces into a new file at the archive path; false, with the
  // partial archive removed and the reason said, when a piece could not be
  // read, the archive not written or the user quit at the question for the
  // next disc.
  bool CombineSplitSetup(const std::string& firstPiece, const std::string& archive);
  bool SourceFolderIsCD(const std::string& folder) const;
  // Ejects the disc that holds the start folder; failures are ignored.
  void EjectCD();

  // The program run before the install and its clipboard handshake: false
  // when it asked to stop the install.
  bool DoExecuteBefore();
  // The desktop alias: a symbolic link on the Desktop to the installed item.
  // Why an alias that was wanted could not be made is kept in AliasProblem.
  void CreateAlias();
  const std::string& AliasProblem() const { return fAliasProblem; }
  // The text of a failure's message: "Installation Failed" (or its custom
  // label), and the reason when given.
  std::string FailureText(const std::string& reason) const;
  // Makes the link: the absolute target path, the Desktop folder and the
  // link's name. Why it could not, or "".
  std::string MakeAlias(const std::vector<std::string>& arguments);

  // The choice and option pages: true when none was needed or each shown was
  // left with Continue; choice and options change only for a page shown. A
  // page opens with the entry named by choice chosen (else the first) and
  // the entries named in options ticked.
  bool SelectChoiceAndOptions(std::string& choice, std::string& options);
  // Each page of it alone: true when the setup has none or it was left with
  // Continue.
  bool SelectChoice(std::string& choice);
  bool SelectOptions(std::string& options);

  // Installs the chosen choice and the ticked options from their archives
  // (in the bundle's Resources folder or downloaded), then shows the release
  // notes and opens the completion address; nothing when no folder was
  // installed. Each failure is said and the next part follows.
  void ExpandChoiceAndOptions(const std::string& choice, const std::string& options);
  // Fetches the archive at the address, streaming it into a new file
  // fileName beside the folder, expands it into the folder and removes it;
  // true when expanded. A reply that fails, ends short of the length it
  // declared or passes the archive limit is said in a message and its file
  // removed; a failed expansion gives its reason.
  bool DownloadURL(const std::string& url, const std::string& fileName, const std::string& folder, bool rename,
                   std::string& reason);
  bool DownloadURL(const std::string& url, const std::string& fileName, const std::string& folder, bool rename);
  // How long a download may take in all, in milliseconds; tests shorten it.
  int fDownloadTimeoutMs = 20'000;
  // How long what an earlier run's program left is given to end once asked,
  // before it is ended at once; tests shorten it.
  std::chrono::milliseconds fEndingPatience{LeftoverProcesses::kTimeToSave};

  // The installed folder: the target folder, without the "Patch" that patch
  // mode appends to it.
  std::string InstalledFolder() const;
  // Merges the patch folder (the target folder) into the installed folder,
  // then removes it; each failure is said in a message.
  void ApplyInstallationPatch();
  // Merges one folder of the patch, at the relative path below the patch
  // folder, into the installed folder, sub-folders included.
  void ApplyPatchFolder(const FolderItem& folder, const std::string& relativePath,
                        const std::string& installedPath);
  // Deletes a folder with everything in it; tests put a stand-in here.
  std::function<void(const std::string&)> fDeleteFolder;
  // Copies installed files to the places the setup's post-copy list names;
  // each entry that fails is said and the next one follows. False when any
  // failed.
  bool PostInstallCopy();

 private:
  void DressWindow();
  void SetBusy(bool busy);
  // The steps of ExpandFolder; each that fails has said why.
  bool CheckSetupNames();
  // The folder the target goes into, ending in "/"; "" when the user
  // cancelled or the Applications folder could not be made.
  std::string ChooseTargetParent();
  // fTargetFolder becomes the path, in patch mode with "Patch" appended once
  // the folder to patch is found.
  bool TakeTargetFolder(const std::string& path);
  // Moves what stands at fTargetFolder aside (asking first when the setup
  // says so); false when the user declined or it could not be moved.
  bool ClearExistingTarget(ViewConst::FolderReplacement& replacement);
  // The replace confirmation; true when the user chose OK.
  bool ConfirmReplace();
  // A fresh archive at the path, joined from the pieces or copied from the
  // bundle, and unscrambled. The steps after it expand the archive and put
  // the new folder in place, then merge the patch or make the post-install
  // copies. Each that fails gives the reason, or has said it ("").
  bool ObtainPayloadArchive(const std::string& resources, const std::string& archivePath, std::string& reason);
  bool InstallPayload(const std::string& archivePath, ViewConst::FolderReplacement& replacement,
                      std::string& reason);
  bool FinishInstall(std::string& reason);
  // Removes the archive and the new folder, puts the earlier folder back and
  // says why the install failed.
  void AbandonInstall(const std::string& archivePath, ViewConst::FolderReplacement& replacement,
                      std::string reason);
  // "Installation Failed" (or its custom label), and the reason when given.
  void ShowFailure(const std::string& reason = {});
  void InstallChoice(const std::string& choice, const std::string& resources);
  // Shows the text in the message label and repaints at once.
  void ShowPartsMessage(const std::string& text);

  std::string fStartFolder;  // of the relocated run, once the join has read it
  // The answers of the pages before the install (the choice and the
  // options), which a split install hands to its relocated run.
  HandOver fAnswers;
  std::string fAliasProblem;
  // What the install of this run came to: nothing installed until an
  // install says otherwise.
  InstallOutcome fOutcome = InstallOutcome::NotInstalled;
  InstallStage fStage = InstallStage::kNotBegun;
  std::string fEarlierKeptAt;  // where the earlier folder was set aside, while it is
  std::string fArchiveCopy;    // the installer's copy of its archive beside the target, while it stands
  PicturePtr fPictureImage;
  PicturePtr fLogoImage;
  PicturePtr fBackgroundImage;
  int fQuitCount = 0;
  // The program run before the install, from its start to this run's end:
  // its record tells every later run that this one is open.
  std::unique_ptr<ProgramOfTheRun> fProgramOfTheRun;
};

namespace Security {

// Brings the installer's windows to the front (as far as the desktop allows).
void MyProcessToTop();

}  // namespace Security
