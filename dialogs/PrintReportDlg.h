#pragma once
#include <string>
#include <vector>

#include "platform/FormWindow.h"

class FormListBox;

// The modal dialog "Print Report": which report pages print, and in which
// order. The two lists hold the state while it is open; every page stands
// in one of them, and "Title & Disclosure" is always the first printed row.
// The four arrow buttons are shown only where their move is allowed, so a
// move always has a selected row to work on. Print (or Return) and Cancel
// (or Escape) close it; only Save, called by the opener, stores anything.
class PrintReportDlg : public FormWindow {
public:
  PrintReportDlg();

  static std::vector<ControlRow> FormRows();
  // The report's pages (its entries) in their canonical order, joined by "|".
  static const std::string& ReportPageNames();

  void OkBtn_Action();
  void CancelBtn_Action();

  // Fills the lists: "Title & Disclosure" and every page named anywhere in
  // fPrintPageOrder are printed, in canonical order; the first unprinted
  // row is selected.
  void Load();
  // The printed list into fPrintPageOrder, joined by "|", then the
  // preferences file written.
  void Save();
  // Shows or hides the four arrow buttons for the current selections.
  void EnableBtns();
  void RightBtnClick();
  void LeftBtnClick();
  void UpBtnClick();
  void DownBtnClick();

  FormListBox& UnprintedList() const;
  FormListBox& PrintedList() const;

private:
  void ShowButton(const char* name, bool shown);
};
