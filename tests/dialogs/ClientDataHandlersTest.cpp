// The client rows follow the names, client 2's rows show only with a second
// client, and client 2's living-benefit age follows client 1's.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include <QCheckBox>
#include <QLabel>

#include "ClientDataSupport.h"

namespace {

// Whether each of a client's row labels reads the text; the others named.
::testing::AssertionResult EveryLabelReads(const ClientDataDlg& dialog, const std::vector<std::string>& labels,
                                           const std::string& text) {
  std::string otherwise;
  for (const std::string& name : labels) {
    const std::string shown = dialog.Control<QLabel>(name)->text().toStdString();
    if (shown != text) otherwise += " " + name + " \"" + shown + "\"";
  }
  if (otherwise.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "where \"" << text << "\" should show, these read otherwise:" << otherwise;
}

std::string Caption(const ClientDataDlg& dialog) {
  return dialog.Control<QCheckBox>("ReducedIncomeCheckBox")->text().toStdString();
}

// Names of the dialog's controls whose own visibility flag is off.
std::vector<std::string> HiddenControls(const ClientDataDlg& dialog) {
  std::vector<std::string> hidden;
  for (const ControlRow& row : ClientDataDlg::FormRows()) {
    if (dialog.Control<QWidget>(row.name)->isHidden()) hidden.push_back(row.name);
  }
  return hidden;
}

TEST(ClientDataNames, FirstName1NamesTheClient1RowsAndTheCheckBox) {
  RecordingModel model;
  ClientDataDlg dialog(model);
  Type(dialog, "FirstName1Edit", "Ann");
  EXPECT_TRUE(EveryLabelReads(dialog, ClientDataDlg::Client1RowLabels(), "Ann"));
  EXPECT_EQ(Caption(dialog), "Adjust income for Ann");
  EXPECT_TRUE(EveryLabelReads(dialog, ClientDataDlg::Client2RowLabels(), "Client 2:"));

  Type(dialog, "FirstName1Edit", "");
  EXPECT_TRUE(EveryLabelReads(dialog, ClientDataDlg::Client1RowLabels(), "Client 1"));
  EXPECT_EQ(Caption(dialog), "Adjust Income");

  // Blanks are a name; "&" shows as typed, not as a keyboard shortcut.
  Type(dialog, "FirstName1Edit", " Bo & Al ");
  EXPECT_EQ(dialog.Control<QLabel>("Client1LLabel")->text(), " Bo & Al ");
  EXPECT_EQ(Caption(dialog), "Adjust income for  Bo && Al ");
}

// A client's row added with its caption but left out of the row labels
// would keep "Client 1:" beside rows that show the name.
TEST(ClientDataNames, EveryClientRowCaptionTakesTheName) {
  RecordingModel model;
  ClientDataDlg dialog(model);
  Type(dialog, "FirstName1Edit", "Ann");
  Type(dialog, "FirstName2Edit", "Carl");
  // The lists hold the form's row captions and no other control.
  for (const auto& [list, labels, caption] :
       {std::tuple{"Client1RowLabels", ClientDataDlg::Client1RowLabels(), "Client 1:"},
        std::tuple{"Client2RowLabels", ClientDataDlg::Client2RowLabels(), "Client 2:"}}) {
    for (const std::string& name : labels) {
      const auto rows = ClientDataDlg::FormRows();
      const auto row = std::ranges::find(rows, name, &ControlRow::name);
      if (row != rows.end() && row->text == caption) continue;
      ADD_FAILURE() << name << ", listed in ClientDataDlg::" << list << " (dialogs/ClientDataDlg.cpp), is no row "
                    << "caption \"" << caption << "\" of dialogs/ClientDataDlgForm.cpp: the list holds the captions "
                    << "of the client's rows";
    }
  }
  for (const ControlRow& row : ClientDataDlg::FormRows()) {
    if (row.kind != "label" || (row.text != "Client 1:" && row.text != "Client 2:")) continue;
    const std::string shown = dialog.Control<QLabel>(row.name)->text().toStdString();
    if (shown == (row.text == "Client 1:" ? "Ann" : "Carl")) continue;
    ADD_FAILURE() << row.name << " captions a client's row but does not take the client's first name (it shows \""
                  << shown << "\"): list it in "
                  << (row.text == "Client 1:" ? "ClientDataDlg::Client1RowLabels" : "ClientDataDlg::Client2RowLabels")
                  << " (dialogs/ClientDataDlg.cpp)";
  }
}

TEST(ClientDataNames, FirstName2CopiesAnEmptyLastName2) {
  RecordingModel model;
  ClientDataDlg dialog(model);
  Type(dialog, "LastName1Edit", "Berg");
  Type(dialog, "FirstName2Edit", "C");
  EXPECT_EQ(TextOf(dialog, "LastName2Edit"), "Berg");
  EXPECT_TRUE(EveryLabelReads(dialog, ClientDataDlg::Client2RowLabels(), "C"));

  Type(dialog, "LastName2Edit", "Dahl");
  Type(dialog, "FirstName2Edit", "Carl");
  EXPECT_EQ(TextOf(dialog, "LastName2Edit"), "Dahl");
  EXPECT_EQ(Caption(dialog), "Adjust Income");

  // Also the change that empties first name 2 copies into an empty last name 2.
  Type(dialog, "LastName2Edit", "");
  Type(dialog, "FirstName2Edit", "");
  EXPECT_EQ(TextOf(dialog, "LastName2Edit"), "Berg");
  EXPECT_TRUE(EveryLabelReads(dialog, ClientDataDlg::Client2RowLabels(), "Client 2"));
}

TEST(ClientDataNames, ClearingFirstName2HidesExactlyClient2sRows) {
  RecordingModel model;
  ClientDataDlg dialog(model);
  EXPECT_TRUE(HiddenControls(dialog).empty());
  Type(dialog, "IRA2Edit", "1000");
  Type(dialog, "FirstName2Edit", "Carl");
  EXPECT_TRUE(HiddenControls(dialog).empty());
  Type(dialog, "FirstName2Edit", "");
  EXPECT_EQ(HiddenControls(dialog), [] {
    std::vector<std::string> inFormOrder;
    const auto& client2 = ClientDataDlg::Client2Controls();
    for (const ControlRow& row : ClientDataDlg::FormRows()) {
      if (std::find(client2.begin(), client2.end(), row.name) != client2.end()) inFormOrder.push_back(row.name);
    }
    return inFormOrder;
  }());
  EXPECT_EQ(TextOf(dialog, "IRA2Edit"), "1000");
  Type(dialog, "FirstName2Edit", " ");
  EXPECT_TRUE(HiddenControls(dialog).empty());
}

TEST(ClientDataNames, Client2LivingBenefitAgeFollowsClient1s) {
  struct Case {
    const char *age1, *age2, *livingBenefitAge1, *expected;
  };
  const Case cases[] = {
      {"60", "57", "65", "62"},     {"60", "63", "65", "68"},   {"0", "57", "65", "122"},
      {"60.5", "57", "65.5", "62.5"}, {"60", "57", "", "-3"},
      // Nothing when an age is empty or client 2's is 0.
      {"", "57", "65", "unchanged"}, {"60", "", "65", "unchanged"}, {"60", "0", "65", "unchanged"},
      // A difference past the 64-bit range is held at its limit.
      {"-1e300", "1e300", "1", "9.22337203685478e+18"},
      // Nothing from a text that is no number (yet): OK will name its field.
      {"1e999", "57", "65", "unchanged"}, {"60", "5 7", "65", "unchanged"}, {"60", "57", "6a", "unchanged"},
  };
  for (const Case& c : cases) {
    RecordingModel model;
    ClientDataDlg dialog(model);
    Type(dialog, "Client1AgeEdit", c.age1);
    Type(dialog, "Client2AgeEdit", c.age2);
    Type(dialog, "LivingBenefitAge2Edit", "unchanged");
    Type(dialog, "LivingBenefitAge1Edit", "x");  // so that the text below is a change
    Type(dialog, "LivingBenefitAge2Edit", "unchanged");
    Type(dialog, "LivingBenefitAge1Edit", c.livingBenefitAge1);
    EXPECT_EQ(TextOf(dialog, "LivingBenefitAge2Edit"), c.expected)
        << c.age1 << ", " << c.age2 << ", " << c.livingBenefitAge1;
  }
}

TEST(ClientDataNames, OnlyClient1sLivingBenefitAgeRecomputes) {
  RecordingModel model;
  ClientDataDlg dialog(model);
  Type(dialog, "Client1AgeEdit", "60");
  Type(dialog, "Client2AgeEdit", "57");
  Type(dialog, "LivingBenefitAge1Edit", "65");
  Type(dialog, "Client2AgeEdit", "50");
  Type(dialog, "LivingBenefitReducedAgeEdit", "70");
  EXPECT_EQ(TextOf(dialog, "LivingBenefitAge2Edit"), "62");
  // Without a second client the hidden field follows all the same.
  Type(dialog, "FirstName2Edit", "x");
  Type(dialog, "FirstName2Edit", "");
  Type(dialog, "LivingBenefitAge1Edit", "66");
  EXPECT_TRUE(FieldOf(dialog, "LivingBenefitAge2Edit").isHidden());
  EXPECT_EQ(TextOf(dialog, "LivingBenefitAge2Edit"), "56");
}

}  // namespace
