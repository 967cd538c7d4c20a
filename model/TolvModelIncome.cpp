// The income sources of a model year: each updates the running amounts that
// the year loop carries and writes its detail column.
#include <algorithm>
#include <cmath>

#include "app/GlobalModule.h"
#include "model/TolvModel.h"

namespace {

// A source that pays its stated amount from the start age, raised by its COLA
// every later year, and stops from the end age (pension and annuity).
void AdvanceIndexedIncome(double stated, std::int64_t age, std::int64_t startAge, std::int64_t endAge,
                          double cola, double& current) {
  if (stated == 0 || age < startAge) return;
  current = current == 0 ? stated : current * (1 + cola / 100);
  if (age >= endAge) current = 0;
}

}  // namespace

void TolvModel::CalcPension(std::int64_t age1, std::int64_t age2, std::int64_t modelYear, double& current1,
                            double& current2) {
  using namespace GlobalModule;
  AdvanceIndexedIncome(fPensionAmount1, age1, fPensionAge1, fPensionEndAge1, fPensionCOLA1, current1);
  if (HasSecondClient())
    AdvanceIndexedIncome(fPensionAmount2, age2, fPensionAge2, fPensionEndAge2, fPensionCOLA2, current2);
  SetDetailMoney(DetailColumn::kPension, modelYear, std::round(current1 + current2));
}

void TolvModel::CalcSocialSecurity(std::int64_t age1, std::int64_t age2, std::int64_t modelYear,
                                   double& current1, double& current2) {
  using namespace GlobalModule;
  if (fSocialSecurityAmount1 != 0 && age1 >= fSocialSecurityAge1) {
    current1 = current1 == 0 ? fSocialSecurityAmount1 : current1 * (1 + fSocialSecurityCOLA1 / 100);
  }
  const bool survivorExists = HasSecondClient();
  if (survivorExists && fSocialSecurityAmount2 != 0 && age2 >= fSocialSecurityAge2) {
    current2 = current2 == 0 ? fSocialSecurityAmount2 : current2 * (1 + fSocialSecurityCOLA2 / 100);
  }
  // The survivor continues with the larger benefit; with one client there is
  // no survivor, and a benefit simply stops from its end age.
  const bool past1 = age1 >= fSocialSecurityEndAge1;
  const bool past2 = survivorExists && age2 >= fSocialSecurityEndAge2;
  if (past1) {
    if (survivorExists) current2 = std::max(current1, current2);
    current1 = 0;
  }
  if (past2) {
    if (survivorExists) current1 = std::max(current1, current2);
    current2 = 0;
  }
  if (past1 && past2) current1 = current2 = 0;
  SetDetailMoney(DetailColumn::kSocialSecurityIncome, modelYear, current1 + current2);
}

void TolvModel::CalcAnnuity(std::int64_t age1, std::int64_t age2, std::int64_t modelYear, double& current1,
                            double& current2) {
  using namespace GlobalModule;
  AdvanceIndexedIncome(fAnnuityAmount1, age1, fAnnuityAge1, fAnnuityEndAge1, fAnnuityCOLA1, current1);
  if (HasSecondClient())
    AdvanceIndexedIncome(fAnnuityAmount2, age2, fAnnuityAge2, fAnnuityEndAge2, fAnnuityCOLA2, current2);
  SetDetailMoney(DetailColumn::kAnnuityIncome, modelYear, std::round(current1 + current2));
}

void TolvModel::CalcOtherIncome(std::int64_t age1, std::int64_t age2, std::int64_t modelYear, double& current1,
                                double& current2) {
  using namespace GlobalModule;
  if (fOtherIncomeAmount1 != 0 && age1 >= fOtherIncomeAge1) {
    current1 = age1 < fOtherIncomeEndAge1 ? fOtherIncomeAmount1 : 0;
  }
  if (HasSecondClient() && fOtherIncomeAmount2 != 0 && age2 >= fOtherIncomeAge2) {
    current2 = age2 < fOtherIncomeEndAge2 ? fOtherIncomeAmount2 : 0;
  }
  SetDetailMoney(DetailColumn::kOtherIncome, modelYear, current1 + current2);
}

void TolvModel::CalcLivingBenefit(std::int64_t age1, std::int64_t age2, std::int64_t modelYear,
                                  double& incomeBase, double& livingBenefitIncome) {
  using namespace GlobalModule;
  const bool secondClient = HasSecondClient();
  // Compound roll-up grows the base of last year, simple roll-up the purchase.
  const double growthStep =
      fLivingBenefitCompound && incomeBase != 0 ? incomeBase : fLivingBenefitPurchaseAmount;
  if (incomeBase == 0) incomeBase = growthStep;

  const bool rollUp = modelYear >= 2 && age1 <= fLivingBenefitAge1 &&
                      (!secondClient || age2 <= fLivingBenefitAge2);
  if (rollUp) incomeBase += fLivingBenefitGrowthRate / 100 * growthStep;

  if (age1 >= fLivingBenefitAge1 || (secondClient && age2 >= fLivingBenefitAge2)) {
    const bool reduced = fLivingBenefitReducedIncome && age1 >= fLivingBenefitReducedAge;
    const double rate = reduced ? fLivingBenefitReducedRate : fLivingBenefitWithdrawalRate;
    livingBenefitIncome = incomeBase * (rate / 100);
  }
  SetDetailMoney(DetailColumn::kLivingBenefitIncome, modelYear, livingBenefitIncome);
}

double TolvModel::DeductedFromIncome(std::int64_t /*age1*/, std::int64_t /*age2*/) const { return 0; }
