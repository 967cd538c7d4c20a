// The second client's rows in both case dialogs: each client-2 field a
// dialog shows stands in one of its rows; whatever stands on the line of such
// a row, at any distance from it, is declared in a row (the second client's,
// which hides with it for a case with one client, or one of the case's that
// shares the line and shows); and the client data dialog's rows are the
// design's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <QLabel>

#include "Client2Lines.h"
#include "FirstDifference.h"
#include "app/CaseFields.h"
#include "dialogs/CaseFieldControls.h"
#include "dialogs/ClientDataDlg.h"
#include "dialogs/QuickEditDlg.h"
#include "tests/app/CaseFixture.h"

namespace {

using namespace GlobalModule;
using CaseFieldControls::Client2Rows;

struct Dialog {
  const char* name;
  // For the messages: where the second client's rows are declared with
  // their names, and where the rows sharing their lines are listed.
  const char* rowsDeclaredIn;
  const char* sharingListedIn;
  CaseDialogs which;
  Client2Rows rows;
  // The rows of the case or the first client that stand on a line of the
  // second client's and show beside it.
  Client2Rows rowsSharingTheirLines;
  // A container that shows both clients at all times, as the dialog
  // declares it: there a second client is entered.
  std::string alwaysShown;
  std::function<std::unique_ptr<FormWindow>(TolvModel&)> makeLoaded;
};

std::vector<Dialog> Dialogs() {
  return {{"Client Data", "dialogs/ClientDataDlgForm.cpp (its k…2 names, listed by ClientDataDlg::Client2Rows)",
           "a list like QuickEditDlg::RowsSharingClient2Lines, which the client data dialog does not need yet",
           CaseDialogs::ClientData, ClientDataDlg::Client2Rows(), {}, ClientDataDlg::kBothClientsGroup,
           [](TolvModel& model) {
             auto dialog = std::make_unique<ClientDataDlg>(model);
             dialog->Load();
             return std::unique_ptr<FormWindow>(std::move(dialog));
           }},
          {"Quick Edit", "dialogs/QuickEditDlgForm.cpp (its k…Row2 names, listed by QuickEditDlg::Client2Rows)",
           "QuickEditDlg::RowsSharingClient2Lines (dialogs/QuickEditDlgForm.cpp)", CaseDialogs::QuickEdit,
           QuickEditDlg::Client2Rows(), QuickEditDlg::RowsSharingClient2Lines(), "",
           [](TolvModel& model) {
             auto dialog = std::make_unique<QuickEditDlg>(model);
             dialog->Load();
             return std::unique_ptr<FormWindow>(std::move(dialog));
           }}};
}

// The client data dialog's client-2 controls, in the order ShowHideClient2
// sets them: the design's, which change only with a client-2 control added
// to the form or taken from it.
const std::vector<std::string> kDesignedClient2Controls{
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

// A control of the design that the rows leave out is named once: by the
// test that says how to declare it where it stands (below), else here
// (Client2Lines::CensusBeyond).
TEST(Client2Rows, ClientDatasAreTheDesignsInOrder) {
  TolvModel model;
  const Dialog dialog = Dialogs().front();
  const std::unique_ptr<FormWindow> window = dialog.makeLoaded(model);
  const std::vector<std::string>& listed = ClientDataDlg::Client2Controls();
  const std::vector<std::string> designed = Client2Lines::CensusBeyond(
      kDesignedClient2Controls, listed,
      Client2Lines::NamedWhereLeftOut(dialog.which, dialog.alwaysShown, *window, dialog.rows,
                                      dialog.rowsSharingTheirLines));
  if (listed != designed) {
    ADD_FAILURE() << "ClientDataDlg::Client2Rows against kDesignedClient2Controls: " << FirstDifference(listed, designed)
                  << ". kDesignedClient2Controls (tests/dialogs/Client2RowsTest.cpp) holds the design's, in this "
                     "order: a client-2 control added to the form is added there, and to its row's names in "
                     "dialogs/ClientDataDlgForm.cpp.";
  }
}

// What to mend where the second client's field stands in a row more than
// once, or on the line of one that does not list it; "" where it stands on
// no line of the rows (WhatTheirRowLacks). listed holds the controls of the
// second client's rows, where the field's control is not once.
std::string WhatItsRowLacks(const Dialog& dialog, const FormWindow& window, const CaseField& field,
                            const std::vector<std::string>& listed) {
  const auto times = std::ranges::count(listed, field.control);
  if (times > 1) {
    return "stands " + std::to_string(times) + " times among the second client's rows in " + dialog.rowsDeclaredIn +
           ": name it in one row only";
  }
  const QWidget& control = *window.Control<QWidget>(field.control);
  for (const std::string& name : listed) {
    const QWidget* rowField = window.Control<QWidget>(name);
    if (!rowField || qobject_cast<const QLabel*>(rowField) || !Client2Lines::OnTheLineOf(control, *rowField)) {
      continue;
    }
    return "stands on the line of " + name + ", a second client's, but no row lists it, so it shows without a " +
           "second client. A new column of that row is a name in the row's shape (RowNames::Income or " +
           "RowNames::Field in dialogs/RowNames.h, or the form's own, such as SavingsRowNames), set in the row's " +
           "names and listed by the shape's Controls(); a row of its own is declared by its names, with the " +
           "labels that stand with it, in " + dialog.rowsDeclaredIn;
  }
  return "";
}

// What to add so that the second client's fields of one line, in no row and
// on no line of one, hide with a row: a row left out of Client2Rows whole
// is said once, with what stands on its line in no other row.
std::string WhatTheirRowLacks(const Dialog& dialog, const FormWindow& window,
                              const std::vector<const CaseField*>& line, const std::vector<std::string>& listed) {
  std::string keys, controls;
  for (const CaseField* field : line) {
    keys += std::string(keys.empty() ? "" : ", ") + field->key;
    controls += std::string(controls.empty() ? "" : ", ") + field->control;
  }
  const std::vector<std::string> sharing = CaseFieldControls::ControlsOfRows(dialog.rowsSharingTheirLines);
  std::string standing = line.front()->control;
  for (const std::string& name : Client2Lines::OnItsLine(*window.Control<QWidget>(line.front()->control))) {
    if (!Client2Lines::Contains(listed, name) && !Client2Lines::Contains(sharing, name)) standing += ", " + name;
  }
  const bool one = line.size() == 1;
  return keys + " (" + controls + ") " + (one ? "belongs" : "belong") + " to the second client but " +
         (one ? "stands" : "stand") + " in none of the second client's rows, so " + (one ? "it shows" : "they show") +
         " without a second client: " + (one ? "its" : "their") +
         " row is declared by its names, with what stands on its line (" + standing + "), and listed, in " +
         dialog.rowsDeclaredIn;
}

TEST(Client2Rows, EverySecondClientFieldADialogShowsStandsInOneOfItsRows) {
  TolvModel model;
  for (const Dialog& dialog : Dialogs()) {
    SCOPED_TRACE(dialog.name);
    const std::unique_ptr<FormWindow> window = dialog.makeLoaded(model);
    const std::vector<std::string> listed = CaseFieldControls::ControlsOfRows(dialog.rows);
    for (const std::string& name : listed) {
      EXPECT_NE(window->Control<QWidget>(name), nullptr) << name << ", a second client's control in "
                                                         << dialog.rowsDeclaredIn << ", is no control of the form";
    }
    // The fields in no row and on no line of one, by their lines.
    std::vector<std::vector<const CaseField*>> lines;
    for (const CaseField* field : Client2Lines::HiddenClient2Fields(dialog.which, dialog.alwaysShown, *window)) {
      if (std::ranges::count(listed, field->control) == 1) continue;
      if (const std::string lacks = WhatItsRowLacks(dialog, *window, *field, listed); !lacks.empty()) {
        ADD_FAILURE() << field->key << " (" << field->control << ") " << lacks;
        continue;
      }
      const QWidget& control = *window->Control<QWidget>(field->control);
      const auto line = std::ranges::find_if(lines, [&](const std::vector<const CaseField*>& fields) {
        return Client2Lines::OnTheLineOf(control, *window->Control<QWidget>(fields.front()->control));
      });
      if (line == lines.end()) {
        lines.push_back({field});
      } else {
        line->push_back(field);
      }
    }
    for (const auto& line : lines) ADD_FAILURE() << WhatTheirRowLacks(dialog, *window, line, listed);
  }
}

// A label or field placed on a client-2 row's line, however far from its
// fields, but declared in no row would show beside nothing on a one-client
// case; every control declared in a client-2 row stands on the line of one
// of its fields.
TEST(Client2Rows, WhatStandsOnTheirLinesIsDeclaredInARow) {
  TolvModel model;
  for (const Dialog& dialog : Dialogs()) {
    SCOPED_TRACE(dialog.name);
    const std::unique_ptr<FormWindow> window = dialog.makeLoaded(model);
    // A second client's field left out of the rows is the test above's.
    const std::vector<std::string> fields =
        Client2Lines::ControlsOf(Client2Lines::HiddenClient2Fields(dialog.which, dialog.alwaysShown, *window));
    for (const Client2Lines::Standing& s :
         Client2Lines::UndeclaredOnClient2Lines(*window, dialog.rows, dialog.rowsSharingTheirLines)) {
      if (Client2Lines::Contains(fields, s.control)) continue;
      ADD_FAILURE() << s.control << (s.field == s.control ? "" : " (beside " + s.field + ")")
                    << " stands on a line of the second client's rows, but in no row: "
                    << "name it with the fields it stands with in " << dialog.rowsDeclaredIn
                    << ", so that it hides without a second client, or, when it stands with a field of the case or "
                    << "the first client, list that row in " << dialog.sharingListedIn;
    }
    for (const std::vector<std::string>& row : dialog.rows) {
      for (const std::string& name : row) {
        auto* control = window->Control<QWidget>(name);
        const bool besideAField = std::ranges::any_of(row, [&](const std::string& other) {
          auto* field = window->Control<QWidget>(other);
          return field && !qobject_cast<QLabel*>(field) && Client2Lines::OnTheLineOf(*control, *field);
        });
        EXPECT_TRUE(besideAField) << name << ", declared in a second client's row in " << dialog.rowsDeclaredIn
                                  << ", stands on the line of none of that row's fields";
      }
    }
  }
}

// The design's widest gap between a caption and its field ("Years To
// Model:") is far beyond what stands "close" to a field: a second client's
// caption left out of its row that far from its field is named all the same.
TEST(Client2Rows, ACaptionAtTheDesignsWidestGapLeftOutOfItsRowIsNamed) {
  TolvModel model;
  ClientDataDlg dialog(model);
  const QWidget* years = dialog.Control<QWidget>("DurationEdit");
  const QWidget* yearsCaption = dialog.Control<QWidget>("Label70");
  const int widestGap = years->x() - (yearsCaption->x() + yearsCaption->width());
  EXPECT_EQ(widestGap, 54);

  auto* caption = dialog.Control<QWidget>("Client2LLabel");
  const QWidget* field = dialog.Control<QWidget>("LivingBenefitAge2Edit");
  caption->move(field->x() - widestGap - caption->width(), caption->y());
  Client2Rows rows = ClientDataDlg::Client2Rows();
  for (std::vector<std::string>& row : rows) std::erase(row, "Client2LLabel");

  const std::vector<Client2Lines::Standing> undeclared =
      Client2Lines::UndeclaredOnClient2Lines(dialog, rows, {});
  const auto named = std::ranges::find(undeclared, std::string("Client2LLabel"), &Client2Lines::Standing::control);
  ASSERT_NE(named, undeclared.end());
  EXPECT_EQ(named->field, "LivingBenefitAge2Edit");
}

// A row left out of Client2Rows whole is one omission, named once: its
// field with what stands with it on its line, while a census of the
// client-2 controls (here the rows' own, whatever kDesignedClient2Controls
// holds) leaves the row to that test.
TEST(Client2Rows, ARowLeftOutOfTheListIsNamedOnceWithWhatStandsWithIt) {
  TolvModel model;
  Dialog dialog = Dialogs().front();
  const std::vector<std::string> census = CaseFieldControls::ControlsOfRows(dialog.rows);
  std::erase_if(dialog.rows, [](const std::vector<std::string>& row) {
    return Client2Lines::Contains(row, "LivingBenefitAge2Edit");
  });
  const std::unique_ptr<FormWindow> window = dialog.makeLoaded(model);
  const std::vector<std::string> listed = CaseFieldControls::ControlsOfRows(dialog.rows);
  const auto fields = CaseFields();
  const auto age2 = std::ranges::find_if(
      fields, [](const CaseField& field) { return field.control == std::string("LivingBenefitAge2Edit"); });
  ASSERT_NE(age2, fields.end());
  EXPECT_EQ(WhatItsRowLacks(dialog, *window, *age2, listed), "");
  EXPECT_THAT(WhatTheirRowLacks(dialog, *window, {&*age2}, listed),
              testing::HasSubstr("with what stands on its line (LivingBenefitAge2Edit, Client2LLabel), and listed, in "
                                 "dialogs/ClientDataDlgForm.cpp"));
  const std::vector<std::string> beyond = Client2Lines::CensusBeyond(
      census, listed,
      Client2Lines::NamedWhereLeftOut(dialog.which, dialog.alwaysShown, *window, dialog.rows,
                                      dialog.rowsSharingTheirLines));
  if (beyond != listed) ADD_FAILURE() << "the census names the row left out too: " << FirstDifference(listed, beyond);
}

// Without a second client the second client's rows hide whole, and the rows
// beside them stay.
TEST(Client2Rows, WithoutASecondClientTheirRowsHideAndTheRowsBesideThemShow) {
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
      for (const std::string& name : CaseFieldControls::ControlsOfRows(dialog.rows)) {
        EXPECT_EQ(window->Control<QWidget>(name)->isHidden(), !shown) << name;
      }
      for (const std::string& name : CaseFieldControls::ControlsOfRows(dialog.rowsSharingTheirLines)) {
        EXPECT_FALSE(window->Control<QWidget>(name)->isHidden()) << name;
      }
    }
  }
  ClearCase();
}

}  // namespace
