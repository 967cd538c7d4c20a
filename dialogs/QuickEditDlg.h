#pragma once
#include <string>
#include <vector>

#include "platform/FormWindow.h"

class TolvModel;

// The modal dialog "Quick Edit": the open case's most-used values on six
// pages. Load shows them (numbers in the case file's own number text, so an
// untouched field reads back bit for bit); Save stores every field, hidden
// ones included, holds the years to model within 10 to 40 and the ages
// within a case file's bounds, has the model (the main window, through
// TolvModel's virtual methods) run again and marks the case changed. It
// writes no file itself. It has no close box and no cancel key: only OKBtn
// (or Return) and CancelBtn close it, OKBtn not while a shown number field
// holds a text that is no number, an age no person can have or an amount
// no client has (TypedBounds).
class QuickEditDlg : public FormWindow {
public:
  explicit QuickEditDlg(TolvModel& model);

  static std::vector<ControlRow> FormRows();
  // The second client's rows: each row's fields and the labels standing with
  // them, shown only for a case with a second client; Client2Controls has
  // them one after the other.
  static const std::vector<std::vector<std::string>>& Client2Rows();
  static const std::vector<std::string>& Client2Controls();
  // The rows of the case or the first client that stand on a line of a
  // second client's row, and show beside it hidden: the living-benefit
  // page's "Adjust Income" and the SPIA/DIA page's purchase amount.
  static const std::vector<std::vector<std::string>>& RowsSharingClient2Lines();

  void OKBtn_Action();
  void CancelBtn_Action();

  void Load();
  void Save();

private:
  TolvModel& fModel;
};
