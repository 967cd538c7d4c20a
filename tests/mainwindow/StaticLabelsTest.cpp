// The summary labels: every text form, the clients' rows, the headline mean
// with its traffic light, and the Home page filled from a model run.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <QApplication>

#include "app/GlobalModule.h"
#include "retirementcharts/GlobalChart.h"
#include "foundation/Colors.h"
#include "foundation/ViewConst.h"
#include "grid/VyGrid.h"
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "platform/Random.h"
#include "tests/common/SampleCases.h"

namespace {

std::string Text(const QLabel* label) { return label->text().toStdString(); }

// Each test gets a fresh window, but the case's values live in the GlobalModule globals. SetUp
// writes client 1's names alone, and TearDown drops the window without putting any global back, so
// a test sets the globals its expectations depend on.
class StaticLabels : public ::testing::Test {
protected:
  void SetUp() override {
    GlobalModule::fFirstName1 = "Ann";
    GlobalModule::fLastName1 = "Smith";
    w = std::make_unique<TolvWindow>();
    // A fixed day, so that the date label can be compared with a constant text.
    w->fToday = [] { return QDate(2026, 3, 7); };
  }
  void TearDown() override {
    w.reset();
  }

  // Detail rows 1 to n with the reliable shares given, as a model run leaves them.
  void DetailShares(const std::vector<std::string>& shares) {
    // The duration and the grid's row count are kept equal, since the headline mean belongs to the
    // years of the case. An empty list gives a case of no years.
    GlobalModule::fDuration = std::int64_t(shares.size());
    w->DetailGrid()->SetSize(DetailColumn::kCount, std::int64_t(shares.size()));
    // Row 0 of the grid holds the headings, so shares[0] goes to row 1.
    for (std::size_t row = 0; row < shares.size(); ++row)
      w->DetailGrid()->CellValue(DetailColumn::kReliableOverTotalDesired, std::int64_t(row + 1), shares[row]);
  }

  std::unique_ptr<TolvWindow> w;
};

}  // namespace

// Each case changes a value, refreshes the labels without a model run, and compares every label
// that shows that value. The cases share one window and the globals, so a value set by one stays
// for those after it unless they set it again.
TEST_F(StaticLabels, MoneyAndPercentTexts) {
  struct Case {
    const char* what;
    std::function<void(TolvWindow&)> set;
    std::vector<std::function<QLabel*(TolvWindow&)>> labels;
    std::string text;
  };
  using namespace GlobalModule;
  const auto ira1 = [](TolvWindow& t) { return t.Client1IRALabel(); };
  // Five labels on different pages repeat the average return, and a refresh has to bring all of
  // them to the same text.
  const auto rateCopies = std::vector<std::function<QLabel*(TolvWindow&)>>{
      [](TolvWindow& t) { return t.InvestmentRateOfReturnLabel(); },
      [](TolvWindow& t) { return t.TolvInvestmentRateOfReturnLabel(); },
      [](TolvWindow& t) { return t.HomeInvestmentRateOfReturnLabel(); },
      [](TolvWindow& t) { return t.AccumulationAverageReturnLabel(); },
      [](TolvWindow& t) { return t.DistributionAverageReturnLabel(); }};
  const auto growth = std::vector<std::function<QLabel*(TolvWindow&)>>{
      [](TolvWindow& t) { return t.TolvAnnuityBaseGrowthRateLabel(); },
      [](TolvWindow& t) { return t.HomeLBGrowthRateLabel(); }};
  // The inflation rate has two forms: these labels drop the decimals of a whole rate (3 gives
  // "3%"), while the modeler's label keeps two (3 gives "3.00%"). Hence the separate cases for the
  // same value.
  const auto detailInflation = std::vector<std::function<QLabel*(TolvWindow&)>>{
      [](TolvWindow& t) { return t.IncomeInflationRateLabel(); },
      [](TolvWindow& t) { return t.HomeIncomeInflationRateLabel(); }};
  const auto modelerInflation = [](TolvWindow& t) { return t.TolvIncomeInflationRateLabel(); };
  const auto withdrawal15 = [](TolvWindow& t) { return t.WithdrawalPercent15YearLabel(); };
  // Money is cut to whole dollars, not rounded: 1234567890.99 shows as $1,234,567,890. A zero
  // amount leaves the bare "$", and a minus sign follows the dollar sign. Growth and inflation
  // rates are held in percent (7.25 is 7.25%), but fAverageReturn is a fraction, so -0.004 shows
  // as -.40%. A case of 12 years has no year 15, and its withdrawal label reads 3.5%.
  const std::vector<Case> cases = {
      {"ten digits", [](TolvWindow&) { fIRA1 = 1234567890.99; }, {ira1}, "$1,234,567,890"},
      {"negative", [](TolvWindow&) { fIRA1 = -1234; }, {ira1}, "$-1,234"},
      {"zero money", [](TolvWindow&) { fIRA1 = 0; }, {ira1}, "$"},
      {"zero rate", [](TolvWindow&) { fLivingBenefitGrowthRate = 0; }, growth, ".00%"},
      {"rate", [](TolvWindow&) { fLivingBenefitGrowthRate = 7.25; }, growth, "7.25%"},
      {"negative return", [](TolvWindow& t) { t.fAverageReturn = -0.004; }, rateCopies, "-.40%"},
      {"inflation", [](TolvWindow&) { fIncomeInflationRate = 3.25; }, detailInflation, "3.25%"},
      {"inflation", [](TolvWindow&) { fIncomeInflationRate = 3.25; }, {modelerInflation}, "3.25%"},
      {"whole inflation", [](TolvWindow&) { fIncomeInflationRate = 3; }, detailInflation, "3%"},
      {"whole inflation", [](TolvWindow&) { fIncomeInflationRate = 3; }, {modelerInflation}, "3.00%"},
      {"12 years", [](TolvWindow&) { fDuration = 12; }, {withdrawal15}, "3.5%"},
      // Year 15's figure of the last run stays when only the labels refresh.
      {"20 years",
       [](TolvWindow& t) {
         // The duration has to reach year 15 here; with a shorter one the refresh would replace
         // the text set below.
         fDuration = 20;
         t.WithdrawalPercent15YearLabel()->setText("6.25%");
       },
       {withdrawal15},
       "6.25%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TolvWindow& t = *w;
    c.set(t);
    t.UpdateStaticLabels();
    for (const auto& label : c.labels) EXPECT_EQ(Text(label(t)), c.text) << label(t)->objectName().toStdString();
  }
}

TEST_F(StaticLabels, ClientNames) {
  struct Case {
    std::string first2, last2, names;
  };
  // Last names are compared without regard to case, and a shared one is written once, in client
  // 1's spelling. An empty first name means there is no second client, even where a last name is
  // left over.
  for (const Case& c : std::vector<Case>{{"Bob", "SMITH", "Ann and Bob Smith"},
                                        {"Bob", "Jones", "Ann Smith and Bob Jones"},
                                        {"", "Jones", "Ann Smith"}}) {
    GlobalModule::fFirstName2 = c.first2;
    GlobalModule::fLastName2 = c.last2;
    w->UpdateStaticLabels();
    EXPECT_EQ(Text(w->ClientNamesLabel()), c.names);
  }
  EXPECT_EQ(Text(w->DateLabel()), "2026-03-07");
}

TEST_F(StaticLabels, ClientRowsAreWrittenOnlyForSourcesInUse) {
  using namespace GlobalModule;
  fFirstName2 = "Bob";
  fClient1Age = 60;
  // The age decides whether a pension is in use: with age 0 the row stays blank despite the amount
  // of 20,000.
  fPensionAge1 = 0;
  fPensionAmount1 = 20000;
  fPensionAge2 = 65;
  fPensionAmount2 = 1000;
  fPensionCOLA2 = 2.5;
  fSavingsAmount1 = 5000;  // entered, but no present value: no contributions rows
  fSavingsYears1 = 3;
  fLivingBenefitAge2 = 70;
  // The present value is a member of the window, set directly because no model run happens here.
  // It is cut to whole dollars: 4321.6 shows as $4,321.
  w->fContributionsPV2 = 4321.6;
  fSavingsAmount2 = 1500;
  fSavingsYears2 = 3;
  w->UpdateStaticLabels();
  EXPECT_EQ(Text(w->CurrentAgeClient1AgeLabel()), "60");
  for (QLabel* label : {w->PensionClient1Label(), w->PensionAgeClient1Label(), w->PensionClient1AmountLabel(),
                        w->PensionClient1COLALabel(), w->ContributionsClient1Label(),
                        w->ContributionsClient1AmountLabel(), w->PVClient1AmountLabel(),
                        w->LivingBenefitClient1Label()})
    EXPECT_EQ(Text(label), "") << label->objectName().toStdString();
  EXPECT_EQ(std::vector<std::string>({Text(w->PensionClient2Label()), Text(w->PensionAgeClient2Label()),
                                      Text(w->PensionClient2AmountLabel()), Text(w->PensionClient2COLALabel())}),
            std::vector<std::string>({"Bob", "65", "$1,000", "2.5%"}));
  // The total is the yearly amount times the years, 1,500 x 3 = 4,500.
  EXPECT_EQ(std::vector<std::string>({Text(w->ContributionsClient2AmountLabel()),
                                      Text(w->ContributionsClient2YearsLabel()),
                                      Text(w->ContributionsClient2TotalLabel()), Text(w->PVClient2AmountLabel())}),
            std::vector<std::string>({"$1,500", "3", "$4,500", "$4,321"}));
  EXPECT_EQ(Text(w->LivingBenefitClient2AgeLabel()), "70");
  // Social Security's row of client 1 is written with nothing in it.
  EXPECT_EQ(Text(w->SSClient1Label()), "Ann");
  EXPECT_EQ(Text(w->SSClient1AmountLabel()), "$");

  // One client: every label of client 2 is cleared, its assets too, which
  // the model leaves out as well.
  fFirstName2 = "";
  fIRA2 = 2500;
  fNonQualified2 = 700;
  w->UpdateStaticLabels();
  for (QLabel* label : {w->CurrentAgeClient2Label(), w->CurrentAgeClient2AgeLabel(), w->SSClient2Label(),
                        w->SSClient2AmountLabel(), w->PensionClient2Label(), w->PVClient2AmountLabel(),
                        w->LivingBenefitClient2AgeLabel(), w->AssetsClient2Label(), w->Client2IRALabel(),
                        w->Client2NonQualifiedLabel()})
    EXPECT_EQ(Text(label), "") << label->objectName().toStdString();
  EXPECT_EQ(Text(w->AssetsClient1Label()), "Ann");
}

TEST_F(StaticLabels, HeadlineMeanAndItsTrafficLight) {
  // A colour that is none of the lights, so a rectangle the refresh leaves alone can be told from
  // one it paints.
  const QColor unchanged(1, 2, 3);
  struct Case {
    std::vector<std::string> shares;
    double reliable;
    std::string text;
    QColor colour;
  };
  // The mean is (24 x 50 + 49) / 25 = 49.96, which rounds to 50.0 in the text.
  std::vector<std::string> nearHalf(24, "50%");
  nearHalf.push_back("49%");
  // Zero shares are left out of the mean: 0, 40 and 60 give 50, not 33.3. A mean that reaches the
  // reliable percent is green; for a mean of 50, a reliable percent of 99 is still yellow and 100
  // is red. With no share above zero the text is N/A, and red if a reliable percent is set. A
  // reliable percent of 0 leaves the colour alone.
  const std::vector<Case> cases = {
      {{"0%", "40%", "60%"}, 50, "50.0%", ViewConst::GetColor("0.255.0")},
      {{"0%", "40%", "60%"}, 100, "50.0%", ViewConst::GetColor("255.0.0")},
      {{"0%", "40%", "60%"}, 99, "50.0%", ViewConst::GetColor("255.255.0")},
      {{"0%", "40%", "60%"}, 0, "50.0%", unchanged},
      // Shown as 50.0% but below 50: the unrounded mean decides.
      {nearHalf, 50, "50.0%", ViewConst::GetColor("255.255.0")},
      {{"0%", "0%"}, 40, "N/A", ViewConst::GetColor("255.0.0")},
      {{}, 0, "N/A", unchanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " " + std::to_string(c.reliable));
    DetailShares(c.shares);
    GlobalModule::fReliablePercent = c.reliable;
    // Reset for each case, or the colour painted by the case before would remain.
    w->TolvPercentRectangle()->SetFillColor(unchanged);
    w->UpdateStaticLabels();
    EXPECT_EQ(Text(w->TolvPercentLabel()), c.text);
    EXPECT_EQ(w->TolvPercentRectangle()->FillColor(), c.colour);
  }
}

TEST_F(StaticLabels, EndingValuesRoundedAndYearsHeldWithinTheModel) {
  using namespace GlobalModule;
  fDuration = 1;
  w->fInvestmentAmount = 1000;
  w->fAverageReturn = 0.0005;  // 1000.5 after a year of growth
  // The ending balance is read at the index of the duration, here year 1.
  w->fInvestmentBalanceLinear[1] = -1234.5;
  w->UpdateStaticLabels();
  // Ending values are rounded, halves away from zero, unlike the asset labels, which are cut:
  // 1000.5 gives $1,001 and -1234.5 gives $-1,235.
  EXPECT_EQ(Text(w->AccumulationEndValueLabel()), "$1,001");
  EXPECT_EQ(Text(w->DistributionEndValueLabel()), "$-1,235");
  EXPECT_EQ(Text(w->AccumulationBeginValueLabel()), "$1,000");

  // A case file may carry more years than the model has: the last model year stands.
  fDuration = 55;
  // The model's last year is 40, so a duration of 55 has to read this element.
  w->fInvestmentBalanceLinear[40] = 7;
  w->DetailGrid()->SetSize(DetailColumn::kCount, 40);
  w->UpdateStaticLabels();
  EXPECT_EQ(Text(w->DistributionEndValueLabel()), "$7");
}

TEST_F(StaticLabels, HomePageOfAModelRunAsPicture) {
  using namespace GlobalModule;
  // A fixed seed makes the random returns, and so the figures in the pictures, repeatable.
  ViewConst::gRandom = std::make_unique<TRandom>(31);
  SampleCases::AnnAndBob(30);
  fLastName1 = "Smith";
  fLastName2 = "Smith";
  fJointAssets = 80000;
  fCashReserves = 25000;
  fSocialSecurityAge1 = 67;
  fSocialSecurityAmount1 = 24000;
  fSocialSecurityCOLA1 = 2;
  fAdvisorName = "Dana Reyes";
  fAdvisorBusinessName = "Harbor Planning";
  // No refresh is called after this: the model run has to fill the labels itself.
  w->InitYearsToModel(true);
  EXPECT_EQ(Text(w->ClientNamesLabel()), "Ann and Bob Smith");
  EXPECT_EQ(Text(w->Client1IRALabel()), "$400,000");
  EXPECT_EQ(Text(w->HomeTotalRetirementAssetsLabel()), Text(w->TotalRetirementAssetsLabel()));
  // N/A would mean that the run left no detail row with a share above zero.
  EXPECT_NE(Text(w->TolvPercentLabel()), "N/A");

  w->TabPanel1()->SetValue(TolvWindowForm::PanelValue(TolvWindowForm::kHomePage));
  w->show();
  // Lets the shown window handle its pending layout and paint events before it is grabbed.
  QApplication::processEvents();
  const std::filesystem::path folder = std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "mainwindow";
  // Saving a picture does not create its folder and would fail without it.
  std::filesystem::create_directories(folder);
  // The pictures are for looking at; the test checks that they were written, not what they show.
  EXPECT_TRUE(w->DesignedArea()->grab().save(QString::fromStdString((folder / "Home-labels.png").string())));
  w->TabPanel1()->SetValue(TolvWindowForm::PanelValue(TolvWindowForm::kTolvModelerPage));
  QApplication::processEvents();
  EXPECT_TRUE(w->DesignedArea()->grab().save(QString::fromStdString((folder / "TolvModeler-labels.png").string())));
}
