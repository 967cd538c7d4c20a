#pragma once
#include <string>
#include <vector>

#include "platform/FormWindow.h"

class TolvModel;

// The modal dialog "Advisor Information": the advisor's contact details and
// disclosure, either of the open case (Load, Save) or the defaults that new
// cases copy (LoadPreference, SavePreference). The disclosure is held with
// "|" in place of every line feed and edited with line feeds; its text area
// is disabled at every opening until "Edit Disclosure" is ticked. It has no
// close box and no cancel key: only OKBtn (or Return) and CancelBtn close it.
class AdvisorInfoDlg : public FormWindow {
public:
  explicit AdvisorInfoDlg(TolvModel& model);

  static std::vector<ControlRow> FormRows();
  // What an empty default disclosure becomes when the defaults are shown.
  static const std::string& DisclosureTemplate();

  void OKBtn_Action();
  void CancelBtn_Action();
  void EditDisclosureCheckBox_Action();

  void Load();
  // Stores the case's advisor fields, has the window show the new disclosure
  // and advisor labels, and marks the case changed. Writes no file.
  void Save();
  // An empty default disclosure is replaced by the template first, and keeps
  // it also when the dialog is cancelled.
  void LoadPreference();
  // Stores the default advisor fields only; writes no file.
  void SavePreference();

private:
  struct Fields {
    std::string *name, *business, *street, *cityStateZip, *phone, *email, *disclosure;
  };
  static Fields CaseFields();
  static Fields DefaultFields();
  void Fill(const Fields& fields);
  void Store(const Fields& fields) const;
  std::string Text(const char* name) const;
  void SetText(const char* name, const std::string& text);

  TolvModel& fModel;
};
