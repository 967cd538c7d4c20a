// The case file manager's window, its list and the commands that choose the
// open case: Open, New, Quit and Cancel.
#include "dialogs/TSelectDataFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <QTextEdit>

#include "app/AppMainWindow.h"
#include "app/CaseFile.h"
#include "app/Disclosure.h"
#include "app/GlobalModule.h"
#include "app/UserMessage.h"
#include "dialogs/CaseWindow.h"
#include "dialogs/TNameDataFile.h"
#include "foundation/DialogBracket.h"
#include "foundation/FolderItem.h"
#include "foundation/GlobalsVy.h"
#include "foundation/Paths.h"
#include "foundation/Utf8.h"
#include "model/TolvModel.h"
#include "platform/FocusKeeper.h"
#include "platform/FormListBox.h"
#include "platform/FormRegistry.h"
#include "platform/ListBoxes.h"
#include "platform/UIServices.h"

using namespace GlobalModule;

namespace {

WindowRecord SelectDataFileWindow() {
  WindowRecord r;
  r.width = 638;
  r.height = 373;
  r.frame = Frame::MovableModal;
  r.title = "Manage Client Data Files";
  r.closeBox = false;
  r.resizable = false;
  return r;
}

// The item data role under which a row keeps its file's name with the extension as it is on disk.
// The row shows "Plan" for "Plan.TOLV", from which the real name could not be rebuilt.
constexpr int kRealFileNameRole = Qt::UserRole;

// The case files of a folder: plain files (no folders, no links) whose
// extension is ".tolv" in any case, without hidden names, sorted by name
// ignoring case and then by bytes, since the folder's own order is arbitrary.
std::vector<std::string> CaseFileNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // The error-code forms throw nothing: a folder that cannot be read gives an empty list, and a
  // failure on the way ends the loop with the names found so far.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code kindError;
    // The link test comes first because is_regular_file follows links and would accept a link to a
    // file. An entry whose kind cannot be read is skipped.
    if (it->is_symlink(kindError) || !it->is_regular_file(kindError)) continue;
    std::string name = it->path().filename().string();
    if (name.front() == '.' || !Utf8::EqualsIgnoreCase(ViewConst::ExtractFileExt(name), ".tolv")) continue;
    names.push_back(std::move(name));
  }
  // The comparison by bytes settles names that are equal without case, so the order is the same
  // each time: "A.tolv" comes before "a.tolv".
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const int folded = Utf8::CompareIgnoreCase(a, b);
    return folded != 0 ? folded < 0 : a < b;
  });
  return names;
}

}  // namespace

TSelectDataFile::TSelectDataFile(CaseWindow& window) : FormWindow(SelectDataFileWindow()), fWindow(window) {
  BuildForm(FormRows());
  DataFileListbox().setHeaderHidden(true);
}

std::vector<ControlRow> TSelectDataFile::FormRows() {
  using W = TSelectDataFile;
  // The buttons form one column of equal size, so a row gives only what differs.
  auto button = [](const char* name, const char* caption, int top, int tab, void (W::*action)(),
                   Settings settings = Settings()) {
    return ControlRow{"push button", name, "", 0, 538, top, 80, 20, caption, settings.Tab(tab), "",
                      {On(Event::Action, action)}};
  };
  // Tab numbers do not follow the positions: after Import the keyboard goes to Open and Quit, then
  // to Advisor and Show. Cancel starts hidden and is shown by EnableBtns.
  return {
      {"list box", "DataFileListbox", "", 0, 20, 14, 506, 339, "",
       Settings().Columns(1).Tab(0).NoHorizontalScrollBar().RowHeight(20).GridLines(1, 1), "",
       {On(Event::Change, &W::DataFileListbox_Change), On(Event::DoubleClick, &W::DataFileListbox_DoubleClick)}},
      button("NewBtn", "New", 14, 1, &W::NewBtn_Action),
      button("CloneBtn", "Clone", 46, 2, &W::CloneBtn_Action),
      button("RenameBtn", "Rename", 78, 3, &W::RenameBtn_Action),
      button("DeleteBtn", "Delete", 110, 4, &W::DeleteBtn_Action),
      button("ExportBtn", "Export", 142, 5, &W::ExportBtn_Action),
      button("ImportBtn", "Import", 174, 6, &W::ImportBtn_Action),
      button("AdvisorBtn", "Advisor", 206, 9, &W::AdvisorBtn_Action),
      button("ShowBtn", "Show", 238, 10, &W::ShowBtn_Action),
      button("CancelBtn", "Cancel", 270, 11, &W::CancelBtn_Action, Settings().Hidden()),
      button("QuitBtn", "Quit", 301, 8, &W::QuitBtn_Action),
      button("OpenBtn", "Open", 333, 7, &W::OpenBtn_Action, Settings().Default()),
  };
}

const FormRegistration<TSelectDataFile> kSelectDataFileForm("case-file-manager", SelectDataFileWindow,
                                                            TSelectDataFile::FormRows);

FormListBox& TSelectDataFile::DataFileListbox() const { return *Control<FormListBox>("DataFileListbox"); }

void TSelectDataFile::DataFileListbox_Change() { EnableBtns(); }

// A double click can come with no row selected. The check stands before doOpenBtn because that
// would first offer to save changes, with nothing to open afterwards.
void TSelectDataFile::DataFileListbox_DoubleClick() {
  if (SelectedCaseName()) doOpenBtn();
}

void TSelectDataFile::NewBtn_Action() { doNewBtn(); }
void TSelectDataFile::CloneBtn_Action() { KeepingFocus(&TSelectDataFile::doCloneBtn); }
void TSelectDataFile::RenameBtn_Action() { KeepingFocus(&TSelectDataFile::doRenameBtn); }
void TSelectDataFile::DeleteBtn_Action() { KeepingFocus(&TSelectDataFile::doDeleteBtn); }
void TSelectDataFile::ExportBtn_Action() { KeepingFocus(&TSelectDataFile::doExportBtn); }
void TSelectDataFile::ImportBtn_Action() { KeepingFocus(&TSelectDataFile::doImportBtn); }
void TSelectDataFile::OpenBtn_Action() { doOpenBtn(); }
void TSelectDataFile::QuitBtn_Action() { doQuitBtn(); }
void TSelectDataFile::AdvisorBtn_Action() { doAdvisorBtn(); }
// Touches neither the record nor the path, so the case that was open stays open.
void TSelectDataFile::CancelBtn_Action() { hide(); }

// Refilling the list clears its selection for a moment, which disables the
// row commands, and Qt passes a disabled button's focus on to the next
// enabled one: the focus comes back to the pressed button, or goes to the
// list when the button stays disabled.
void TSelectDataFile::KeepingFocus(void (TSelectDataFile::*command)()) {
  const FocusKeeper keep(&DataFileListbox());
  (this->*command)();
}

// Fills the list from the folder and selects the open case's row. Without a client data folder the
// list stays empty.
void TSelectDataFile::RebuildList() {
  FormListBox& list = DataFileListbox();
  list.DeleteAllRows();
  const auto folder = GlobalsVy::MyGetFolderItem(fClientDataFolder);
  if (!folder) return;
  // The open case's row is its own file; a name that differs only in letter
  // case (a file renamed behind the program's back on a folder that ignores
  // case) is taken only when no row is that file.
  const std::string openFileName = ViewConst::ExtractFileName(fClientDataPath);
  int exact = -1, caseBlind = -1;
  for (const std::string& name : CaseFileNames(folder->Path())) {
    const int row = list.AddRow(ViewConst::ChangeFileExt(name, ""));
    list.topLevelItem(row)->setData(0, kRealFileNameRole, QString::fromStdString(name));
    // The first row that is the open file wins; once it is found, the file comparison is not made
    // again.
    if (exact < 0 && IsOpenCase(fClientDataFolder + ViewConst::GetPathSeparator() + name)) exact = row;
    if (Utf8::EqualsIgnoreCase(name, openFileName)) caseBlind = row;
  }
  // When neither kind of match was found, -1 is passed, which is no row.
  ListBoxes::SelectRow(list, exact >= 0 ? exact : caseBlind);
}

// An empty path means that no case is open. Equal texts match without touching the disk; otherwise
// the files themselves are compared, so two spellings of one path match. If that comparison fails,
// for instance because a file is gone, the answer is false.
bool TSelectDataFile::IsOpenCase(const std::string& path) {
  if (fClientDataPath.empty()) return false;
  if (path == fClientDataPath) return true;
  std::error_code error;
  return std::filesystem::equivalent(path, fClientDataPath, error);
}

// Clone, Rename, Delete, Export and Open work on the selected row and are disabled without one.
// Cancel is shown only while a case is open to go back to.
void TSelectDataFile::EnableBtns() {
  const bool selected = ListBoxes::SelectedRow(DataFileListbox()) >= 0;
  for (const char* name : {"CloneBtn", "RenameBtn", "DeleteBtn", "ExportBtn", "OpenBtn"}) {
    Control<QAbstractButton>(name)->setEnabled(selected);
  }
  Control<QAbstractButton>("CancelBtn")->setVisible(!fClientDataPath.empty());
}

// The order matters: EnableBtns reads the selection that RebuildList has just made.
void TSelectDataFile::Refresh() {
  RebuildList();
  EnableBtns();
}

std::optional<std::string> TSelectDataFile::SelectedCaseName() const {
  const FormListBox& list = DataFileListbox();
  const int row = ListBoxes::SelectedRow(list);
  if (row < 0) return std::nullopt;
  return list.Cell(row, 0);
}

// Built from the file name kept with the row, not from the shown text, so an extension such as
// ".TOLV" still leads to the file where letter case counts.
std::optional<std::string> TSelectDataFile::SelectedFilePath() const {
  const FormListBox& list = DataFileListbox();
  const int row = ListBoxes::SelectedRow(list);
  if (row < 0) return std::nullopt;
  const std::string fileName = list.topLevelItem(row)->data(0, kRealFileNameRole).toString().toStdString();
  return fClientDataFolder + ViewConst::GetPathSeparator() + fileName;
}

// No value means the user did not confirm; a confirmed empty name comes back as an empty string,
// which the caller must check for itself.
std::optional<std::string> TSelectDataFile::AskName(const std::string& proposed, bool focusName) {
  TNameDataFile dialog;
  dialog.SetName(proposed);
  if (focusName) dialog.FocusName();
  UI().RunModal(dialog);
  // The dialog leaves "OkBtn", spelt differently from the text here, so the comparison has to
  // ignore case. The close box leaves an empty name and counts as not confirmed.
  if (!Utf8::EqualsIgnoreCase(dialog.fBtnName, "OKBtn")) return std::nullopt;
  return dialog.Name();
}

// Gives the path for a new file of that name, or no value. An empty path from CaseFilePath ends
// here without a message; a file already there is reported with the caller's text.
std::optional<std::string> TSelectDataFile::FreeCasePath(const std::string& caseName,
                                                         const std::string& takenMessage) {
  const std::string path = CaseFilePath(caseName);
  if (path.empty()) return std::nullopt;
  if (ViewConst::FileExists(path)) {
    ShowMessage(takenMessage);
    return std::nullopt;
  }
  return path;
}

// Call this only when the record holds the case to show, because the number of years is taken from
// it.
void TSelectDataFile::ShowCaseInWindow(const std::string& caseName) {
  FormListBox& returns = fWindow.ReturnListbox();
  returns.DeleteAllRows();
  // One row per year, numbered from 1: a duration of 30 gives "1" to "30". The rows are made
  // before RandomListBoxInit puts the stored returns into them.
  for (std::int64_t year = 1; year <= fDuration; ++year) returns.AddRow(std::to_string(year));
  fWindow.SetTitle("Tolv Income Modeler: " + caseName);
  fWindow.DisclosureEdit().setPlainText(QString::fromStdString(DefaultDisclosure()));
  TolvModel& model = fWindow.Model();
  // False keeps the case's own returns instead of drawing new ones.
  model.InitYearsToModel(false);
  model.RandomListBoxInit();
  model.InitControls();
}

void TSelectDataFile::doOpenBtn() {
  // Asked before anything is changed, so a refusal leaves the open case and this window as they
  // were.
  if (!OfferToSaveChanges()) return;
  const auto name = SelectedCaseName();
  const auto path = SelectedFilePath();
  if (!name || !path) return;
  // A file that is not a whole case opens nothing: the case open before keeps
  // its path, title and fields.
  const std::string previousPath = fClientDataPath;
  // ClientDataRead is given no path, so the global path has to name the new file before the call;
  // the old one is kept to be put back on failure.
  fClientDataPath = *path;
  std::string why;
  if (!ClientDataRead(why)) {
    fClientDataPath = previousPath;
    ShowMessage("The case file \"" + *path + "\" was not opened: " + why + ".");
    Refresh();
    return;
  }
  ShowCaseInWindow(*name);
  hide();
  // A case without a first name for client 1 goes straight to the client data, after this window
  // has been hidden.
  if (fFirstName1.empty()) fWindow.doClientInfo();
}

// The path of the open case is replaced only after a name was confirmed and found free, so each
// earlier return leaves that case open.
void TSelectDataFile::doNewBtn() {
  if (!OfferToSaveChanges()) return;
  const auto name = AskName("", true);
  if (!name || name->empty()) return;
  const auto path = FreeCasePath(*name, "Client data already exists with name: " + *name);
  if (!path) return;
  fClientDataPath = *path;
  // The record holds the new-case values by now: without its file no case is open.
  if (!InitDataFile()) {
    fClientDataPath.clear();
    Refresh();
    return;
  }
  // The list is read again first, since the new file has no row until then. Unlike opening, this
  // leaves the window up, and EnableBtns then shows Cancel as the way to the new case.
  RebuildList();
  ListBoxes::SelectRow(DataFileListbox(), static_cast<int>(ViewConst::IndexOfFileName(&DataFileListbox(), *name)));
  ShowCaseInWindow(*name);
  EnableBtns();
}

void TSelectDataFile::doQuitBtn() {
  if (!OfferToSaveChanges()) return;
  // The offer above has already dealt with unsaved changes, so the mark is cleared before
  // quitting. The window hides only if QuitApplication returns true.
  fChanged = false;
  if (QuitApplication()) hide();
}
