#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "chart/XMLModule.h"
#include "chartdesign/BracketDialog.h"
#include "chartdesign/DelimitedData.h"

// "Import Data File": reads a comma- or tab-delimited text file and stores
// up to ten of its columns or lines into existing elements of the data file
// editor's array and list items. Only the value list is written; names,
// kinds and the number of items never change.
class TImportDataFileDlg : public BracketDialog {
public:
  static constexpr int kAssignmentRows = 10;

  TImportDataFileDlg();

  void Init(const VyStringListPtr& names, const VyStringListPtr& types, const VyStringListPtr& values);

  void OKBtn_Action();
  void CancelBtn_Action();
  void PickBtn_Action();
  void FormatChanged();
  void PickBtnClick();
  void OKBtnClick();

  VyStringListPtr fNames, fTypes, fValues;
  std::string fInputStr;     // the text of the file read, CR line ends
  std::string fDelimiterCh;  // the delimiter fixed when the file was read

private:
  bool ColumnChosen() const;
  // The item position (from 1) each assignment row goes to, 0 for none.
  std::vector<std::int64_t> Targets() const;

  std::vector<std::int64_t> fPopupItems;  // item position of every popup row, 0 for "Unused Data"
};
