#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/FormWindow.h"

class CaseWindow;
class FormListBox;

// The modal dialog "Manage Client Data Files": the case files of the client
// folder by case name, and the commands on them. It has no close box and no
// cancel key; Open and Cancel hide it, Quit ends the program, every other
// command leaves it open. Cancel is shown only while a case is open.
//
// Each row keeps the real file name of its case, so that a file whose
// extension is written in another case is used as itself; new files are
// always "<name>.tolv". Names typed for a new file pass the case name check,
// so nothing is written outside the client folder.
class TSelectDataFile : public FormWindow {
public:
  explicit TSelectDataFile(CaseWindow& window);

  static std::vector<ControlRow> FormRows();

  void DataFileListbox_Change();
  void DataFileListbox_DoubleClick();
  void NewBtn_Action();
  void CloneBtn_Action();
  void RenameBtn_Action();
  void DeleteBtn_Action();
  void ExportBtn_Action();
  void ImportBtn_Action();
  void OpenBtn_Action();
  void QuitBtn_Action();
  void AdvisorBtn_Action();
  void ShowBtn_Action();
  void CancelBtn_Action();

  // Refills the list from the client folder, sorted by name, and selects the
  // open case's row.
  void RebuildList();
  // Enables the row commands while a row is selected; Cancel shown while a case is open.
  void EnableBtns();

  void doCloneBtn();
  void doDeleteBtn();
  void doExportBtn();
  void doImportBtn();
  void doNewBtn();
  void doRenameBtn();
  void doQuitBtn();
  void doOpenBtn();
  void doAdvisorBtn();

  FormListBox& DataFileListbox() const;

private:
  // The selected row's case name and the real file name behind it.
  std::optional<std::string> SelectedCaseName() const;
  std::optional<std::string> SelectedFilePath() const;
  // The main window shows the open case: return list, title, disclosure,
  // the model run on the stored returns, the return columns and the sliders.
  void ShowCaseInWindow(const std::string& caseName);
  // True when the path is the open case's file itself (the same path, or the
  // same file under another name); a file whose name differs only in letter
  // case is another case.
  static bool IsOpenCase(const std::string& path);
  // The naming dialog with a proposed name; the typed name after OK.
  std::optional<std::string> AskName(const std::string& proposed, bool focusName = false);
  // The path of a typed name that is free; none (the user told why) when the
  // name is refused or taken.
  std::optional<std::string> FreeCasePath(const std::string& caseName, const std::string& takenMessage);
  void Refresh();
  // Runs a command on the files with the focus kept on the pressed button.
  void KeepingFocus(void (TSelectDataFile::*command)());

  CaseWindow& fWindow;
};
