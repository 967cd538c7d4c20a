// From the case record into the client data dialog and back: the texts Load
// shows, the corrections and messages of Save, and what Save asks of the
// window.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "ClientDataSupport.h"
#include "app/GlobalModule.h"
#include "dialogs/CaseFieldControls.h"
#include "foundation/NumberText.h"

namespace {

using namespace GlobalModule;

// Follows a case through ClientDataDlg and back: the case globals are set, Load fills the fields,
// Type changes some, Save stores and corrects them, and the globals, message boxes and model calls
// are compared with what is expected. The case lives in globals, so SetPassingCase must run again
// before each row of a table-driven test. The later tests work from the field table: kRangedRates
// states ranges, replacements and order, one test compares the rows with it and another types
// values at and beyond the ends. The last hands a lengthened copy of the table straight to
// CorrectRates, without a dialog.
const std::string kYearsMessage =
    "Years To Model\n\nThis value was changed to 40 since it must be in the range 10 to 40";
// The rate messages name only the range, while the years message also names the value put in. A
// wrong replacement of a rate would therefore not show in its message, and the tests compare the
// stored value as well.
const std::string kInflationMessage = "Income Inflation Rate must be a value between 0 and 6.";
const std::string kLowMessage = "Low Range must be a value between -50 and 50.";
const std::string kHighMessage = "High Range must be a value between -50 and 50.";
const std::string kGrowthMessage = "Annuity Income Growth Rate must be a value between 0 and 15.";
const std::string kWithdrawalMessage = "Annuity Income Withdrawal Rate must be a value between 3 and 10.";

// A one-client case whose every tested value passes Save's tests.
void SetPassingCase() {
  // The assignments below come after both calls so that they hold whatever those calls set. Values
  // a test needs to differ must in turn be set after this function.
  ResetGlobals();
  SetNewCaseValues();
  fFirstName1 = "Ann";
  // The ages are three years apart, so client 2 is 62 when client 1 is 65. The living-benefit age
  // stored for client 2 below is 70, which lets a test tell the stored age from one worked out
  // from the ages.
  fClient1Age = 60;
  fClient2Age = 57;
  fClient1StartIncomeAge = 65;
  fDuration = 30;
  fIncomeInflationRate = 3;
  fLivingBenefitGrowthRate = 5;
  fLivingBenefitWithdrawalRate = 5;
  fLivingBenefitAge1 = 65;
  fLivingBenefitAge2 = 70;
}

// GoogleTest builds a new fixture for each test, so the recorded boxes and calls start empty. The
// case does not: it is global, and SetUp puts it back before the test body runs.
class ClientDataLoadSave : public ::testing::Test {
protected:
  void SetUp() override { SetPassingCase(); }

  ScopedFakeUI fUI;
  RecordingModel fModel;
};

TEST_F(ClientDataLoadSave, LoadShowsTheCaseInEachFieldsForm) {
  fLivingBenefitCompound = false;
  // Whole-dollar display cuts the cents off: 1234.56 must show as 1234, where rounding would give
  // 1235. The zero in the next line must show as an empty field, not as "0".
  fIRA1 = 1234.56;
  fIRA2 = 0;
  fIncomeInflationRate = 3.25;
  fLowRange = -10;
  fLivingBenefitReducedIncome = true;
  fLivingBenefitReducedAge = 75;
  fLivingBenefitReducedRate = 4.5;
  ClientDataDlg dialog(fModel);
  dialog.Load();
  // The stored client 2 living-benefit age, not the derived 62.
  EXPECT_EQ(TextOf(dialog, "LivingBenefitAge2Edit"), "70");
  EXPECT_TRUE(dialog.Control<QRadioButton>("SimpleRadio")->isChecked());
  EXPECT_FALSE(dialog.Control<QRadioButton>("CompoundRadio")->isChecked());
  EXPECT_TRUE(dialog.Control<QCheckBox>("ReducedIncomeCheckBox")->isChecked());
  EXPECT_EQ(TextOf(dialog, "IRA1Edit"), "1234");
  EXPECT_EQ(TextOf(dialog, "IRA2Edit"), "");
  EXPECT_EQ(TextOf(dialog, "IncomeInflationRateEdit"), "3.25");
  EXPECT_EQ(TextOf(dialog, "LowRangeEdit"), "-10");
  EXPECT_EQ(TextOf(dialog, "DurationEdit"), "30");
  EXPECT_EQ(TextOf(dialog, "LivingBenefitReducedAgeEdit"), "75");
  EXPECT_EQ(TextOf(dialog, "LivingBenefitReducedRateEdit"), "4.5");
  EXPECT_EQ(dialog.Control<QLabel>("Client1PLabel")->text(), "Ann");
  // With no first name for client 2 these controls must be hidden. isHidden is asked because it
  // tells of the control's own hiding; isVisible would be false for all of them here, since the
  // dialog itself is never shown.
  for (const std::string& name : ClientDataDlg::Client2Controls()) {
    EXPECT_TRUE(dialog.Control<QWidget>(name)->isHidden()) << name;
  }
  EXPECT_TRUE(fModel.fCalls.empty());
  EXPECT_TRUE(fUI->fShown.empty());
}

TEST_F(ClientDataLoadSave, LoadShowsTheStoredLastNamesAndKeepsEmptyNamesLabels) {
  // An empty first name must leave the label's own "Client 1:" standing, while "Carl" replaces the
  // other label's text. That first name also counts as a second client, so the IRA2 field is no
  // longer hidden, although the last name is empty.
  fFirstName1 = "";
  fFirstName2 = "Carl";
  fLastName1 = "Berg";
  fLastName2 = "";
  ClientDataDlg dialog(fModel);
  dialog.Load();
  EXPECT_EQ(TextOf(dialog, "LastName2Edit"), "");
  EXPECT_EQ(dialog.Control<QLabel>("Client1SSLabel")->text(), "Client 1:");
  EXPECT_EQ(dialog.Control<QLabel>("Client2SSLabel")->text(), "Carl");
  EXPECT_FALSE(dialog.Control<QWidget>("IRA2Edit")->isHidden());
}

// An unedited dialog stores the case as it was.
TEST_F(ClientDataLoadSave, SaveOfAnUneditedDialogKeepsTheCase) {
  fTotalIncomeGoal = 50000.75;  // cents only come from a file; the dialog shows whole dollars
  // Unlike the income goal, this amount must come back with its fraction, so it guards against
  // whole-dollar handling being spread to every amount field.
  fSavingsAmount1 = 1200.5;
  fFirstName2 = "Carl";
  // The blanks around the name must survive the way through the field; trimming in Load or Save
  // would change a case nobody edited.
  fLastName2 = " Dahl ";
  // Cleared so that the check after Save proves Save sets it, even when no field was edited.
  fChanged = false;
  ClientDataDlg dialog(fModel);
  dialog.Load();
  dialog.Save();
  EXPECT_EQ(fTotalIncomeGoal, 50000);
  EXPECT_EQ(fSavingsAmount1, 1200.5);
  EXPECT_EQ(fLastName2, " Dahl ");
  EXPECT_EQ(fLivingBenefitAge2, 70);
  EXPECT_TRUE(fChanged);
  EXPECT_TRUE(fUI->fShown.empty());
  // Unchanged years must pass false, which leaves the returns alone; true would reset them merely
  // because OK was pressed. InitControls comes last, after the years are settled.
  EXPECT_EQ(fModel.fCalls, (std::vector<std::string>{"InitYearsToModel(false)", "InitControls"}));
}

TEST_F(ClientDataLoadSave, SaveCorrectsEntriesOutOfRange) {
  struct Case {
    const char* field;
    const char* entry;
    // A function and not a value, because the table is built before any Save: the global has to be
    // read after the row's entry has been stored.
    std::function<double()> stored;
    double expected;
    std::string message;
  };
  const auto years = [] { return double(fDuration); };
  const auto inflation = [] { return fIncomeInflationRate; };
  const auto start1 = [] { return double(fClient1StartIncomeAge); };
  const auto start2 = [] { return double(fClient2StartIncomeAge); };
  const auto age1 = [] { return double(fClient1Age); };
  const auto age2 = [] { return double(fClient2Age); };
  const auto target = [] { return fTargetInvestmentWithdrawalRate; };
  const auto low = [] { return fLowRange; };
  const auto high = [] { return fHighRange; };
  const auto growth = [] { return fLivingBenefitGrowthRate; };
  const auto withdrawal = [] { return fLivingBenefitWithdrawalRate; };
  const auto ira = [] { return fIRA1; };
  // The rows sit on both sides of each limit. Not every correction is announced: start age 39
  // becomes 65 and an empty age becomes 50 without a box. Nor do all fields treat bad entries
  // alike: client 1's age is 50 for an empty text but 0 for -3, and the target rate is 4 for an
  // empty text but keeps a typed 0. Years lose their fraction, so 12.9 is stored as 12.
  const Case cases[] = {
      {"DurationEdit", "9", years, 40, kYearsMessage},
      {"DurationEdit", "41", years, 40, kYearsMessage},
      {"DurationEdit", "", years, 40, kYearsMessage},
      {"DurationEdit", "10", years, 10, ""},
      {"DurationEdit", "40", years, 40, ""},
      {"DurationEdit", "12.9", years, 12, ""},
      {"IncomeInflationRateEdit", "6", inflation, 6, ""},
      {"IncomeInflationRateEdit", "6.01", inflation, 3, kInflationMessage},
      {"IncomeInflationRateEdit", "-0.5", inflation, 3, kInflationMessage},
      {"Client1StartAgeEdit", "39", start1, 65, ""},
      {"Client1StartAgeEdit", "40", start1, 40, ""},
      {"Client1StartAgeEdit", "", start1, 65, ""},
      {"Client2StartAgeEdit", "0", start2, 0, ""},  // no second client
      {"Client1AgeEdit", "", age1, 50, ""},
      // Held within the ages a person can have, as a case file's ages are
      // (OK refuses them before Save; these come through Save alone).
      {"Client1AgeEdit", "-3", age1, 0, ""},
      {"Client1AgeEdit", "-1.5", age1, 0, ""},
      {"Client1AgeEdit", "1e12", age1, 150, ""},
      {"Client2AgeEdit", "0", age2, 50, ""},
      {"TargetInvestmentWithdrawalRateEdit", "", target, 4, ""},
      {"TargetInvestmentWithdrawalRateEdit", "0", target, 0, ""},
      {"LowRangeEdit", "-50", low, -50, ""},
      {"LowRangeEdit", "-51", low, -10, kLowMessage},
      {"HighRangeEdit", "50", high, 50, ""},
      {"HighRangeEdit", "50.5", high, 20, kHighMessage},
      {"LivingBenefitGrowthRateEdit", "15", growth, 15, ""},
      {"LivingBenefitGrowthRateEdit", "15.5", growth, 5, kGrowthMessage},
      {"LivingBenefitWithdrawalRateEdit", "3", withdrawal, 3, ""},
      {"LivingBenefitWithdrawalRateEdit", "10", withdrawal, 10, ""},
      {"LivingBenefitWithdrawalRateEdit", "2.99", withdrawal, 5, kWithdrawalMessage},
      {"LivingBenefitWithdrawalRateEdit", "10.5", withdrawal, 5, kWithdrawalMessage},
      // A number past the double range is no number: 0, never infinity.
      {"IRA1Edit", "1e999", ira, 0, ""},
  };
  for (const Case& c : cases) {
    // Needed in each turn, since the row before has left its stored or replaced value in the
    // globals.
    SetPassingCase();
    // A fake for this row alone, so that the boxes of earlier rows are not counted among its
    // messages.
    ScopedFakeUI ui;
    ClientDataDlg dialog(fModel);
    dialog.Load();
    Type(dialog, c.field, c.entry);
    dialog.Save();
    const std::string context = std::string(c.field) + " \"" + c.entry + "\"";
    EXPECT_EQ(c.stored(), c.expected) << context;
    EXPECT_EQ(MessagesShown(*ui), c.message.empty() ? std::vector<std::string>{}
                                                     : std::vector<std::string>{c.message})
        << context;
    // Save corrects the case and not the field: after "41" the case holds 40 years while the field
    // still reads 41.
    EXPECT_EQ(TextOf(dialog, c.field), c.entry) << "Save wrote to the field: " << context;
  }
}

TEST_F(ClientDataLoadSave, Client2StartAgeIsCorrectedOnlyWithASecondClient) {
  ClientDataDlg dialog(fModel);
  dialog.Load();
  // The start age is typed while there is no second client, and the name only afterwards. Save
  // must judge by the name as it stands at Save, so 0 becomes 65; without the name the same 0 is
  // kept, as the table above shows.
  Type(dialog, "Client2StartAgeEdit", "0");
  Type(dialog, "FirstName2Edit", "Carl");
  dialog.Save();
  EXPECT_EQ(fClient2StartIncomeAge, 65);
  EXPECT_EQ(fFirstName2, "Carl");
}

TEST_F(ClientDataLoadSave, SixFailingEntriesGiveSixMessagesInOrder) {
  ClientDataDlg dialog(fModel);
  dialog.Load();
  // Typed in the reverse of the messages' order.
  Type(dialog, "LivingBenefitWithdrawalRateEdit", "11");
  Type(dialog, "LivingBenefitGrowthRateEdit", "-1");
  Type(dialog, "HighRangeEdit", "60");
  Type(dialog, "LowRangeEdit", "-60");
  Type(dialog, "IncomeInflationRateEdit", "7");
  Type(dialog, "DurationEdit", "5");
  // Each value is stored before it is tested: the box stands over the entry.
  double inflationWhileShown = 0;
  // Scripts are used up one per box, in order. The empty one is spent on the years box, so that
  // the next runs while the inflation box is up; the four boxes after that have no script.
  fUI->fModalScripts.push_back([](QWidget&) {});
  fUI->fModalScripts.push_back([&](QWidget&) { inflationWhileShown = fIncomeInflationRate; });
  dialog.Save();
  EXPECT_EQ(MessagesShown(*fUI), (std::vector<std::string>{kYearsMessage, kInflationMessage, kLowMessage,
                                                            kHighMessage, kGrowthMessage, kWithdrawalMessage}));
  // Seen from inside the box the rate is still the 7 that was typed; only after the box closes is
  // it 3. Replacing the value before showing the message would make this 3.
  EXPECT_EQ(inflationWhileShown, 7);
  EXPECT_EQ(fIncomeInflationRate, 3);
  EXPECT_EQ(fLowRange, -10);
  EXPECT_EQ(fHighRange, 20);
}

TEST_F(ClientDataLoadSave, CorrectedYearsRenumberTheListAndRunTheModel) {
  struct Case {
    std::int64_t before;
    const char* entry;
    std::vector<std::string> calls;
  };
  // What decides between true and false is the number of years after correction, compared with the
  // number before. From 30, an entry of 50 is corrected to 40, a real change, so the returns are
  // reset. From 40, the same entry ends at 40 again, so they are kept. An entry within range, such
  // as 35, needs no InitReturnListBox.
  const Case cases[] = {
      {30, "50", {"InitReturnListBox", "InitYearsToModel(true)", "InitControls"}},
      // Back to the years there were: the emptied list is filled from the stored returns.
      {40, "50", {"InitReturnListBox", "InitYearsToModel(false)", "RandomListBoxInit", "InitControls"}},
      {30, "35", {"InitYearsToModel(true)", "InitControls"}},
  };
  for (const Case& c : cases) {
    SetPassingCase();
    fDuration = c.before;
    // A recorder for each row, since fModel would carry the calls of earlier rows along.
    RecordingModel model;
    ClientDataDlg dialog(model);
    dialog.Load();
    Type(dialog, "DurationEdit", c.entry);
    dialog.Save();
    EXPECT_EQ(model.fCalls, c.calls) << c.before << " -> " << c.entry;
  }
}

TEST_F(ClientDataLoadSave, HiddenClient2FieldsAndOptionsAreStored) {
  ClientDataDlg dialog(fModel);
  dialog.Load();
  Type(dialog, "FirstName2Edit", "Carl");
  Type(dialog, "IRA2Edit", "5000");
  // Emptying the name hides client 2's fields again, but the 5000 typed meanwhile stays in its
  // field, and Save reads hidden fields too.
  Type(dialog, "FirstName2Edit", "");
  dialog.Control<QRadioButton>("SimpleRadio")->click();
  dialog.Control<QCheckBox>("ReducedIncomeCheckBox")->click();
  Type(dialog, "LivingBenefitReducedAgeEdit", "80");
  dialog.Save();
  EXPECT_EQ(fIRA2, 5000);
  EXPECT_EQ(fFirstName2, "");
  EXPECT_FALSE(fLivingBenefitCompound);
  EXPECT_TRUE(fLivingBenefitReducedIncome);
  EXPECT_EQ(fLivingBenefitReducedAge, 80);
  // A low range above the high range is stored as entered.
  Type(dialog, "LowRangeEdit", "30");
  // Each rate is tested against its own range only. Both 30 and 10 lie within -50 to 50, so
  // neither is replaced, and Save does not compare the two or swap them.
  Type(dialog, "HighRangeEdit", "10");
  dialog.Save();
  EXPECT_EQ(fLowRange, 30);
  EXPECT_EQ(fHighRange, 10);
  // A text of any length.
  const std::string longName(40000, 'a');
  Type(dialog, "LastName1Edit", longName);
  dialog.Save();
  EXPECT_EQ(fLastName1, longName);
}

// The rates the client data dialog holds within a range of their own, in
// the order OK tests them: the design's five. A rate given a range joins
// them here at its turn.
struct RangedRate {
  const char *key, *title;
  // Both ends belong to the range. The replacement is what gets stored for a value outside it.
  double low, high, replacement;
};
// Position matters: the first line is turn 1, the fifth turn 5, and the test below compares this
// order with the rows' turns. Each replacement lies within its own range, so a corrected rate
// passes when it is tested again.
const RangedRate kRangedRates[] = {
    {"IncomeInflationRate", "Income Inflation Rate", 0, 6, 3},
    {"LowRange", "Low Range", -50, 50, -10},
    {"HighRange", "High Range", -50, 50, 20},
    {"LivingBenefitGrowthRate", "Annuity Income Growth Rate", 0, 15, 5},
    {"LivingBenefitWithdrawalRate", "Annuity Income Withdrawal Rate", 3, 10, 5},
};

// A range dropped from its row, or changed, is named with what the row needs.
TEST(RatesInRange, AreHeldByTheirRowsInTurn) {
  std::map<std::string, const CaseField*> rows;
  for (const CaseField& field : CaseFields()) rows[field.key] = &field;
  std::vector<std::string> designed;
  for (const RangedRate& rate : kRangedRates) {
    // Added before the row is looked at, so that designed.size() is already this rate's turn,
    // counted from 1, when the failure text below prints it.
    designed.push_back(rate.key);
    // For a key without a row, operator[] inserts a null pointer. The ASSERT after it ends the
    // test there, before the pointer is followed.
    const CaseField* row = rows[rate.key];
    ASSERT_NE(row, nullptr) << rate.key << " has no row in app/CaseFields.cpp";
    EXPECT_EQ(std::string(row->title), rate.title)
        << rate.key << ": its title, the name its message gives it, is its row's (app/CaseFields.cpp)";
    // The range is optional, so its presence is tested first; a row without one makes this false
    // instead of reading limits that do not exist.
    const bool held = row->range && row->range->low == rate.low && row->range->high == rate.high &&
                      row->range->replacement == rate.replacement;
    EXPECT_TRUE(held) << rate.key << " is held within " << rate.low << " to " << rate.high << ", else replaced by "
                      << rate.replacement << ": its row in app/CaseFields.cpp ends with RateRange{.turn = "
                      << designed.size() << ", .low = " << rate.low << ", .high = " << rate.high
                      << ", .replacement = " << rate.replacement << "}";
  }
  // Each ranged rate the list lacks, then the order of those it lists.
  std::vector<std::string> inTurn;
  for (const CaseField* rate : CaseFieldControls::RatesInTurn(CaseFields())) {
    if (std::ranges::find(designed, rate->key) != designed.end()) {
      inTurn.push_back(rate->key);
      continue;
    }
    ADD_FAILURE() << rate->key << ": its row (app/CaseFields.cpp) holds it within " << rate->range->low << " to "
                  << rate->range->high << " at turn " << rate->range->turn << ", but kRangedRates "
                  << "(tests/dialogs/ClientDataLoadSaveTest.cpp) does not list it: add {\"" << rate->key << "\", \""
                  << rate->title << "\", " << rate->range->low << ", " << rate->range->high << ", "
                  << rate->range->replacement << "} there at place " << rate->range->turn
                  << ", with the range, title and replacement the design gives it";
  }
  // Rates that have lost their range were reported in the loop above. Taking them out here keeps
  // one missing rate from also shifting all those after it and being reported as a wrong order.
  std::erase_if(designed, [&](const std::string& key) { return std::ranges::find(inTurn, key) == inTurn.end(); });
  // By now both lists hold the same keys, as long as no key has two rows, so wherever inTurn has
  // an entry left, designed has one at the same place. Only the first difference is reported: with
  // the turns of LowRange and HighRange exchanged, that is place 2.
  const auto [at, listedAt] = std::ranges::mismatch(inTurn, designed);
  if (at != inTurn.end()) {
    ADD_FAILURE() << "OK tests " << *at << " in place " << (at - inTurn.begin() + 1) << ", where kRangedRates "
                  << "(tests/dialogs/ClientDataLoadSaveTest.cpp) has " << *listedAt << ": each rate's turn in its row "
                  << "(app/CaseFields.cpp) is its place in that list";
  }
}

// Each listed rate at Save, typed at its range's ends and just beyond them:
// kept within, replaced beyond, with its message. A rate given a range is
// tested here by its line in kRangedRates alone.
TEST_F(ClientDataLoadSave, EveryRangedRateIsHeldWithinItsRangeAtSave) {
  for (const RangedRate& rate : kRangedRates) {
    // Making a std::string of the key compares the characters; two plain C strings would be
    // compared by address.
    const auto row =
        std::ranges::find_if(CaseFields(), [&](const CaseField& f) { return f.key == std::string(rate.key); });
    ASSERT_NE(row, CaseFields().end()) << rate.key;
    const std::string message = std::string(rate.title) + " must be a value between " +
                                NumberText::GeneralDecimal(rate.low) + " and " + NumberText::GeneralDecimal(rate.high) +
                                ".";
    // For the inflation rate the four entries are 0 and 6, kept without a message, then -0.5 and
    // 6.5, both stored as 3 with one. Half a point is exact in binary, so the values can be
    // compared for equality.
    const struct {
      double typed, stored;
      bool told;
    } entries[] = {{rate.low, rate.low, false},
                   {rate.high, rate.high, false},
                   {rate.low - 0.5, rate.replacement, true},
                   {rate.high + 0.5, rate.replacement, true}};
    for (const auto& entry : entries) {
      SetPassingCase();
      ScopedFakeUI ui;
      ClientDataDlg dialog(fModel);
      dialog.Load();
      Type(dialog, row->control, NumberText::GeneralDecimal(entry.typed));
      dialog.Save();
      const std::string context = std::string(rate.key) + " typed " + NumberText::GeneralDecimal(entry.typed);
      // Read through the row's own link to its global, so a rate newly added to the list needs no
      // code here.
      EXPECT_EQ(row->ValueAs<double>(), entry.stored) << context;
      EXPECT_EQ(MessagesShown(*ui), entry.told ? std::vector<std::string>{message} : std::vector<std::string>{})
          << context;
    }
  }
}

// A rate the client data dialog hides for a case with one client is neither
// tested nor announced there; the first client's twin is. The design has no
// second client's rate with a range, so a copy of the table gains a pair.
double gTrialRate1, gTrialRate2;

TEST(RatesInRange, ASecondClientsRateIsLeftAloneWithoutASecondClient) {
  // Both trial rows get the same default, range and replacement and differ in key, global, owner,
  // title and turn. Of these only the owner can explain why one is corrected and the other left
  // alone.
  const auto trialRate = [](const char* key, double* global, FieldOwner owner, const char* title, int turn) {
    return CaseField{key, CaseSection::Client, FieldKind::Rate, global, 5, owner, "", CaseDialogs::ClientData, {},
                     title, false, RateRange{.turn = turn, .low = 0, .high = 10, .replacement = 5}};
  };
  // The rows are added to a copy, so the table the other tests read keeps its own. Turns 6 and 7
  // follow the five already taken.
  std::vector<CaseField> rows(CaseFields().begin(), CaseFields().end());
  rows.push_back(trialRate("TrialRate1", &gTrialRate1, FieldOwner::Client1, "Client 1 Trial Rate", 6));
  rows.push_back(trialRate("TrialRate2", &gTrialRate2, FieldOwner::Client2, "Client 2 Trial Rate", 7));
  const std::string client1Message = "Client 1 Trial Rate must be a value between 0 and 10.";
  const std::string client2Message = "Client 2 Trial Rate must be a value between 0 and 10.";
  struct Case {
    const char* firstName2;
    double rate2;
    std::vector<std::string> messages;
  };
  // Both rates start at 20, beyond 10. Without a second name, the second rate must stay 20 and
  // raise no box; with "Carl" both become 5, client 1's message first.
  const Case cases[] = {
      {"", 20, {client1Message}},
      {"Carl", 5, {client1Message, client2Message}},
  };
  for (const Case& c : cases) {
    // Puts the real rates within their ranges. CorrectRates goes through the whole table, and a
    // message from one of them would mix with the trial rates' messages.
    SetPassingCase();
    fFirstName2 = c.firstName2;
    gTrialRate1 = gTrialRate2 = 20;
    ScopedFakeUI ui;
    CaseFieldControls::CorrectRates(rows);
    EXPECT_EQ(MessagesShown(*ui), c.messages) << "first name 2 \"" << c.firstName2 << "\"";
    EXPECT_EQ(gTrialRate1, 5) << "first name 2 \"" << c.firstName2 << "\"";
    EXPECT_EQ(gTrialRate2, c.rate2) << "first name 2 \"" << c.firstName2 << "\"";
  }
}

}  // namespace
