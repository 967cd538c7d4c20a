// The second client's rows in both case dialogs: each client-2 field a
// dialog shows stands in one of its rows, every control that stands in such
// a row hides with it for a case with one client, and the client data
// dialog's rows are the design's.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include <QLabel>
#include <QLineEdit>

#include "app/CaseFields.h"
#include "dialogs/CaseFieldControls.h"
#include "dialogs/ClientDataDlg.h"
#include "dialogs/QuickEditDlg.h"
#include "tests/app/CaseFixture.h"

namespace {

using namespace GlobalModule;

struct Dialog {
  const char* name;
  const char* rowsListedIn;  // for the messages: where a control is added to its row
  CaseDialogs which;
  CaseFieldControls::Client2Rows rows;
  // A container that shows both clients at all times: there a second client
  // is entered.
  std::string alwaysShown;
  std::function<std::unique_ptr<FormWindow>(TolvModel&)> makeLoaded;
};

std::vector<Dialog> Dialogs() {
  return {{"Client Data", "ClientDataDlg::Client2Rows (dialogs/ClientDataDlgForm.cpp)", CaseDialogs::ClientData,
           ClientDataDlg::Client2Rows(), "GroupBox1",
           [](TolvModel& model) {
             auto dialog = std::make_unique<ClientDataDlg>(model);
             dialog->Load();
             return std::unique_ptr<FormWindow>(std::move(dialog));
           }},
          {"Quick Edit", "QuickEditDlg::Client2Rows (dialogs/QuickEditDlgForm.cpp)", CaseDialogs::QuickEdit,
           QuickEditDlg::Client2Rows(), "",
           [](TolvModel& model) {
             auto dialog = std::make_unique<QuickEditDlg>(model);
             dialog->Load();
             return std::unique_ptr<FormWindow>(std::move(dialog));
           }}};
}

// The second client's fields that the dialog hides with their rows.
std::vector<const CaseField*> HiddenClient2Fields(const Dialog& dialog, const FormWindow& window) {
  std::vector<const CaseField*> fields;
  for (const CaseField& field : CaseFields()) {
    if (field.owner != FieldOwner::Client2 || !field.ShownIn(dialog.which)) continue;
    const QWidget* parent = window.Control<QWidget>(field.control)->parentWidget();
    if (!dialog.alwaysShown.empty() && parent == window.Control<QWidget>(dialog.alwaysShown)) continue;
    fields.push_back(&field);
  }
  return fields;
}

// The labels and fields standing in a field's row: those of its container
// whose middle lies within the field's height, each close beside the field
// or beside another of them (what stands further right, as the quick-edit
// dialog's purchase amount does, is a row of its own). Buttons are not
// counted: that dialog's "Adjust Income" check box, client 1's, shares the
// height of client 2's living-benefit age.
std::vector<QWidget*> ControlsInRowOf(const FormWindow& window, const char* control) {
  constexpr int kNearby = 20;
  auto* field = window.Control<QWidget>(control);
  std::vector<QWidget*> candidates;
  for (QWidget* sibling : field->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const bool labelOrField = qobject_cast<QLabel*>(sibling) || qobject_cast<QLineEdit*>(sibling);
    const int middle = sibling->y() + sibling->height() / 2;
    if (labelOrField && middle >= field->y() && middle < field->y() + field->height()) candidates.push_back(sibling);
  }
  const auto beside = [](const QWidget* a, const QWidget* b) {
    return std::max(a->x(), b->x()) - std::min(a->x() + a->width(), b->x() + b->width()) <= kNearby;
  };
  std::vector<QWidget*> inRow{field};
  for (bool grew = true; grew;) {
    grew = false;
    for (QWidget* candidate : candidates) {
      if (std::ranges::count(inRow, candidate) == 0 &&
          std::ranges::any_of(inRow, [&](const QWidget* member) { return beside(candidate, member); })) {
        inRow.push_back(candidate);
        grew = true;
      }
    }
  }
  return inRow;
}

TEST(Client2Rows, ClientDatasAreTheDesignsThirtySevenInOrder) {
  const std::vector<std::string> designed{
      "Client2AssetLabel", "Client2AssetDollarLabel1", "Client2AssetDollarLabel2", "IRA2Edit", "NonQualified2Edit",
      "Client2SLabel", "Client2SDollarLabel", "SavingsAmount2Edit", "SavingsYears2Edit",
      "Client2LLabel", "LivingBenefitAge2Edit",
      "Client2SSLabel", "SocialSecurityAge2Edit", "SocialSecurityDollar2Label", "SocialSecurityAmount2Edit",
      "SocialSecurityCola2Edit", "SocialSecurityCola2PercentLabel", "SocialSecurityEndAge2Edit",
      "Client2PLabel", "PensionAge2Edit", "PensionAge2DollarLabel", "PensionAmount2Edit", "PensionCola2Edit",
      "PensionCola2PercentLabel", "PensionEndAge2Edit",
      "Client2OtherLabel", "OtherAge2Edit", "OtherAge2DollarLabel", "OtherAmount2Edit", "OtherEndAge2Edit",
      "Client2ALabel", "AnnuityAge2Edit", "AnnuityAge2DollarLabel", "AnnuityAmount2Edit", "AnnuityCola2Edit",
      "AnnuityCola2PercentLabel", "AnnuityEndAge2Edit"};
  // One a line, so that a failure shows the lines that differ.
  const auto lines = [](const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += name + "\n";
    return text;
  };
  EXPECT_EQ(lines(ClientDataDlg::Client2Controls()), lines(designed))
      << "These 37 controls, in this order, are the design's; a client-2 control added to the form is added here "
         "and to its row in ClientDataDlg::Client2Rows (dialogs/ClientDataDlgForm.cpp).";
}

TEST(Client2Rows, EverySecondClientFieldADialogShowsStandsInOneOfItsRows) {
  TolvModel model;
  for (const Dialog& dialog : Dialogs()) {
    SCOPED_TRACE(dialog.name);
    const std::unique_ptr<FormWindow> window = dialog.makeLoaded(model);
    const std::vector<std::string> listed = CaseFieldControls::ControlsOfRows(dialog.rows);
    for (const std::string& name : listed) {
      EXPECT_NE(window->Control<QWidget>(name), nullptr) << name << " in " << dialog.rowsListedIn
                                                         << " is no control of the form";
    }
    for (const CaseField* field : HiddenClient2Fields(dialog, *window)) {
      EXPECT_EQ(std::ranges::count(listed, field->control), 1)
          << field->key << " (" << field->control << ") belongs to the second client but stands in no row of "
          << dialog.rowsListedIn << ": add it to its row, with the labels beside it, so that it hides "
          << "without a second client";
    }
  }
}

// A label or field placed in a client-2 row but left out of the dialog's
// rows would show beside nothing on a one-client case.
TEST(Client2Rows, WithoutASecondClientEveryControlInTheirRowsIsHidden) {
  for (const Dialog& dialog : Dialogs()) {
    for (const char* secondName : {"", "Carl"}) {
      SCOPED_TRACE(std::string(dialog.name) + ", first name 2 '" + secondName + "'");
      ClearCase();
      SetNewCaseValues();
      fFirstName1 = "Ann";
      fFirstName2 = secondName;
      TolvModel model;
      const std::unique_ptr<FormWindow> window = dialog.makeLoaded(model);
      const bool shown = *secondName != '\0';
      std::set<std::string> seen;
      for (const CaseField* field : HiddenClient2Fields(dialog, *window)) {
        for (QWidget* control : ControlsInRowOf(*window, field->control)) {
          const std::string name = control->objectName().toStdString();
          if (!seen.insert(name).second) continue;
          EXPECT_EQ(control->isHidden(), !shown)
              << name << " stands in the row of " << field->control << (shown ? " but stays hidden" : " but shows")
              << " without a second client: list it with that row in " << dialog.rowsListedIn;
        }
      }
      for (const std::string& name : CaseFieldControls::ControlsOfRows(dialog.rows)) {
        EXPECT_TRUE(seen.count(name)) << name << ", listed in " << dialog.rowsListedIn
                                      << ", stands beside no field of the second client";
      }
    }
  }
  ClearCase();
}

}  // namespace
