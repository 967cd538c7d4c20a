#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/CaseReturns.h"
#include "model/ModelTable.h"
#include "model/ModelTableColumns.h"

// The return sequences that a model run carries side by side; the detail
// table shows one of them.
enum class TReturnSequence { kLinear, kRandom, kInverse };

// The retirement income model of the open case, year by year, as plain
// computation: it reads the case record (GlobalModule), the returns it
// inherits (fReturnValues, fAverageReturn) and two inputs of the window (the
// detail table's sequence, the read-out's age text), and writes its results
// into the arrays and texts below. No widget, grid or file: the main window
// copies the texts into its grids and labels, the retirement charts build
// their files from the arrays and the detail table.
//
// Model years are 1 to ModelYears(); in year i client 1 is fClient1Age + i - 1
// and client 2 fClient2Age + i - 1 years old. Element 0 of the yearly arrays
// stands for the start. Money texts are GlobalModule::DoubleToBigIntStr(v,
// true): truncated to whole dollars, "," between digit groups, "" for 0.
class TolvModel : public TCaseReturns {
 public:
  // The model's limit of years: the yearly arrays end here.
  static constexpr int kYearsUBound = 40;
  using TYearArray = std::array<double, kYearsUBound + 1>;

  // The years whose start balances the four year labels show, in label order.
  static constexpr std::array<int, 4> kLabelYears{25, 30, 35, 40};

  // ---- Inputs beside the case record and the returns ----

  // The sequence chosen on the Detail page; the detail table's withdrawal and
  // balance columns show it.
  TReturnSequence fDetailSequence = TReturnSequence::kLinear;
  // The read-out's age field on the modeler page.
  std::string fWithdrawalPercentAgeText = "65";

  // ---- Model properties (fReturnValues and fAverageReturn come first) ----

  double fContributionsPV = 0;   // both clients' savings, present value, whole dollars
  double fTotalRetirementAssets = 0;
  double fInvestmentAmount = 0;  // start balance of every sequence
  double fContributionsPV1 = 0;  // unrounded
  double fContributionsPV2 = 0;
  // Growth-only balances at the end of each year (no withdrawal), unrounded.
  TYearArray fAccumulationRandom{};
  TYearArray fAccumulationLinear{};
  TYearArray fAccumulationInverse{};
  // Balances at the end of each year, after its withdrawal and return, whole dollars.
  TYearArray fInvestmentBalanceLinear{};
  TYearArray fInvestmentBalanceRandom{};
  TYearArray fInvestmentBalanceInverse{};
  // Withdrawals of years 1 to i; element 0 is 0.
  TYearArray fTotalWithdrawalLinear{};
  TYearArray fTotalWithdrawalRandom{};
  TYearArray fTotalWithdrawalInverse{};
  std::int64_t fFirstRetireeAge = 0;        // the first retiree's start income age
  std::string fFirstRetireeName;            // the first retiree's first name
  std::int64_t fFirstRetireeFirstYear = 0;  // the model year the first income starts, >= 0

  // ---- Texts written where the window shows grids and labels ----

  // The detail table: row 0 the headings, row i model year i, the columns of
  // DetailColumn (the last three of fDetailSequence).
  TModelTable fDetailTable;
  // The income table of the modeler page: row 0 the headings, row r model
  // year fFirstRetireeFirstYear + r - 1, the columns of IncomeColumn. A first
  // retiree's first year of 0 gives a row 1 with its age alone.
  TModelTable fIncomeTable;
  // Texts of the labels of years 25, 30, 35 and 40: "Year 25: $" and the
  // detail table's investment value of that year, or "N/A" past the last year.
  std::array<std::string, 4> fYearLabelTexts;
  // The purchase slider's maximum, set by every run (see SliderScales).
  std::int64_t fPurchaseSliderMaximum = 1000000;
  // The withdrawal-percentage read-out: its text and its fill colour text;
  // both keep their value while the age field selects no model year.
  std::string fWithdrawalRateText = "5.00%";
  std::string fWithdrawalRateColour = "255.255.255";
  // The withdrawal percentage of year 15; empty when the run has fewer than
  // 15 years, so the label keeps its fallback text.
  std::optional<std::string> fWithdrawalPercent15YearText;

  virtual ~TolvModel() = default;

  // ---- The window's side of a case edit ----
  //
  // A dialog that edits the case (dialogs/, below the main window) stores its
  // fields and then calls these; the main window overrides them with its
  // grids, return lists and sliders, so a dialog reaches the window through
  // its model alone. The defaults here are the plain model.

  // Models the case again: nothing while the application quits; with
  // resetReturns a new random sequence is drawn first. Every run that passes
  // the quit check adds one to fModelRunCount (an override counts too).
  virtual void InitYearsToModel(bool resetReturns);
  // Sets the modeler sliders from the case record; they never store their
  // positions back while doing so. No sliders here.
  virtual void InitControls() {}
  // Renumbers the return list for fDuration years, its return columns empty.
  virtual void InitReturnListBox() {}
  // Fills the return list from the stored returns.
  virtual void RandomListBoxInit() {}
  // The open case's advisor details were edited: the window shows the new
  // disclosure on its disclosure page and refreshes its summary labels.
  virtual void AdvisorDetailsChanged() {}

  // Model runs so far (see InitYearsToModel).
  int fModelRunCount = 0;

  // ---- Runs ----

  // A whole run on the case record: ComputeYears, UpdateAccumulation and
  // UpdateWithdrawalPercent.
  void RunModel();
  // The year model: first retiree, both tables set up and filled, the
  // contributions, the yearly arrays and the year labels.
  void ComputeYears();
  // fDuration held within 0 to 40: years past 40 are not modelled.
  std::int64_t ModelYears() const;

  // Picks the first retiree (client 1 on a tie; client 2 only when named and
  // strictly earlier), sets the three first-retiree properties and returns
  // the first year.
  std::int64_t GetFirstRetiree();

  // ---- The yearly routines, in the order a run calls them ----

  // Present value of the savings, total retirement assets, the investment
  // amount and the purchase slider's maximum.
  void CalcContributionsPV();
  // Each source updates its running amounts for the year and writes its
  // detail column (pension to living-benefit income).
  void CalcPension(std::int64_t age1, std::int64_t age2, std::int64_t modelYear, double& current1,
                   double& current2);
  void CalcSocialSecurity(std::int64_t age1, std::int64_t age2, std::int64_t modelYear, double& current1,
                          double& current2);
  void CalcAnnuity(std::int64_t age1, std::int64_t age2, std::int64_t modelYear, double& current1,
                   double& current2);
  void CalcOtherIncome(std::int64_t age1, std::int64_t age2, std::int64_t modelYear, double& current1,
                       double& current2);
  void CalcLivingBenefit(std::int64_t age1, std::int64_t age2, std::int64_t modelYear, double& incomeBase,
                         double& livingBenefitIncome);
  // What the clients' reliable income loses in the year client 1 is age1
  // and client 2 age2, beside the income columns: nothing in the design. A
  // deduction from income (a premium paid from it) adds its amount here,
  // where the test of the reliable income takes it into account.
  double DeductedFromIncome(std::int64_t age1, std::int64_t age2) const;
  // Inflates the desired income and writes the desired incomes and the
  // reliable share, in the detail table and in the income table.
  void CalcTotalIncomeDesired(std::int64_t age1, std::int64_t age2, std::int64_t modelYear,
                              double reliableIncome, double& desiredIncome);
  // Withdrawals and balances of the three sequences: the detail table's
  // withdrawal, income available, investment value and total withdrawals
  // columns, and the year label of years 25, 30, 35, 40.
  void CalcInvestmentBalance(std::int64_t age1, std::int64_t age2, std::int64_t modelYear,
                             double reliableIncome, double desiredIncome);

  // Growth-only balances of the three sequences.
  void UpdateAccumulation();
  // The read-out for fWithdrawalPercentAgeText and the year-15 text, from the
  // detail table's investment value and withdrawal amount.
  void UpdateWithdrawalPercent();

  // ---- Pieces of the read-out, for the window's age field ----

  // The detail row that an age text selects (the text read as a number,
  // rounded), or nothing for an age of 10 or less or a row outside the table.
  std::optional<std::int64_t> WithdrawalPercentRow(std::string_view ageText) const;
  // withdrawal / investment value of a detail row as "-#.00" percent text
  // ("N/A" when the value is 0).
  std::string WithdrawalPercentText(std::int64_t row) const;
  // The read-out's traffic light for a detail row: green up to the target
  // withdrawal rate, yellow up to 2 points above it, red beyond.
  std::string WithdrawalPercentColour(std::int64_t row) const;

  // The income phase: client 1 at its start income age, or client 2 (named,
  // start income age not 0) at its own.
  static bool InIncomePhase(std::int64_t age1, std::int64_t age2);

  // A case with a second client names one (fFirstName2 not empty). Without
  // one the model takes nothing from the client-2 fields: no income of any
  // kind, no assets or savings, no start of the income phase; their values
  // stay in the record and the file, so naming the client again brings them back.
  static bool HasSecondClient();

 private:
  TYearArray& BalanceArray(TReturnSequence sequence);
  TYearArray& WithdrawalArray(TReturnSequence sequence);
  // Year i's return of a sequence as a fraction.
  double SequenceReturn(TReturnSequence sequence, std::int64_t year) const;
  // The money text of an amount in a detail cell.
  void SetDetailMoney(int column, std::int64_t year, double amount);
  // A detail cell as a number, its "," removed.
  double DetailNumber(int column, std::int64_t row) const;
  // Withdrawal over investment value of a detail row, a fraction.
  double WithdrawalFraction(std::int64_t row) const;
  void SetUpTables();
};
