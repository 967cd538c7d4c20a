// The summary labels of the Detail, TolvModeler, Home, Distribution and
// Accumulation pages: the open case and the last model run as text. Labels
// that repeat another label's figure copy it after it has been written.
#include <cmath>

#include "app/GlobalModule.h"
#include "app/MoneyText.h"
#include "foundation/Colors.h"
#include "foundation/NumberText.h"
#include "foundation/Utf8.h"
#include "grid/VyGrid.h"
#include "mainwindow/TolvWindow.h"

namespace {

void SetLabel(QLabel* label, const std::string& text) { label->setText(QString::fromStdString(text)); }

void CopyLabel(QLabel* to, const QLabel* from) { to->setText(from->text()); }

using GlobalModule::DollarsText;

// An ending balance, rounded to whole dollars (half away from zero) first.
std::string RoundedDollarsText(double value) { return DollarsText(std::round(value)); }

// Expects a value that is already a percentage. A caller holding a fraction multiplies by 100
// first, as is done for fDistributionWithdrawalPercent, where 0.035 stands for 3.5%.
std::string NumberPercentText(double value) { return NumberText::GeneralDecimal(value) + "%"; }

// Also expects a percentage, but shows it with two fixed decimals. The same rate can therefore
// read differently on two labels, depending on which helper wrote it.
std::string RatePercentText(double value) { return NumberText::Format(value, "-#.00") + "%"; }

// One client's fields of the case record, so both clients' rows are written
// by one routine.
struct ClientFields {
  std::string firstName;
  std::int64_t age, startIncomeAge, socialSecurityAge, pensionAge, annuityAge, otherIncomeAge, livingBenefitAge,
      savingsYears;
  double socialSecurityAmount, socialSecurityCOLA, pensionAmount, pensionCOLA, annuityAmount, annuityCOLA,
      otherIncomeAmount, savingsAmount, contributionsPV;
};

// Copies one client's values out of the globals, plus the contributions figure, which comes from
// the model. Both lists fill ClientFields by position, so a field added or moved there needs the
// same change in both. Neighbouring fields share a type, and the compiler would accept two swapped
// ones.
ClientFields FieldsOfClient(int client, const TolvModel& model) {
  using namespace GlobalModule;
  if (client == 1)
    return {fFirstName1,           fClient1Age,       fClient1StartIncomeAge, fSocialSecurityAge1,
            fPensionAge1,          fAnnuityAge1,      fOtherIncomeAge1,       fLivingBenefitAge1,
            fSavingsYears1,        fSocialSecurityAmount1, fSocialSecurityCOLA1, fPensionAmount1,
            fPensionCOLA1,         fAnnuityAmount1,   fAnnuityCOLA1,          fOtherIncomeAmount1,
            fSavingsAmount1,       model.fContributionsPV1};
  // Any client number other than 1 ends up here.
  return {fFirstName2,           fClient2Age,       fClient2StartIncomeAge, fSocialSecurityAge2,
          fPensionAge2,          fAnnuityAge2,      fOtherIncomeAge2,       fLivingBenefitAge2,
          fSavingsYears2,        fSocialSecurityAmount2, fSocialSecurityCOLA2, fPensionAmount2,
          fPensionCOLA2,         fAnnuityAmount2,   fAnnuityCOLA2,          fOtherIncomeAmount2,
          fSavingsAmount2,       model.fContributionsPV2};
}

// A label of a client's row and its text; "#" in the name stands for the
// client's digit.
struct ClientLabel {
  const char* name;
  std::string text;
};

}  // namespace

// Rewrites the summary labels from the open case and the last run. The order matters:
// DetailPageLabels writes figures that the copies just below, HomeSummaryLabels and
// AccumulationDistributionLabels take over, and ModelerAnnuityLabels must come before
// HomeSummaryLabels, which copies three of its labels. A copy made too early would show the
// previous run's text.
void TolvWindow::UpdateStaticLabels() {
  DetailPageLabels();
  CopyLabel(TolvInvestmentRateOfReturnLabel(), InvestmentRateOfReturnLabel());
  CopyLabel(TolvInvestmentAmountLabel(), InvestmentAmountLabel());
  ShowHeadlinePercent();
  ModelerAnnuityLabels();
  HomeHeaderAndAssetLabels();
  ClientRowLabels(1);
  ClientRowLabels(2);
  HomeSummaryLabels();
  AdvisorLabels();
  // With 15 years or more the model run's year-15 figure stands; a refresh
  // of the labels alone must not replace it by the fallback.
  if (GlobalModule::fDuration < 15)
    SetLabel(WithdrawalPercent15YearLabel(), NumberPercentText(100 * fDistributionWithdrawalPercent));
  UpdateAccumulation();
  AccumulationDistributionLabels();
}

void TolvWindow::DetailPageLabels() {
  using namespace GlobalModule;
  SetLabel(TotalRetirementAssetsLabel(), DollarsText(fTotalRetirementAssets));
  SetLabel(IncomeInflationRateLabel(), NumberPercentText(fIncomeInflationRate));
  // The average return is held as a fraction, so 0.065 is scaled to 6.5 percent; the inflation
  // rate above is already a percentage and is not scaled.
  SetLabel(InvestmentRateOfReturnLabel(), RatePercentText(100 * fAverageReturn));
  SetLabel(LBPurchaseAmountLabel(), DollarsText(fLivingBenefitPurchaseAmount));
  SetLabel(SpiaDiaPurchaseAmountLabel(), DollarsText(fAnnuityPurchaseAmount));
  SetLabel(InvestmentAmountLabel(), DollarsText(fInvestmentAmount));
}

// The mean over the modelled years of the reliable share of desired income,
// counting only years with a share above 0. With no such year there is no
// mean: "N/A", and the light turns red as for any share far below the goal.
void TolvWindow::ShowHeadlinePercent() {
  double sum = 0;
  int count = 0;
  for (std::int64_t row = 1; row <= ModelYears(); ++row) {
    // The share is read back from the text of column 13 of the grid, not from the model, so
    // changing that column's position or format changes this result.
    std::string text = DetailGrid()->CellValue(13, row);
    // Drops the last character, so that a cell such as "85.0%" is parsed as 85.0. The check is
    // needed because pop_back on an empty string is undefined.
    if (!text.empty()) text.pop_back();
    const double share = ViewConst::MyStrToFloat(text);
    // Years without a share leave both the sum and the count alone: shares of 80, 0 and 100 give a
    // mean of 90, not 60.
    if (share > 0) {
      sum += share;
      ++count;
    }
  }
  const double reliable = GlobalModule::fReliablePercent;
  if (count == 0) {
    SetLabel(TolvPercentLabel(), "N/A");
    // Without a goal above 0 the rectangle keeps the colour it had.
    if (reliable > 0) TolvPercentRectangle()->SetFillColor(ViewConst::GetColor("255.0.0"));
    return;
  }
  const double mean = sum / count;
  SetLabel(TolvPercentLabel(), NumberText::Format(mean, "-#.0") + "%");
  // This also keeps the division below from having a zero divisor. The percentage is already on
  // show by now; only the colour is left unchanged.
  if (reliable <= 0) return;
  const double ratio = mean / reliable;
  // With a goal of 80, a mean of 80 or more is green, one above 40 is yellow, and 40 or less is
  // red; exactly half the goal counts as red. The unrounded mean decides, so 79.96 is still yellow
  // even where the label's single decimal hides the difference.
  const char* colour = ratio >= 1 ? "0.255.0" : ratio > 0.5 ? "255.255.0" : "255.0.0";
  TolvPercentRectangle()->SetFillColor(ViewConst::GetColor(colour));
}

// These four rates are already percentages and are not scaled. HomeSummaryLabels copies the first
// three labels, so a change of format here shows on the Home page too.
void TolvWindow::ModelerAnnuityLabels() {
  using namespace GlobalModule;
  SetLabel(TolvAnnuityPurchaseAmountLabel(), DollarsText(fLivingBenefitPurchaseAmount));
  SetLabel(TolvAnnuityBaseGrowthRateLabel(), RatePercentText(fLivingBenefitGrowthRate));
  SetLabel(TolvAnnuityWithdrawalRateLabel(), RatePercentText(fLivingBenefitWithdrawalRate));
  SetLabel(TolvIncomeInflationRateLabel(), RatePercentText(fIncomeInflationRate));
}

// Client 2's first name alone decides whether two people are named. Surnames that match in any
// letter case are written once, in client 1's spelling: Ann Lee and Bob LEE become "Ann and Bob
// Lee", while Ann Lee and Bob Ray are both given in full.
std::string TolvWindow::ClientNamesText() {
  using namespace GlobalModule;
  if (fFirstName2.empty()) return fFirstName1 + " " + fLastName1;
  if (Utf8::EqualsIgnoreCase(fLastName1, fLastName2)) return fFirstName1 + " and " + fFirstName2 + " " + fLastName1;
  return fFirstName1 + " " + fLastName1 + " and " + fFirstName2 + " " + fLastName2;
}

void TolvWindow::HomeHeaderAndAssetLabels() {
  using namespace GlobalModule;
  // ReportCoverTexts reads this label back for the printed cover, so its text also ends up in the
  // report.
  SetLabel(ClientNamesLabel(), ClientNamesText());
  SetLabel(DateLabel(), fToday().toString(Qt::ISODate).toStdString());
  // A second client's assets show only with a second client, as the model counts them.
  const bool second = HasSecondClient();
  SetLabel(Client1IRALabel(), DollarsText(fIRA1));
  SetLabel(Client2IRALabel(), second ? DollarsText(fIRA2) : "");
  SetLabel(Client1NonQualifiedLabel(), DollarsText(fNonQualified1));
  SetLabel(Client2NonQualifiedLabel(), second ? DollarsText(fNonQualified2) : "");
  SetLabel(JointAssetsLabel(), DollarsText(fJointAssets));
  SetLabel(CashReservesLabel(), DollarsText(fCashReserves));
  SetLabel(AssetsClient1Label(), fFirstName1);
}

// A row is written when its source is in use (an age or amount of 0 means
// it is not) and otherwise cleared, name included. Client 2's rows need a
// client 2.
void TolvWindow::ClientRowLabels(int client) {
  const ClientFields c = FieldsOfClient(client, *this);
  const bool exists = client == 1 || HasSecondClient();
  // Handles a row as a whole: either every label gets its text or every one is blanked, so no
  // figure of a previously open case stays beside an empty name. The texts are built even when the
  // row is then cleared.
  const auto row = [&](bool written, std::initializer_list<ClientLabel> labels) {
    for (const ClientLabel& label : labels) {
      std::string name = label.name;
      // For client 2, "PensionAgeClient#Label" becomes "PensionAgeClient2Label". Each name must
      // contain a "#", since the result of find is used as an index unchecked, and only the first
      // one is replaced. The digit is right only for single-digit client numbers.
      name[name.find('#')] = char('0' + client);
      // The label is looked up by a name built at run time, so renaming a control on the form is
      // not caught by the compiler here.
      SetLabel(Control<QLabel>(name), written ? label.text : "");
    }
  };
  const auto integer = GlobalsVy::Int2Str;
  row(exists, {{"CurrentAgeClient#Label", c.firstName}, {"CurrentAgeClient#AgeLabel", integer(c.age)}});
  row(exists,
      {{"StartIncomeAgeClient#Label", c.firstName}, {"StartIncomeAgeClient#AgeLabel", integer(c.startIncomeAge)}});
  // Like the two age rows above, this one depends only on the client existing; an amount of 0 is
  // written out, not cleared.
  row(exists, {{"SSClient#Label", c.firstName},
               {"SSAgeClient#Label", integer(c.socialSecurityAge)},
               {"SSClient#AmountLabel", DollarsText(c.socialSecurityAmount)},
               {"SSClient#COLALabel", NumberPercentText(c.socialSecurityCOLA)}});
  // Client 1's counterpart is written in HomeHeaderAndAssetLabels, so only client 2 is handled
  // here.
  if (client == 2) SetLabel(AssetsClient2Label(), exists ? c.firstName : "");
  row(exists && c.pensionAge != 0 && c.pensionAmount != 0,
      {{"PensionClient#Label", c.firstName},
       {"PensionAgeClient#Label", integer(c.pensionAge)},
       {"PensionClient#AmountLabel", DollarsText(c.pensionAmount)},
       {"PensionClient#COLALabel", NumberPercentText(c.pensionCOLA)}});
  row(exists && c.annuityAge != 0 && c.annuityAmount != 0,
      {{"AnnuityClient#Label", c.firstName},
       {"AnnuityAgeClient#Label", integer(c.annuityAge)},
       {"AnnuityClient#AmountLabel", DollarsText(c.annuityAmount)},
       {"AnnuityClient#COLALabel", NumberPercentText(c.annuityCOLA)}});
  row(exists && c.otherIncomeAge != 0 && c.otherIncomeAmount != 0,
      {{"OtherIncomeClient#Label", c.firstName},
       {"OtherIncomeClient#AgeLabel", integer(c.otherIncomeAge)},
       {"OtherIncomeClient#AmountLabel", DollarsText(c.otherIncomeAmount)}});
  // There is no amount in this row, so the age alone decides.
  row(exists && c.livingBenefitAge != 0,
      {{"LivingBenefitClient#Label", c.firstName}, {"LivingBenefitClient#AgeLabel", integer(c.livingBenefitAge)}});
  // The model's contributions figure decides whether the row shows, not the savings amount. The
  // total is a plain product: 10 years of 5,000 give 50,000, beside the model's own figure in the
  // last label.
  row(exists && c.contributionsPV != 0,
      {{"ContributionsClient#Label", c.firstName},
       {"ContributionsClient#AmountLabel", DollarsText(c.savingsAmount)},
       {"ContributionsClient#YearsLabel", integer(c.savingsYears)},
       {"ContributionsClient#TotalLabel", DollarsText(double(c.savingsYears) * c.savingsAmount)},
       {"PVClient#Label", c.firstName},
       {"PVClient#AmountLabel", DollarsText(c.contributionsPV)}});
}

void TolvWindow::HomeSummaryLabels() {
  using namespace GlobalModule;
  SetLabel(HomeIncomeInflationRateLabel(), NumberPercentText(fIncomeInflationRate));
  SetLabel(TotalIncomeNeededLabel(), DollarsText(fTotalIncomeGoal));
  SetLabel(ReliablePercentLabel(), NumberPercentText(fReliablePercent));
  SetLabel(ContributionsPVLabel(), DollarsText(fContributionsPV));
  CopyLabel(HomeTotalRetirementAssetsLabel(), TotalRetirementAssetsLabel());
  // Cash reserves are added only for this label: 800,000 of retirement assets and 50,000 of
  // reserves show as 850,000, while the label copied above stays at 800,000.
  SetLabel(TotalAssetsLabel(), DollarsText(fTotalRetirementAssets + fCashReserves));
  CopyLabel(HomeInvestmentRateOfReturnLabel(), InvestmentRateOfReturnLabel());
  SetLabel(LowRangeLabel(), NumberPercentText(fLowRange));
  SetLabel(HighRangeLabel(), NumberPercentText(fHighRange));
  CopyLabel(HomeLBPurchaseAmountLabel(), TolvAnnuityPurchaseAmountLabel());
  CopyLabel(HomeLBGrowthRateLabel(), TolvAnnuityBaseGrowthRateLabel());
  CopyLabel(HomeLBWithdrawalRateLabel(), TolvAnnuityWithdrawalRateLabel());
  SetLabel(AdjustIncomeAgeLabel(), GlobalsVy::Int2Str(fLivingBenefitReducedAge));
  SetLabel(AdjustIncomeRateLabel(), NumberPercentText(fLivingBenefitReducedRate));
  CopyLabel(HomeSpiaDiaPurchaseAmountLabel(), SpiaDiaPurchaseAmountLabel());
  SetLabel(RollupTypeLabel(), fLivingBenefitCompound ? "Compound" : "Simple");
}

// An empty field blanks its label. The printed cover takes its advisor lines from these labels,
// not from the globals, so they must be up to date before a report is made.
void TolvWindow::AdvisorLabels() {
  using namespace GlobalModule;
  SetLabel(AdvisorNameLabel(), fAdvisorName);
  SetLabel(AdvisorBusinessLabel(), fAdvisorBusinessName);
  SetLabel(AdvisorStreetLabel(), fAdvisorStreetAddress);
  SetLabel(AdvisorCityLabel(), fAdvisorCityStateZip);
  SetLabel(AdvisorPhoneLabel(), fAdvisorPhone);
  SetLabel(AdvisorEmailLabel(), fAdvisorEmail);
}

// The linear sequence's ending values, whatever sequence the pages show.
void TolvWindow::AccumulationDistributionLabels() {
  CopyLabel(AccumulationBeginValueLabel(), InvestmentAmountLabel());
  CopyLabel(DistributionBeginValueLabel(), InvestmentAmountLabel());
  CopyLabel(AccumulationAverageReturnLabel(), InvestmentRateOfReturnLabel());
  CopyLabel(DistributionAverageReturnLabel(), InvestmentRateOfReturnLabel());
  // The year count is used as the index without subtracting one: a 30-year run reads element 30,
  // so both arrays need at least ModelYears() + 1 elements.
  const auto last = std::size_t(ModelYears());
  SetLabel(AccumulationEndValueLabel(), RoundedDollarsText(fAccumulationLinear[last]));
  SetLabel(DistributionEndValueLabel(), RoundedDollarsText(fInvestmentBalanceLinear[last]));
}
