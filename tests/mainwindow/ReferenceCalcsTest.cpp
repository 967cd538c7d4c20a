// The Reference Calcs page: its two calculators through the window, with
// messages answered by the fake UI services, and the IRR list.
#include <gtest/gtest.h>

#include <filesystem>

#include <QTest>

#include "app/GlobalModule.h"
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "tests/fakes/FakeUIServices.h"

namespace {

// Drives the page's two calculators by filling in fields, clicking their buttons and reading the
// result labels and the messages caught by the fake UI. One calculator gives the yearly return
// between two income bases, the other a future base and payment, each with compound and simple
// growth. The fixture surrounds the tests with a check that calculating leaves the open case
// alone. Tests that try several entries build a fresh window for each, so that the other fields
// hold their sample values.
std::string CalcLabelText(const QLabel* label) { return label->text().toStdString(); }

// Replaces the whole text at once without key events, so it passes by any validator; tests about
// what a person can type use QTest's keys instead.
void Type(QLineEdit* field, const char* text) { field->setText(QString::fromUtf8(text)); }

// The window is a member, so it is built before SetUp runs and shows its sample entries and
// results when a test begins.
class ReferenceCalcs : public ::testing::Test {
protected:
  void SetUp() override {
    // An open, unchanged case whose file does not exist: no calculator may write it.
    fCasePath = std::filesystem::temp_directory_path() / "ReferenceCalcsCase.tolv";
    // A file left by an earlier run would fail the check in TearDown.
    std::filesystem::remove(fCasePath);
    GlobalModule::fClientDataPath = fCasePath.string();
    // A recognizable value that TearDown expects to find again, so a calculator that wrote to this
    // setting would show.
    GlobalModule::fLowRange = -7;
  }
  // Runs after each test here, so each also proves that its clicks neither marked the case as
  // changed nor saved it.
  void TearDown() override {
    EXPECT_FALSE(GlobalModule::fChanged);
    EXPECT_FALSE(std::filesystem::exists(fCasePath));
    EXPECT_EQ(GlobalModule::fLowRange, -7);
  }

  std::vector<std::string> IrrTexts() const {
    return {CalcLabelText(w.ReturnLabel())};
  }
  // The expected lists follow this order: compound base, simple base, compound payment, simple
  // payment.
  std::vector<std::string> FutureTexts() const {
    return {CalcLabelText(w.CompoundFutureBaseLabel()), CalcLabelText(w.SimpleFutureBaseLabel()),
            CalcLabelText(w.CompoundPaymentLabel()), CalcLabelText(w.SimplePaymentLabel())};
  }
  // Messages pile up in the order shown until a test clears fShown, each as "kind: text".
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& shown : ui->fShown) texts.push_back(shown.what + ": " + shown.text);
    return texts;
  }

  std::filesystem::path fCasePath;
  // Declared before the window so that the fake is in place while the window is built and outlives
  // it.
  ScopedFakeUI ui;
  TolvWindow w;
};

using Texts = std::vector<std::string>;

}  // namespace

TEST_F(ReferenceCalcs, SampleEntriesShowTheirOwnResultsAndRecalculateKeepsThem) {
  EXPECT_EQ(IrrTexts(), Texts{"8.59%"});
  // The samples work out as 289,652 at 6% for 9 years: 289,652 x 1.06^9 = 489,361 compound and
  // 289,652 x 1.54 = 446,064 simple; the payments are 6% of each.
  EXPECT_EQ(FutureTexts(), (Texts{"$489,361", "$446,064", "$29,362", "$26,764"}));
  // Emptied so that the text found later must come from the click, not from the window's start.
  w.ReturnLabel()->clear();
  w.RecalculateBtn()->click();
  w.RecalculateFutureIncomeBtn()->click();
  EXPECT_EQ(IrrTexts(), Texts{"8.59%"});
  EXPECT_EQ(FutureTexts(), (Texts{"$489,361", "$446,064", "$29,362", "$26,764"}));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ReferenceCalcs, IncomeBaseReturnOfFallingBasesAndFractionalYears) {
  Type(w.InitialIncomeBaseEdit(), "200000");
  Type(w.CurrentIncomeBaseEdit(), "100000");
  Type(w.NumberOfYearsEdit(), "10");
  w.RecalculateBtn()->click();
  // Half the base after 10 years: 0.5^(1/10) - 1 = -6.70% a year.
  EXPECT_EQ(IrrTexts(), Texts{"-6.70%"});
  Type(w.InitialIncomeBaseEdit(), "300000");
  Type(w.CurrentIncomeBaseEdit(), "580000");
  Type(w.NumberOfYearsEdit(), "2.5");
  w.RecalculateBtn()->click();
  // The fraction counts here: (580,000 / 300,000)^(1/2.5) - 1 = 30.17%, while the future income
  // calculator drops it.
  EXPECT_EQ(IrrTexts(), Texts{"30.17%"});
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ReferenceCalcs, FutureIncomeCountsWholeYearsOnly) {
  Type(w.FutureNumberOfYearsEdit(), "9.7");
  w.RecalculateFutureIncomeBtn()->click();
  // 9.7 is cut to 9, not rounded to 10, so the samples' results come out again.
  EXPECT_EQ(FutureTexts(), (Texts{"$489,361", "$446,064", "$29,362", "$26,764"}));
  Type(w.FutureNumberOfYearsEdit(), "-3");  // adds nothing: both bases B, both payments B x w
  w.RecalculateFutureIncomeBtn()->click();
  // A negative count isn't refused as zero is; the payments are 289,652 x 0.06 = 17,379.
  EXPECT_EQ(FutureTexts(), (Texts{"$289,652", "$289,652", "$17,379", "$17,379"}));
  EXPECT_TRUE(Messages().empty());
}

// An amount typed as the page writes its results, with "$" and grouped
// digits, is the whole amount, not the digits before the first ",".
TEST_F(ReferenceCalcs, AnAmountTypedWithDollarsAndGroupsIsTheWholeAmount) {
  for (const char* typed : {"289652", "289,652", "$289,652"}) {
    TolvWindow fresh;
    fresh.show();
    // The panel's value counts from 0 and the page constants from 1; the page is brought to the
    // front for the simulated keys and clicks.
    fresh.TabPanel1()->SetValue(TolvWindowForm::kReferenceCalcsPage - 1);
    for (QLineEdit* field : {fresh.FutureCurrentIncomeBaseEdit(), fresh.CurrentIncomeBaseEdit()}) {
      // Selects the sample entry so that the typed amount replaces it instead of being added to
      // it.
      QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(field, typed);
    }
    QTest::mouseClick(fresh.RecalculateFutureIncomeBtn(), Qt::LeftButton);
    QTest::mouseClick(fresh.RecalculateBtn(), Qt::LeftButton);
    // (289,652 / 300,000)^(1/8) - 1 = -0.44%; the label writes no zero before the point.
    EXPECT_EQ(CalcLabelText(fresh.ReturnLabel()), "-.44%") << typed;  // 300,000 to 289,652 over 8 years
    EXPECT_EQ(CalcLabelText(fresh.CompoundFutureBaseLabel()), "$489,361") << typed;
    EXPECT_EQ(CalcLabelText(fresh.SimpleFutureBaseLabel()), "$446,064") << typed;
    EXPECT_EQ(CalcLabelText(fresh.CompoundPaymentLabel()), "$29,362") << typed;
    EXPECT_EQ(CalcLabelText(fresh.SimplePaymentLabel()), "$26,764") << typed;
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ReferenceCalcs, AZeroEntryShowsOnlyItsMessageAndKeepsTheLabels) {
  struct Case {
    const char* field;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"FutureNumberOfYearsEdit", "0.5", "Number of Years cannot be 0."},
      {"RollUpRateEdit", "0", "Roll Up Rate cannot be 0."},
      {"AnnuityWithdrawalRateEdit", "0", "Withdrawal rate cannot be 0."},
      {"FutureCurrentIncomeBaseEdit", "", "Current Income Base cannot be 0."},
  };
  for (const Case& c : cases) {
    TolvWindow fresh;
    Type(fresh.Control<QLineEdit>(c.field), c.text);
    // The fake is shared by all the cases, so the messages of the one before must go first.
    ui->fShown.clear();
    fresh.RecalculateFutureIncomeBtn()->click();
    EXPECT_EQ(Messages(), Texts{std::string("message: ") + c.message}) << c.field;
    EXPECT_EQ(CalcLabelText(fresh.CompoundFutureBaseLabel()), "$489,361") << c.field;
    EXPECT_EQ(CalcLabelText(fresh.SimplePaymentLabel()), "$26,764") << c.field;
  }
}

TEST_F(ReferenceCalcs, EmptyFieldsShowOnlyTheFirstMessageOfEachCalculator) {
  for (QLineEdit* field : {w.InitialIncomeBaseEdit(), w.CurrentIncomeBaseEdit(), w.NumberOfYearsEdit(),
                           w.FutureCurrentIncomeBaseEdit(), w.RollUpRateEdit(), w.FutureNumberOfYearsEdit(),
                           w.AnnuityWithdrawalRateEdit()})
    field->clear();
  w.RecalculateBtn()->click();
  w.RecalculateFutureIncomeBtn()->click();
  // One message per calculator: each stops at its first zero entry, the return calculator at the
  // initial base and the future one at its current base.
  EXPECT_EQ(Messages(), (Texts{"message: Initial Income Base cannot be 0.", "message: Current Income Base cannot be 0."}));
  EXPECT_EQ(IrrTexts(), Texts{"8.59%"});
  EXPECT_EQ(FutureTexts(), (Texts{"$489,361", "$446,064", "$29,362", "$26,764"}));
}

// Each entry is read whole as typed: a decimal comma, a base with more than
// cents or trailing words are named, nothing is computed and the results
// stay; a point, "$" and groups read as the page writes them.
TEST_F(ReferenceCalcs, TypedEntriesAreReadWholeOrNamed) {
  struct Case {
    const char* field;
    const char* typed;
    const char* message;  // "" when it computes
    // The number of results also picks the button to click: one for the return calculator, four
    // for the other.
    Texts results;        // the four labels of the future income calculator, or the IRR label
  };
  const Texts samples{"$489,361", "$446,064", "$29,362", "$26,764"};
  // At 6.5% the bases are 289,652 x 1.065^9 = 510,532 and 289,652 x 1.585 = 459,098. "300.000" is
  // refused for its three digits after the point, while "$300,000.00" reads as 300,000.
  const Case cases[] = {
      {"RollUpRateEdit", "6,5", "Roll Up Rate must be a number, such as 6.5.", samples},
      {"AnnuityWithdrawalRateEdit", "8,5", "Withdrawal rate must be a number, such as 6.5.", samples},
      {"FutureCurrentIncomeBaseEdit", "300.000",
       "Current Income Base must be a number, such as 300000 or 300,000.", samples},
      {"FutureNumberOfYearsEdit", "12abc", "Number of Years must be a number, such as 9.", samples},
      {"RollUpRateEdit", "6.5", "", {"$510,532", "$459,098", "$30,632", "$27,546"}},
      {"FutureCurrentIncomeBaseEdit", "$300,000", "", {"$506,844", "$462,000", "$30,411", "$27,720"}},
      {"FutureCurrentIncomeBaseEdit", "300,000", "", {"$506,844", "$462,000", "$30,411", "$27,720"}},
      {"CurrentIncomeBaseEdit", "289.652", "Current Income Base must be a number, such as 300000 or 300,000.",
       {"8.59%"}},
      {"NumberOfYearsEdit", "2,5", "Number of Years must be a number, such as 8.", {"8.59%"}},
      {"InitialIncomeBaseEdit", "$300,000.00", "", {"8.59%"}},
  };
  for (const Case& c : cases) {
    TolvWindow fresh;
    fresh.show();
    fresh.TabPanel1()->SetValue(TolvWindowForm::kReferenceCalcsPage - 1);
    auto* field = fresh.Control<QLineEdit>(c.field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, c.typed);
    ui->fShown.clear();
    const bool irr = c.results.size() == 1;
    QTest::mouseClick(irr ? fresh.RecalculateBtn() : fresh.RecalculateFutureIncomeBtn(), Qt::LeftButton);
    const std::string context = std::string(c.field) + " \"" + c.typed + "\"";
    // An empty message means that the entry computes, and then no message at all may appear.
    EXPECT_EQ(Messages(), *c.message ? Texts{std::string("message: ") + c.message} : Texts{}) << context;
    if (irr) {
      EXPECT_EQ(CalcLabelText(fresh.ReturnLabel()), c.results[0]) << context;
    } else {
      EXPECT_EQ(CalcLabelText(fresh.CompoundFutureBaseLabel()), c.results[0]) << context;
      EXPECT_EQ(CalcLabelText(fresh.SimpleFutureBaseLabel()), c.results[1]) << context;
      EXPECT_EQ(CalcLabelText(fresh.CompoundPaymentLabel()), c.results[2]) << context;
      EXPECT_EQ(CalcLabelText(fresh.SimplePaymentLabel()), c.results[3]) << context;
    }
    // The field keeps what was typed, refused or not, so the entry isn't rewritten under the
    // person's hands.
    EXPECT_EQ(field->text().toStdString(), c.typed) << context;
  }
}
