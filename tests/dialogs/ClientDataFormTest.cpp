// The client data dialog's form: its controls by kind, places, keyboard
// order, and the only ways out of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "ClientDataSupport.h"
#include "platform/ControlKinds.h"
#include "platform/ControlTable.h"
#include "platform/TabPanel.h"

namespace {

// The design's controls by kind: they change only with a control added to
// the form or taken from it, which is named here among its kind's.
const std::map<std::string, std::set<std::string>> kDesignedControls{
    {"label",
     {"Label1", "Label66", "Label2", "Label5", "Label70", "Label67", "Label68", "Label3", "Label6", "Label71",
      "Label72", "Label9", "Label4", "Label8", "Label10", "Label78", "Label84", "Label85", "Label11", "Label12",
      "Label13", "Label14", "Client1SSLabel", "Label16", "Label18", "Client2SSLabel", "SocialSecurityDollar2Label",
      "SocialSecurityCola2PercentLabel", "Label20", "Label21", "Label22", "Label15", "Client1PLabel", "Label25",
      "Label27", "Client2PLabel", "PensionAge2DollarLabel", "PensionCola2PercentLabel", "Label32", "Label33",
      "Label77", "Client1OtherLabel", "Label56", "Client2OtherLabel", "OtherAge2DollarLabel", "Label29", "Label30",
      "Label31", "Label69", "Client1ALabel", "Label34", "Label36", "Client2ALabel", "AnnuityAge2DollarLabel",
      "AnnuityCola2PercentLabel", "Label38", "Label39", "Label40", "Label41", "Client1AssetLabel", "Label47",
      "Label45", "Client2AssetLabel", "Client2AssetDollarLabel1", "Client2AssetDollarLabel2", "Label49", "Label42",
      "Label51", "Label50", "Label54", "Label55", "Client1SLabel", "Client1SDollarLabel", "Client2SLabel",
      "Client2SDollarLabel", "Client1SLabel1", "Label73", "Client1SLabel11", "Label83", "Client1SLabel12", "Label79",
      "Client1SLabel13", "Client1LLabel", "Client2LLabel", "Client1LLabel1", "Client1SLabel121", "Label80",
      "Label62", "Label81", "Label63", "Label82"}},
    {"text field",
     {"FirstName1Edit", "LastName1Edit", "Client1AgeEdit", "Client1StartAgeEdit", "DurationEdit", "FirstName2Edit",
      "LastName2Edit", "Client2AgeEdit", "Client2StartAgeEdit", "IncomeInflationRateEdit", "AnnualLiabilityEdit",
      "LiabilityYearsEdit", "TotalIncomeGoalEdit", "ReliablePercentEdit", "TargetInvestmentWithdrawalRateEdit",
      "SocialSecurityAge1Edit", "SocialSecurityAmount1Edit", "SocialSecurityCola1Edit", "SocialSecurityEndAge1Edit",
      "SocialSecurityAge2Edit", "SocialSecurityAmount2Edit", "SocialSecurityCola2Edit", "SocialSecurityEndAge2Edit",
      "PensionAge1Edit", "PensionAmount1Edit", "PensionCola1Edit", "PensionEndAge1Edit", "PensionAge2Edit",
      "PensionAmount2Edit", "PensionCola2Edit", "PensionEndAge2Edit", "OtherAge1Edit", "OtherAmount1Edit",
      "OtherEndAge1Edit", "OtherAge2Edit", "OtherAmount2Edit", "OtherEndAge2Edit", "AnnuityAge1Edit",
      "AnnuityAmount1Edit", "AnnuityCola1Edit", "AnnuityEndAge1Edit", "AnnuityAge2Edit", "AnnuityAmount2Edit",
      "AnnuityCola2Edit", "AnnuityEndAge2Edit", "AnnuityPurchaseAmountEdit", "IRA1Edit", "NonQualified1Edit",
      "IRA2Edit", "NonQualified2Edit", "JointAssetsEdit", "CashReservesEdit", "SavingsAmount1Edit",
      "SavingsYears1Edit", "SavingsAmount2Edit", "SavingsYears2Edit", "LivingBenefitAmountEdit",
      "LivingBenefitGrowthRateEdit", "LivingBenefitWithdrawalRateEdit", "LivingBenefitAge1Edit",
      "LivingBenefitAge2Edit", "LivingBenefitReducedAgeEdit", "LivingBenefitReducedRateEdit", "LowRangeEdit",
      "HighRangeEdit"}},
    {"group box",
     {"GroupBox1", "GroupBox2", "GroupBox3", "GroupBox9", "GroupBox4", "AssetGroupBox", "GroupBox6", "GroupBox8",
      "GroupBox7"}},
    {"tab panel", {"TabPanel1"}},
    {"push button", {"OKBtn", "CancelBtn"}},
    {"radio button", {"SimpleRadio", "CompoundRadio"}},
    {"check box", {"ReducedIncomeCheckBox"}},
};

// Each control of the form under its row's kind (ControlRow::kind, the
// form builder's ControlKinds), built.
TEST(ClientDataForm, HasEveryControlByNameAndKind) {
  // The model is declared before the dialog built on it, so it is destroyed after the dialog. The
  // other tests here keep the same order.
  RecordingModel model;
  ClientDataDlg dialog(model);
  std::map<std::string, std::set<std::string>> built;
  for (const ControlRow& row : ClientDataDlg::FormRows()) {
    // A row that built no control is reported here and still goes into the map below, so it fails
    // once and is not reported again as missing from the form. The sets collapse repeats: two rows
    // with the same name and kind count as one.
    EXPECT_NE(dialog.Find(row.name), nullptr) << row.name << ": a row of the form that built no control";
    built[row.kind].insert(row.name);
  }
  // The kind under which kDesignedControls lists the name, or "".
  const auto listedKind = [](const std::string& name) {
    for (const auto& [kind, names] : kDesignedControls)
      if (names.contains(name)) return kind;
    // The empty string means that no kind lists the name. The caller tells this apart from a name
    // listed under another kind, since the two need different corrections to the table.
    return std::string();
  };
  // First direction, from the form to the table. If OKBtn were built from a "check box" row,
  // listedKind would give "push button", and the message would ask for the name to be moved under
  // "check box".
  for (const auto& [kind, names] : built) {
    for (const std::string& name : names) {
      const std::string listed = listedKind(name);
      if (listed.empty()) {
        ADD_FAILURE() << name << " (" << kind << "): a control of the form that kDesignedControls "
                      << "(tests/dialogs/ClientDataFormTest.cpp) lacks: a control added to the form goes there, "
                      << "under \"" << kind << "\"";
      } else if (listed != kind) {
        ADD_FAILURE() << name << " (" << kind << "): kDesignedControls lists it under \"" << listed
                      << "\": move it under \"" << kind << "\", its row's kind";
      }
    }
  }
  // Second direction, from the table to the form. The name is looked for under any built kind, so
  // a control that is merely listed under the wrong kind fails in the loop above and not here as
  // well.
  for (const auto& [kind, names] : kDesignedControls) {
    for (const std::string& name : names) {
      const bool onTheForm = std::ranges::any_of(built, [&](const auto& entry) { return entry.second.contains(name); });
      EXPECT_TRUE(onTheForm) << name << ": listed in kDesignedControls, but no row of ClientDataDlg::FormRows "
                             << "(dialogs/ClientDataDlgForm.cpp) has it: a control taken from the form leaves the list";
    }
  }
}

// Checks a dialog in which nothing has been typed, pressed or shown yet, so each value is what
// construction alone leaves behind.
TEST(ClientDataForm, WindowAndStartState) {
  RecordingModel model;
  ClientDataDlg dialog(model);
  EXPECT_EQ(dialog.windowTitle(), "Client Data");
  EXPECT_EQ(dialog.AreaSize(), QSize(1003, 604));
  // Equal minimum and maximum sizes are what keep the user from resizing the window, so the fixed
  // places of the controls always fit.
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
  // Pages are numbered from 0: the dialog starts on page 0, and "Assets" is the caption of the
  // second page.
  EXPECT_EQ(dialog.Control<TabPanel>("TabPanel1")->Value(), 0);
  EXPECT_EQ(dialog.Control<TabPanel>("TabPanel1")->Caption(1), "Assets");
  EXPECT_TRUE(dialog.Control<QRadioButton>("CompoundRadio")->isChecked());
  EXPECT_FALSE(dialog.Control<QRadioButton>("SimpleRadio")->isChecked());
  EXPECT_FALSE(dialog.Control<QCheckBox>("ReducedIncomeCheckBox")->isChecked());
  EXPECT_EQ(dialog.DefaultButton(), dialog.Control<QPushButton>("OKBtn"));
  // No button is registered for cancelling, although the form has a CancelBtn. This agrees with
  // OnlyTheButtonsAndReturnCloseIt, where Escape leaves the dialog open.
  EXPECT_EQ(dialog.CancelButton(), nullptr);
  EXPECT_EQ(dialog.Control<QLabel>("Client1SSLabel")->text(), "Client 1:");
  // The mask drops the vertical alignment bits that a label's alignment also carries, so only
  // left, centre or right is compared.
  EXPECT_EQ(dialog.Control<QLabel>("Label11")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(dialog.Control<QLabel>("Label1")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  EXPECT_TRUE(dialog.fBtnName.empty());
}

TEST(ClientDataForm, OddPlacesAsDesigned) {
  RecordingModel model;
  ClientDataDlg dialog(model);
  // Each rectangle is left, top, width, height, compared to the pixel. Small differences are part
  // of the expectation: NonQualified2Edit is 89 wide under a NonQualified1Edit of 90, and
  // AnnuityAge1Edit is 20 high where other fields are 22. Evening them out in the form fails this
  // test.
  const std::map<std::string, QRect> places{
      {"NonQualified2Edit", {252, 297, 89, 22}}, {"NonQualified1Edit", {252, 263, 90, 22}},
      {"Client1AgeEdit", {468, 41, 40, 22}},     {"Client2AgeEdit", {468, 68, 40, 22}},
      {"Label63", {676, 278, 80, 20}},           {"LivingBenefitReducedRateEdit", {583, 487, 38, 22}},
      {"AnnuityAge1Edit", {662, 401, 35, 20}},   {"Label14", {430, 241, 53, 20}},
      {"Label77", {824, 241, 53, 20}},           {"OtherEndAge1Edit", {833, 264, 35, 22}},
      {"Label69", {897, 375, 53, 20}},           {"Client2OtherLabel", {527, 299, 132, 20}},
      {"GroupBox4", {507, 352, 455, 153}},       {"TabPanel1", {20, 178, 963, 374}},
      {"OKBtn", {913, 564, 70, 20}},             {"Label9", {40, 102, 112, 17}}};
  for (const auto& [name, place] : places) {
    // The names belong to controls of several kinds, so each is fetched as a plain QWidget, which
    // is enough to ask for its bounds.
    EXPECT_EQ(dialog.Bounds(dialog.Control<QWidget>(name)), place) << name;
  }
}

namespace {

// The rows of "Name and Age:" that take the focus, by their tab numbers:
// the keyboard order the form gives the group.
std::vector<ControlRow> NameAndAgeStops() {
  std::vector<ControlRow> stops;
  for (const ControlRow& row : ClientDataDlg::FormRows()) {
    const ControlKind* kind = ControlKinds::Find(row.kind);
    // A row counts as a stop only if it sits directly in the group, its kind is known and takes
    // the focus, and the row itself does not opt out with noFocus. The null test must precede the
    // use of kind, because the lookup may find nothing.
    if (row.parent == ClientDataDlg::kBothClientsGroup && kind && kind->takesFocus && !row.settings.noFocus)
      stops.push_back(row);
  }
  // The sort is stable, so rows that share a tab number keep the order in which the form lists
  // them.
  std::ranges::stable_sort(stops, {}, [](const ControlRow& row) { return row.settings.tab; });
  return stops;
}

// The name of a client-1 control's twin of client 2 ("Client1AgeEdit":
// "Client2AgeEdit"), or "" for a name with no "1".
std::string Client2Twin(const std::string& name) {
  // Only the first "1" is replaced. For "FirstName1Edit" it is at index 9, so the result is
  // "FirstName" + "2" + "Edit". A later "1" in a name would stay as it is.
  const std::size_t one = name.find('1');
  return one == std::string::npos ? "" : name.substr(0, one) + "2" + name.substr(one + 1);
}

}  // namespace

// Tab goes through "Name and Age:" as its rows' tab numbers say, pressed as a
// person does, and those numbers go by client, not by the group's lines:
// each field of client 1 comes before its twin of client 2 (the same name
// with "2"), and both before the case's fields on the clients' lines (Years
// To Model, Income Inflation Rate), which reading line by line would put
// between them.
TEST(ClientDataForm, NameAndAgeTabOrderGoesByClientNotByRow) {
  const std::vector<ControlRow> stops = NameAndAgeStops();
  // Stops the test here, since stops.front() below needs at least one element.
  ASSERT_FALSE(stops.empty());
  std::map<std::string, std::size_t> place;
  // The right side of the assignment is evaluated before the new entry is inserted, so the first
  // row gets 0, the next 1, and so on. Each value is thus the row's index in stops, which the twin
  // lookup below relies on; that holds as long as the names are unique.
  for (const ControlRow& row : stops) place[row.name] = place.size();
  const char* const remedy = " (dialogs/ClientDataDlgForm.cpp, AddNameAndAge): Tab visits the group's fields by "
                             "increasing tab number, so the field's number sorts it there";

  std::vector<std::pair<const ControlRow*, const ControlRow*>> twins;
  std::set<std::string> clientFields;
  std::set<int> clientLines;
  for (const ControlRow& row : stops) {
    const auto twin = place.find(Client2Twin(row.name));
    // Skips the rows that start no pair: client 2's own fields and the case's fields, whose names
    // have no "1" or whose twin is not a stop in the group.
    if (twin == place.end()) continue;
    const ControlRow& two = stops[twin->second];
    // These pointers refer to elements of stops, which is const and lives to the end of the test,
    // so they stay valid.
    twins.emplace_back(&row, &two);
    clientFields.insert({row.name, two.name});
    // Lines are told apart by the exact top of their rows. A case field counts as being on a
    // client's line only if its top equals that of a paired field.
    clientLines.insert({row.top, two.top});
  }
  // Without any pair the loop below would check nothing and pass.
  ASSERT_FALSE(twins.empty()) << "no field of client 1 in the group has a twin of client 2";
  for (const auto& [one, two] : twins) {
    EXPECT_TRUE(place[one->name] < place[two->name])
        << two->name << " (tab " << two->settings.tab << ") comes before its twin of client 1, " << one->name
        << " (tab " << one->settings.tab << "): give it a tab number after its twin's" << remedy;
    for (const ControlRow& other : stops) {
      // Leaves only the case's fields that share a line with a client. Comparing client 2's field
      // with them is enough, because client 1's field has already been checked to come before its
      // twin.
      if (!clientLines.contains(other.top) || clientFields.contains(other.name)) continue;
      EXPECT_TRUE(place[two->name] < place[other.name])
          << two->name << " (tab " << two->settings.tab << ") comes after " << other.name << " (tab "
          << other.settings.tab << "), a field of the case on the clients' lines: Tab goes by client, both "
          << "clients' fields first, so give " << two->name << " a tab number before " << other.name << "'s" << remedy;
    }
  }

  RecordingModel model;
  ClientDataDlg dialog(model);
  dialog.show();
  QWidget* group = dialog.Control<QWidget>(ClientDataDlg::kBothClientsGroup);
  // The walk starts on the first stop by hand, so it tests the order within the group and not how
  // the focus gets there.
  dialog.Control<QWidget>(stops.front().name)->setFocus();
  std::vector<std::string> tabbed;
  // The walk ends when the focus is lost, when it leaves the group's direct children, or after as
  // many fields as there are stops. The last limit ends it even if Tab keeps circling inside the
  // group. Each name is recorded before Tab is pressed, so the first entry is the starting field.
  for (QWidget* focused = dialog.focusWidget(); focused && focused->parentWidget() == group &&
                                                tabbed.size() < stops.size();
       focused = dialog.focusWidget()) {
    tabbed.push_back(focused->objectName().toStdString());
    FakeUI::PressKey(dialog, Qt::Key_Tab);
  }
  for (std::size_t i = 0; i < stops.size(); ++i) {
    const std::string reached = i < tabbed.size() ? tabbed[i] : "a control outside the group";
    // A walk that ended early is reported as having left the group. The assertion stops at the
    // first mismatch, since one misplaced field shifts those after it.
    ASSERT_EQ(reached, stops[i].name) << "Tab number " << i + 1 << " in the group reaches " << reached
                                      << " where the rows' tab numbers put " << stops[i].name << " (tab "
                                      << stops[i].settings.tab << ")" << remedy;
  }
}

TEST(ClientDataForm, OnlyTheButtonsAndReturnCloseIt) {
  RecordingModel model;
  ClientDataDlg dialog(model);
  dialog.show();
  FakeUI::PressKey(dialog, Qt::Key_Escape);
  // Qt's close() returns false when the widget refuses to close, so this checks the refusal
  // itself, and the next line that the dialog still shows.
  EXPECT_FALSE(dialog.close());
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.fBtnName.empty());

  // Return is pressed from inside a text field, and the result must be the same as pressing OKBtn,
  // the default button: the dialog closes and fBtnName holds that button's name.
  FieldOf(dialog, "DurationEdit").setFocus();
  FakeUI::PressKey(dialog, Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.fBtnName, "OKBtn");

  // Return has closed the first dialog, so Cancel needs a fresh one. Both use the same model,
  // which lets the last check cover both ways out: neither makes a call on it.
  ClientDataDlg cancelled(model);
  cancelled.show();
  ASSERT_TRUE(FakeUI::PressButton(cancelled, "CancelBtn"));
  EXPECT_FALSE(cancelled.isVisible());
  EXPECT_EQ(cancelled.fBtnName, "CancelBtn");
  EXPECT_TRUE(model.fCalls.empty());
}

TEST(ClientDataForm, PagesShowTheirGroupsOnly) {
  RecordingModel model;
  ClientDataDlg dialog(model);
  // isVisible() is also false for a child of a window that is not shown, so the dialog must be
  // shown before the pages can be told apart.
  dialog.show();
  EXPECT_TRUE(dialog.Control<QWidget>("GroupBox2")->isVisible());
  EXPECT_FALSE(dialog.Control<QWidget>("AssetGroupBox")->isVisible());
  dialog.Control<TabPanel>("TabPanel1")->SetValue(1);
  EXPECT_FALSE(dialog.Control<QWidget>("GroupBox2")->isVisible());
  EXPECT_TRUE(dialog.Control<QWidget>("AssetGroupBox")->isVisible());
  EXPECT_TRUE(dialog.Control<QWidget>("GroupBox7")->isVisible());
}

// Leaves a picture of both pages, filled from a two-client case, for a person
// to look at.
TEST(ClientDataForm, GrabsBothPages) {
  RecordingModel model;
  ClientDataDlg dialog(model);
  Type(dialog, "FirstName1Edit", "Ann");
  Type(dialog, "LastName1Edit", "Berg");
  // Typing first name 2 while last name 2 is empty copies last name 1 into it, so "Berg" has to be
  // typed earlier for the picture to show it for both clients.
  Type(dialog, "FirstName2Edit", "Carl");
  Type(dialog, "Client1AgeEdit", "60");
  Type(dialog, "Client2AgeEdit", "57");
  // Both ages must be in place before this, because only a change to this field works out client
  // 2's age: 57 + (65 - 60) = 62 appears in LivingBenefitAge2Edit.
  Type(dialog, "LivingBenefitAge1Edit", "65");
  Type(dialog, "IRA1Edit", "250000");
  Type(dialog, "DurationEdit", "30");
  dialog.show();
  const std::filesystem::path folder = std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "client-data-dialog";
  // Creates missing parent folders too, and does nothing if the folder is already there.
  std::filesystem::create_directories(folder);
  auto* panel = dialog.Control<TabPanel>("TabPanel1");
  for (int page = 0; page < 2; ++page) {
    panel->SetValue(page);
    const QImage image = dialog.grab().toImage();
    // The grabbed image is measured in device pixels, so it matches the form's width of 1003 at a
    // display scale of 1.
    EXPECT_EQ(image.width(), 1003);
    // The page's caption becomes the file name, so the second page is saved as "Assets.png".
    // Captions must therefore differ between pages, or one picture would replace the other.
    EXPECT_TRUE(image.save(QString::fromStdString((folder / (panel->Caption(page) + ".png")).string())));
  }
}

}  // namespace
