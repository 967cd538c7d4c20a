#pragma once
#include <string>

#include "chartdesign/BracketDialog.h"

// "Manage Data and Chart Files": lists the data (".data") or chart (".chrt")
// files of the current chart's folder and makes, opens, renames, copies and
// deletes them. Every command acts on the folder at once; OK and Cancel only
// close the dialog. Without a chart folder the list stays empty and nothing
// can be made, so no command ever reaches outside that folder.
class TManageDataFilesDlg : public BracketDialog {
public:
  TManageDataFilesDlg();

  void OKBtn_Action();
  void CancelBtn_Action();
  void DataFileRadio_Action();
  void ChartFileRadio_Action();
  void FileNameListBox_DoubleClick();
  void FileNameListBox_Change();
  void NewBtn_Action();
  void EditBtn_Action();
  void DeleteBtn_Action();
  void RenameBtn_Action();
  void CopyBtn_Action();

  void FormCreate();
  void BuildFileList();
  void EnableBtns();
  void EditBtnClick();
  void DeleteBtnClick();
  void RenameBtnClick();
  void CopyBtnClick();
  void NewBtnClick();

  std::string fDirectoryName;  // the chart folder followed by "/"; "" when there is none

private:
  bool ShowsDataFiles() const;
  std::string SelectedName() const;
  void SelectName(const std::string& name);
  // The name typed in the file-name dialog with the extension forced; "" when cancelled.
  std::string AskFileName(const std::string& title, const std::string& preset, const std::string& ext);
  void RenameOrCopy(bool copy);
};
