#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "chart/XMLModule.h"
#include "chartdesign/BracketDialog.h"
#include "chartdesign/DelimitedData.h"

// "Export Data File": writes the checked array and list items of the data
// file editor's lists as comma- or tab-delimited rows or columns to a text
// file the user names. The lists are only read.
class TExportDataFileDlg : public BracketDialog {
public:
  TExportDataFileDlg();

  void Init(const VyStringListPtr& names, const VyStringListPtr& types, const VyStringListPtr& values);

  void OKBtn_Action();
  void CancelBtn_Action();
  void NameListBox_CellAction();
  void FormatChanged();
  void ShowDimensions();
  void OKBtnClick();

  VyStringListPtr fNames, fTypes, fValues;

private:
  // The values of the checked rows, each that of the item its row was made
  // from; items, when given, receives those items' positions.
  std::vector<std::string> CheckedValues(std::vector<std::int64_t>* items = nullptr) const;
  // A message naming the first element the chosen format cannot hold so that
  // the file reads back as the items hold; "" when there is none.
  std::string ExportProblem() const;
  DelimitedData::Layout ChosenLayout() const;
  bool TabChosen() const;

  std::vector<std::int64_t> fRowItems;  // item position (from 1) of every list row
};
