#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/FormWindow.h"

class QLineEdit;
class TolvModel;

// The modal dialog "Client Data": the clients' names and ages, the income
// goal and model settings, the income sources, the assets, the savings, the
// living-benefit annuity and the return range of the open case. Its opener
// creates it for one showing, calls Load, shows it, and after OK calls Save,
// which stores the fields with their range corrections and has the model
// (the main window, through TolvModel's virtual methods) run the case again.
//
// The dialog keeps no copy of the case: between Load and Save the values live
// in its fields only. It has no guard flag: the change handlers also run
// while Load fills the fields. It has no close box and no cancel key: only
// OKBtn (or Return) and CancelBtn close it, OKBtn not while a shown number
// field holds a text that is no number, an age no person can have or an
// amount no client has (TypedBounds).
class ClientDataDlg : public FormWindow {
public:
  explicit ClientDataDlg(TolvModel& model);

  // The form's rows in creation order.
  static std::vector<ControlRow> FormRows();

  // The row labels of each client (the captions "Client 1:" and "Client 2:" of
  // its rows, which take its first name), in the order the handlers set them.
  static const std::vector<std::string>& Client1RowLabels();
  static const std::vector<std::string>& Client2RowLabels();
  // The second client's rows: each row's fields and the labels standing with
  // them, shown only while there is a second client; Client2Controls has
  // them one after the other.
  static const std::vector<std::vector<std::string>>& Client2Rows();
  static const std::vector<std::string>& Client2Controls();
  // The one exemption from those rows: the group box "Name and Age:" shows
  // both clients at all times, as a second client is entered there, so its
  // second client's fields stand in no row and never hide.
  static constexpr const char* kBothClientsGroup = "GroupBox1";

  void OKBtn_Action();
  void CancelBtn_Action();
  void FirstName1Edit_TextChange();
  void FirstName2Edit_TextChange();
  void LivingBenefitAge1Edit_TextChange();
  void LivingBenefitReducedAgeEdit_TextChange();

  // Fills every field from the case record, then shows or hides client 2.
  void Load();
  // Stores every field into the case record, with the corrections and their
  // messages, holds the ages within a case file's bounds, models the case
  // again, sets the sliders and marks the case changed. Writes no control
  // and no file.
  void Save();
  // Shows the client-2 controls while first name 2 is not empty.
  void ShowHideClient2();

private:
  QLineEdit& Field(const char* name) const;
  std::string Text(const char* name) const;
  // The field's text as a typed number (TypedNumber): "" is 0; none when
  // the text is no number.
  std::optional<double> Number(const char* name) const;
  void SetText(const char* name, const std::string& text);
  void SetLabels(const std::vector<std::string>& labels, const std::string& text);

  bool CorrectEntries();  // true when the years were corrected

  TolvModel& fModel;
};
