/*
 * Lists the data or chart files of the chart folder and creates, edits, deletes, renames and
 * copies them. The radio buttons decide which extension is listed, and the selected row names the
 * file the commands work on. Commands act on the disk at once; after one the list is read again
 * from the folder, which loses the selection, so the name is selected anew where it still matters
 * and the buttons are set to match. File names are joined directly to fDirectoryName, which ends
 * in a path separator or is empty when there is no folder.
 */
#include "chartdesign/TManageDataFilesDlg.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

#include "chart/ElementSeparator.h"
#include "chart/VyChart.h"
#include "chart/XMLModule.h"
#include "chartdesign/TDataFileEditorDlg.h"
#include "chartdesign/TFileNameDlg.h"
#include "foundation/DialogBracket.h"
#include "foundation/Files.h"
#include "foundation/FolderItem.h"
#include "foundation/GlobalsVy.h"
#include "foundation/MessageModal.h"
#include "foundation/Paths.h"
#include "foundation/Utf8.h"
#include "foundation/ViewConst.h"
#include "platform/FormRegistry.h"
#include "platform/ListBoxes.h"

namespace {

// The number passed to YesNoDialog after the question has been put in gErrorString.
constexpr std::int64_t kManagerFreeText = 999;
// Fetched with MyGetString and extended with the file name, whereas the next number is set as
// gConflictType itself.
constexpr std::int64_t kDeleteFileMessage = 26;
constexpr std::int64_t kCannotCreateDataFileMessage = 27;

using M = TManageDataFilesDlg;

WindowRecord ManagerWindow() {
  WindowRecord r;
  r.width = 410;
  r.height = 353;
  r.frame = Frame::MovableModal;
  r.title = "Manage Data and Chart Files";
  r.closeBox = false;
  r.resizable = false;
  return r;
}

std::vector<ControlRow> ManagerRows() {
  return {
      {"push button", "OKBtn", "", 0, 327, 313, 69, 20, "OK", Settings().Default().Tab(0), "",
       {On(Event::Action, &M::OKBtn_Action)}},
      {"push button", "CancelBtn", "", 0, 246, 313, 69, 20, "Cancel", Settings().Cancel().Tab(1), "",
       {On(Event::Action, &M::CancelBtn_Action)}},
      {"radio button", "DataFileRadio", "", 0, 20, 14, 80, 20, "Data Files", Settings().Selected().Tab(2), "",
       {On(Event::Action, &M::DataFileRadio_Action)}},
      {"radio button", "ChartFileRadio", "", 0, 112, 14, 87, 20, "Chart Files", Settings().Tab(3), "",
       {On(Event::Action, &M::ChartFileRadio_Action)}},
      {"list box", "FileNameListBox", "", 0, 20, 46, 295, 255, "", Settings().Columns(1).Tab(4), "",
       {On(Event::Change, &M::FileNameListBox_Change), On(Event::DoubleClick, &M::FileNameListBox_DoubleClick)}},
      {"push button", "NewBtn", "", 0, 327, 46, 69, 20, "New", Settings().Tab(5), "",
       {On(Event::Action, &M::NewBtn_Action)}},
      {"push button", "EditBtn", "", 0, 327, 78, 69, 20, "Edit", Settings().Tab(6), "",
       {On(Event::Action, &M::EditBtn_Action)}},
      {"push button", "DeleteBtn", "", 0, 327, 110, 69, 20, "Delete", Settings().Tab(7), "",
       {On(Event::Action, &M::DeleteBtn_Action)}},
      {"push button", "RenameBtn", "", 0, 327, 142, 69, 20, "Rename", Settings().Tab(8), "",
       {On(Event::Action, &M::RenameBtn_Action)}},
      {"push button", "CopyBtn", "", 0, 327, 174, 69, 20, "Copy", Settings().Tab(9), "",
       {On(Event::Action, &M::CopyBtn_Action)}},
  };
}

const FormRegistration<TManageDataFilesDlg> kManageDataFilesDlgForm("chart-folder-manager", ManagerWindow,
                                                                    ManagerRows);

// Folding the case lets "Sales.DATA" match the ".data" comparisons in this dialog. The dot is part
// of the result.
std::string LowerExt(const std::string& name) { return Utf8::Folded(ViewConst::ExtractFileExt(name)); }

// The six items a new data file starts with.
void WriteStartingItems(const std::string& path) {
  // items and values are paired by index, so an entry added to one needs its partner at the same
  // place in the other.
  const std::pair<const char*, const char*> items[] = {
      {"RunCount", "variable#integer"}, {"StartTime", "variable#units"},   {"TimeIncrement", "variable#units"},
      {"TimeUnit", "variable#units"},   {"IncrementCount", "variable#units"}, {"Run1_Value", "array#units#4"},
  };
  // The four joined elements agree with the 4 in "array#units#4" and with IncrementCount; change
  // them together. JoinElements supplies the separator, so it is not written out here.
  const std::string values[] = {"1", "0.0", "1", "Units", "4", JoinElements({"0.0", "1.0", "2.0", "3.0"})};
  auto names = std::make_shared<VyStringList>();
  auto types = std::make_shared<VyStringList>();
  auto texts = std::make_shared<VyStringList>();
  for (std::size_t i = 0; i < std::size(items); ++i) {
    names->AddStr(items[i].first);
    types->AddStr(items[i].second);
    texts->AddStr(values[i]);
  }
  XMLModule::WriteDataFile(path, "datafile", names, types, texts);
}

void ShowCannotCreateFile() {
  GlobalsVy::gConflictType = kCannotCreateDataFileMessage;
  GlobalsVy::PoseConflictDialog();
}

}  // namespace

TManageDataFilesDlg::TManageDataFilesDlg() : BracketDialog(ManagerWindow()) {
  BuildForm(ManagerRows());
  Control<QTreeWidget>("FileNameListBox")->setHeaderHidden(true);
  FormCreate();
}

// OK and Cancel do the same, because the commands have already changed the files and nothing is
// waiting to be kept or undone.
void TManageDataFilesDlg::OKBtn_Action() { hide(); }
void TManageDataFilesDlg::CancelBtn_Action() { hide(); }
void TManageDataFilesDlg::DataFileRadio_Action() { BuildFileList(); }
void TManageDataFilesDlg::ChartFileRadio_Action() { BuildFileList(); }
void TManageDataFilesDlg::FileNameListBox_DoubleClick() { EditBtnClick(); }
void TManageDataFilesDlg::FileNameListBox_Change() { EnableBtns(); }
void TManageDataFilesDlg::NewBtn_Action() { NewBtnClick(); }
void TManageDataFilesDlg::EditBtn_Action() { EditBtnClick(); }
void TManageDataFilesDlg::DeleteBtn_Action() { DeleteBtnClick(); }
void TManageDataFilesDlg::RenameBtn_Action() { RenameBtnClick(); }
void TManageDataFilesDlg::CopyBtn_Action() { CopyBtnClick(); }

// Without a chart object or a chart folder the path stays empty, New is disabled and the list
// comes up empty, which in turn disables the other command buttons.
void TManageDataFilesDlg::FormCreate() {
  const std::string folder = ViewConst::gVyChart ? ViewConst::gVyChart->fChartFolder : std::string();
  fDirectoryName = folder.empty() ? std::string() : folder + ViewConst::GetPathSeparator();
  Control<QWidget>("NewBtn")->setEnabled(!fDirectoryName.empty());
  BuildFileList();
}

bool TManageDataFilesDlg::ShowsDataFiles() const { return Control<QRadioButton>("DataFileRadio")->isChecked(); }

// Clearing the list drops the selection, so a caller that wants to keep it must remember the name
// first and call SelectName afterwards.
void TManageDataFilesDlg::BuildFileList() {
  auto& list = *Control<QTreeWidget>("FileNameListBox");
  list.clear();
  std::vector<std::string> names;
  std::error_code error;
  if (!fDirectoryName.empty()) {
    const std::string wanted = ShowsDataFiles() ? ".data" : ".chrt";
    // With the error code passed in, a folder that cannot be opened gives an empty list instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(fDirectoryName, error)) {
      const std::string name = entry.path().filename().string();
      // A folder named "Old.data" has the wanted extension but is not a regular file, so it is
      // left out.
      if (entry.is_regular_file(error) && LowerExt(name) == wanted) names.push_back(name);
    }
  }
  // Compares folded names, so "alpha" comes before "Beta"; a plain byte comparison would put
  // capitals first.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return Utf8::Folded(a) < Utf8::Folded(b);
  });
  for (const std::string& name : names) ListBoxes::AddRow(list, name);
  EnableBtns();
}

// The four commands that need a file are enabled together. New is left out because it depends only
// on the folder, which FormCreate has settled.
void TManageDataFilesDlg::EnableBtns() {
  const bool selected = ListBoxes::SelectedRow(*Control<QTreeWidget>("FileNameListBox")) >= 0;
  for (const char* name : {"EditBtn", "DeleteBtn", "RenameBtn", "CopyBtn"}) {
    Control<QWidget>(name)->setEnabled(selected);
  }
}

std::string TManageDataFilesDlg::SelectedName() const {
  const auto& list = *Control<QTreeWidget>("FileNameListBox");
  const int row = ListBoxes::SelectedRow(list);
  return row < 0 ? std::string() : list.topLevelItem(row)->text(0).toStdString();
}

// An empty name asks for row -1, meaning no selection; NewBtnClick uses this after a cancelled
// name dialog.
void TManageDataFilesDlg::SelectName(const std::string& name) {
  auto& list = *Control<QTreeWidget>("FileNameListBox");
  ListBoxes::SelectRow(list, name.empty() ? -1 : static_cast<int>(ViewConst::IndexOfFileName(&list, name)));
}

// Serves the Edit button, a double click and the last step of New. With no row selected it only
// refreshes the buttons, so New may call it even when no file came about.
void TManageDataFilesDlg::EditBtnClick() {
  std::string name = SelectedName();
  if (name.empty()) {
    EnableBtns();
    return;
  }
  const std::string ext = LowerExt(name);
  if (ext == ".data") {
    ViewConst::DialogStart("DataFileEditorDlg");
    TDataFileEditorDlg editor;
    editor.Init(fDirectoryName + name);
    ViewConst::ModalScriptShow(editor);
    ViewConst::DialogEnd(&editor);
  } else if (ext == ".chrt" && ViewConst::gVyChart) {
    ViewConst::gVyChart->EditChartFile(name);
  }
  // Editing may have changed what is in the folder, so the list is read again and the remembered
  // name is looked up in the new rows.
  BuildFileList();
  SelectName(name);
  EnableBtns();
}

void TManageDataFilesDlg::DeleteBtnClick() {
  const std::string name = SelectedName();
  if (name.empty()) return;
  // The question has to be in gErrorString before YesNoDialog is called. Only a yes deletes the
  // file and rebuilds the list; a no keeps the selection.
  GlobalsVy::gErrorString = GlobalsVy::MyGetString(kDeleteFileMessage) + "\r\r" + name;
  if (ViewConst::YesNoDialog(kManagerFreeText)) {
    ViewConst::DeleteFile(fDirectoryName + name);
    BuildFileList();
  }
  EnableBtns();
}

// Returns "" when the dialog was not closed with OK. An empty title keeps the dialog's own "File
// Name". The result is not checked here, so callers test it with IsPlainName before joining it to
// the folder.
std::string TManageDataFilesDlg::AskFileName(const std::string& title, const std::string& preset,
                                             const std::string& ext) {
  ViewConst::DialogStart("FileNameDlg");
  TFileNameDlg dialog;
  if (!title.empty()) dialog.setWindowTitle(QString::fromStdString(title));
  dialog.Control<QLineEdit>("FileNameEdit")->setText(QString::fromStdString(preset));
  ViewConst::ModalScriptShow(dialog);
  std::string name;
  if (Utf8::EqualsIgnoreCase(dialog.fBtnName, "OKBtn")) {
    // The extension of the file kind replaces whatever was typed, so "Sales.txt" becomes
    // "Sales.data" when ext is ".data". The text is read while the dialog object still exists.
    name = ViewConst::ChangeFileExt(dialog.Control<QLineEdit>("FileNameEdit")->text().toStdString(), ext);
  }
  ViewConst::DialogEnd(&dialog);
  return name;
}

void TManageDataFilesDlg::RenameBtnClick() { RenameOrCopy(false); }
void TManageDataFilesDlg::CopyBtnClick() { RenameOrCopy(true); }

// The file's kind comes from its own extension, not from the radio buttons. The new name is
// compared with the old one ignoring case, so renaming "sales.data" to "Sales.data" is refused.
// That test comes before the one for an existing file, which would otherwise offer to replace the
// file with itself.
void TManageDataFilesDlg::RenameOrCopy(bool copy) {
  const std::string name = SelectedName();
  if (name.empty()) return;
  const bool data = LowerExt(name) == ".data";
  const std::string kind = data ? "Data" : "Chart";
  const std::string title = copy ? "Name Copied " + kind + " File" : "Rename " + kind + " File";
  const std::string ext = data ? ".data" : ".chrt";
  const std::string newName = AskFileName(title, "Untitled" + ext, ext);
  if (newName.empty()) {
    EnableBtns();
    return;
  }
  // A typed name must stay inside the folder, and the file itself is no target.
  if (!ViewConst::IsPlainName(newName) || Utf8::EqualsIgnoreCase(newName, name)) {
    ShowCannotCreateFile();
    EnableBtns();
    return;
  }
  const std::string newPath = fDirectoryName + newName;
  // Answering no ends the command with both files and the selection unchanged.
  if (ViewConst::FileExists(newPath)) {
    GlobalsVy::gErrorString = "Replace existing file, " + newName + "?";
    if (!ViewConst::YesNoDialog(kManagerFreeText)) {
      EnableBtns();
      return;
    }
  }
  const std::string oldPath = fDirectoryName + name;
  // Exactly one of the two calls runs, and a false result brings up the message. The list is
  // rebuilt either way, so it shows what is on the disk afterwards.
  if (!(copy ? ViewConst::CopyFile(oldPath, newPath) : ViewConst::RenameFile(oldPath, newPath))) {
    ShowCannotCreateFile();
  }
  BuildFileList();
  SelectName(newName);
  EnableBtns();
}

// Chart files go straight to the chart editor with an empty name. For data files the name is asked
// first, the file is written, and it is then opened through the selection, as if the user had
// picked it and pressed Edit.
void TManageDataFilesDlg::NewBtnClick() {
  if (fDirectoryName.empty()) return;
  if (!ShowsDataFiles()) {
    std::string name;
    if (ViewConst::gVyChart) ViewConst::gVyChart->EditChartFile(name);
    BuildFileList();
    EnableBtns();
    return;
  }
  std::string name = AskFileName("", "Untitled.data", ".data");
  // A refused name is cleared, so the rest of the method runs as after a cancel: nothing is
  // written, nothing is selected and no editor opens.
  if (!name.empty() && !ViewConst::IsPlainName(name)) {
    ShowCannotCreateFile();
    name.clear();
  }
  // An existing file is not overwritten; it is selected and opened with its own content.
  if (!name.empty() && !ViewConst::FileExists(fDirectoryName + name)) WriteStartingItems(fDirectoryName + name);
  BuildFileList();
  // Must come after the rebuild, which adds the row for the new file, and before EditBtnClick,
  // which takes its file from the selection.
  SelectName(name);
  EditBtnClick();
  EnableBtns();
}
