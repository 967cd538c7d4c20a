#pragma once
#include <string>

#include "platform/FormWindow.h"

// The modal dialog "Name Client Data File" that asks for one case name. OK
// (or Return) leaves "OkBtn" in fBtnName, Cancel (or Esc) "CancelBtn"; its
// close box leaves fBtnName "". The name is returned as typed, at most 25
// characters; what it may be is decided by the opener.
class TNameDataFile : public FormWindow {
public:
  static constexpr int kMaxNameLength = 25;

  TNameDataFile();

  static std::vector<ControlRow> FormRows();

  void OkBtn_Action();
  void CancelBtn_Action();

  // The typed name, unchanged.
  std::string Name() const;
  void SetName(const std::string& name);
  void FocusName();
};
