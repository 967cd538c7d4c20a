#pragma once
#include <string>
#include <vector>

#include <QLineEdit>

#include "dialogs/ClientDataDlg.h"
#include "model/TolvModel.h"
#include "tests/fakes/FakeUIServices.h"

// A model that notes, in order, what a case edit asks of the window.
class RecordingModel : public TolvModel {
public:
  void InitYearsToModel(bool resetReturns) override {
    fCalls.push_back(resetReturns ? "InitYearsToModel(true)" : "InitYearsToModel(false)");
  }
  void InitControls() override { fCalls.push_back("InitControls"); }
  void InitReturnListBox() override { fCalls.push_back("InitReturnListBox"); }
  void RandomListBoxInit() override { fCalls.push_back("RandomListBoxInit"); }

  std::vector<std::string> fCalls;
};

inline QLineEdit& FieldOf(const ClientDataDlg& dialog, const std::string& name) {
  return *dialog.Control<QLineEdit>(name);
}

inline std::string TextOf(const ClientDataDlg& dialog, const std::string& name) {
  return FieldOf(dialog, name).text().toStdString();
}

// Types a whole text into a field, as one change.
inline void Type(ClientDataDlg& dialog, const std::string& name, const std::string& text) {
  FieldOf(dialog, name).setText(QString::fromStdString(text));
}

// The texts of the message boxes shown, in order.
inline std::vector<std::string> MessagesShown(const FakeUIServices& fake) {
  std::vector<std::string> messages;
  for (const FakeUIServices::Shown& shown : fake.fShown) {
    std::string text;
    for (const std::string& label : shown.labels) text += label;
    messages.push_back(text);
  }
  return messages;
}
