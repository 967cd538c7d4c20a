// The client data dialog's form: its controls at their places in window
// coordinates (also inside group boxes and on tab pages), each container's
// keyboard order given by tab numbers, and the second client's rows.
#include "dialogs/ClientDataDlg.h"

#include "dialogs/RowNames.h"

namespace {

using Rows = std::vector<ControlRow>;

constexpr int kIncomePage = 1;
constexpr int kAssetsPage = 2;
constexpr int kFieldHeight = 22;
constexpr int kLabelHeight = 20;

// Adds rows of one container (a group box on a page, or the window).
struct ClientDataRowAdder {
  Rows& rows;
  std::string parent;
  int page;

  void Label(const std::string& name, int left, int top, int width, const std::string& text,
             int height = kLabelHeight) {
    rows.push_back({"label", name, parent, page, left, top, width, height, text, Settings().Alignment(Align::Left), "",
                    {}});
  }
  void CentredLabel(const std::string& name, int left, int top, int width, const std::string& text) {
    rows.push_back({"label", name, parent, page, left, top, width, kLabelHeight, text,
                    Settings().Alignment(Align::Center), "", {}});
  }
  void Field(const std::string& name, int left, int top, int width, int tab, std::vector<EventBinding> events = {},
             int height = kFieldHeight) {
    rows.push_back({"text field", name, parent, page, left, top, width, height, "", Settings().Tab(tab), "",
                    std::move(events)});
  }
  void Group(const std::string& name, int left, int top, int width, int height, const std::string& caption) {
    rows.push_back({"group box", name, parent, page, left, top, width, height, caption, Settings(), "", {}});
  }
};

void AddButtons(Rows& rows) {
  rows.push_back({"push button", "OKBtn", "", 0, 913, 564, 70, 20, "OK", Settings().Default().Tab(0), "",
                  {On(Event::Action, &ClientDataDlg::OKBtn_Action)}});
  rows.push_back({"push button", "CancelBtn", "", 0, 829, 564, 70, 20, "Cancel", Settings().Tab(1), "",
                  {On(Event::Action, &ClientDataDlg::CancelBtn_Action)}});
}

// "Name and Age:": four rows; its keyboard order runs over both clients'
// names first, then both ages, both start ages, and on. It shows both
// clients at all times (ClientDataDlg::kBothClientsGroup): no row of it is
// among the second client's rows.
void AddNameAndAge(Rows& rows) {
  ClientDataRowAdder window{rows, "", 0};
  window.Group(ClientDataDlg::kBothClientsGroup, 20, 14, 963, 155, "Name and Age:");
  ClientDataRowAdder g{rows, ClientDataDlg::kBothClientsGroup, 0};
  g.Label("Label1", 40, 41, 86, "First Name 1:");
  g.Field("FirstName1Edit", 135, 40, 105, 0, {On(Event::TextChange, &ClientDataDlg::FirstName1Edit_TextChange)});
  g.Label("Label66", 252, 41, 33, "Last:");
  g.Field("LastName1Edit", 287, 40, 133, 1);
  g.Label("Label2", 432, 41, 31, "Age:");
  g.Field("Client1AgeEdit", 468, 41, 40, 4);
  g.Label("Label5", 527, 41, 117, "Start Income Age:");
  g.Field("Client1StartAgeEdit", 645, 40, 40, 6);
  g.Label("Label70", 697, 41, 98, "Years To Model:");
  g.Field("DurationEdit", 849, 40, 40, 9);

  g.Label("Label67", 40, 69, 86, "First Name 2:");
  g.Field("FirstName2Edit", 135, 68, 105, 2, {On(Event::TextChange, &ClientDataDlg::FirstName2Edit_TextChange)});
  g.Label("Label68", 252, 69, 33, "Last:");
  g.Field("LastName2Edit", 287, 68, 133, 3);
  g.Label("Label3", 432, 69, 31, "Age:");
  g.Field("Client2AgeEdit", 468, 68, 40, 5);
  g.Label("Label6", 527, 69, 117, "Start Income Age:");
  g.Field("Client2StartAgeEdit", 645, 68, 40, 7);
  g.Label("Label71", 697, 69, 144, "Income Inflation Rate:");
  g.Field("IncomeInflationRateEdit", 849, 68, 40, 10);
  g.Label("Label72", 892, 69, 18, "%");

  g.Label("Label9", 40, 102, 112, "Annual Liability $:", 17);
  g.Field("AnnualLiabilityEdit", 153, 99, 87, 12);
  g.Label("Label4", 252, 100, 50, "Years:");
  g.Field("LiabilityYearsEdit", 306, 99, 40, 13);
  g.Label("Label8", 386, 102, 207, "Annual Income Goal (Today's $):", 17);
  g.Field("TotalIncomeGoalEdit", 598, 99, 87, 8);
  g.Label("Label10", 697, 102, 108, "Reliable Percent:", 17);
  g.Field("ReliablePercentEdit", 849, 99, 40, 11);
  g.Label("Label78", 892, 100, 18, "%");

  g.Label("Label84", 615, 133, 226, "Target Investment Withdrawal Rate:", 17);
  g.Field("TargetInvestmentWithdrawalRateEdit", 849, 130, 40, 14);
  g.Label("Label85", 892, 131, 18, "%");
}

// The columns of an income-source group box: left edges, and the row
// label's width. No COLA column where colaLeft is 0.
struct IncomeColumns {
  int rowLabel, age, dollar, amount, cola, percent, endAge;
};
constexpr IncomeColumns kLeftIncomeColumns{60, 195, 242, 256, 366, 409, 439};
constexpr IncomeColumns kOtherIncomeColumns{527, 662, 709, 723, 0, 0, 833};
constexpr IncomeColumns kAnnuityColumns{527, 662, 709, 723, 833, 876, 906};

void AddIncomeHeader(ClientDataRowAdder& g, const IncomeColumns& c, int top, const char* age, const char* amount,
                     const char* cola, const char* endAge) {
  g.CentredLabel(age, c.age, top, 30, "Age");
  g.Label(amount, c.amount, top, 98, "Annual Amount");
  if (c.cola) g.Label(cola, c.cola, top, 40, "COLA");
  g.Label(endAge, c.endAge - 9, top, 53, "End Age");
}

// A client's row: the fields at the row's top (the first tab number given),
// the labels a pixel lower.
void AddIncomeRow(ClientDataRowAdder& g, const IncomeColumns& c, int top, int rowLabelWidth, const RowNames::Income& n,
                  const std::string& caption, int tab, int ageTop = 0, int ageHeight = kFieldHeight) {
  g.Label(n.rowLabel, c.rowLabel, top + 1, rowLabelWidth, caption);
  g.Field(n.age, c.age, ageTop ? ageTop : top, 35, tab, {}, ageHeight);
  g.CentredLabel(n.dollar, c.dollar, top + 1, 9, "$");
  g.Field(n.amount, c.amount, top, 98, tab + 1);
  if (c.cola) {
    g.Field(n.cola, c.cola, top, 40, tab + 2);
    g.CentredLabel(n.percent, c.percent, top + 1, 12, "%");
  }
  g.Field(n.endAge, c.endAge, top, 35, c.cola ? tab + 3 : tab + 2);
}

// This form's own shapes of a client's row (RowNames.h has the shared ones).
// The assets: the caption, the "$" before each field, then the IRA and
// non-qualified fields.
struct AssetRowNames {
  const char *rowLabel, *iraDollar, *nonQualifiedDollar, *ira, *nonQualified;
  std::vector<std::string> Controls() const {
    return RowNames::Present({rowLabel, iraDollar, nonQualifiedDollar, ira, nonQualified});
  }
};

// The savings contributions: the caption, "$" and the annual amount, the
// years.
struct SavingsRowNames {
  const char *rowLabel, *dollar, *amount, *years;
  std::vector<std::string> Controls() const { return RowNames::Present({rowLabel, dollar, amount, years}); }
};

// The second client's rows, shown only with a second client
// (ClientDataDlg::Client2Rows): every label standing in one is named here
// with its fields.
constexpr RowNames::Income kSocialSecurity2{"Client2SSLabel",          "SocialSecurityAge2Edit",
                                            "SocialSecurityDollar2Label", "SocialSecurityAmount2Edit",
                                            "SocialSecurityCola2Edit",  "SocialSecurityCola2PercentLabel",
                                            "SocialSecurityEndAge2Edit"};
constexpr RowNames::Income kPension2{"Client2PLabel",      "PensionAge2Edit",          "PensionAge2DollarLabel",
                                     "PensionAmount2Edit", "PensionCola2Edit",         "PensionCola2PercentLabel",
                                     "PensionEndAge2Edit"};
constexpr RowNames::Income kOther2{"Client2OtherLabel", "OtherAge2Edit", "OtherAge2DollarLabel", "OtherAmount2Edit",
                                   "",                  "",              "OtherEndAge2Edit"};
constexpr RowNames::Income kAnnuity2{"Client2ALabel",      "AnnuityAge2Edit",  "AnnuityAge2DollarLabel",
                                     "AnnuityAmount2Edit", "AnnuityCola2Edit", "AnnuityCola2PercentLabel",
                                     "AnnuityEndAge2Edit"};
constexpr AssetRowNames kAssets2{"Client2AssetLabel", "Client2AssetDollarLabel1", "Client2AssetDollarLabel2",
                                 "IRA2Edit", "NonQualified2Edit"};
constexpr SavingsRowNames kSavings2{"Client2SLabel", "Client2SDollarLabel", "SavingsAmount2Edit", "SavingsYears2Edit"};
constexpr RowNames::Field kLivingBenefitAge2{"Client2LLabel", "LivingBenefitAge2Edit"};

void AddIncomePage(Rows& rows) {
  ClientDataRowAdder page{rows, "TabPanel1", kIncomePage};

  page.Group("GroupBox2", 40, 216, 455, 124, "Social Security Information:");
  ClientDataRowAdder ss{rows, "GroupBox2", kIncomePage};
  AddIncomeHeader(ss, kLeftIncomeColumns, 241, "Label11", "Label12", "Label13", "Label14");
  AddIncomeRow(ss, kLeftIncomeColumns, 264, 130,
               {"Client1SSLabel", "SocialSecurityAge1Edit", "Label16", "SocialSecurityAmount1Edit",
                "SocialSecurityCola1Edit", "Label18", "SocialSecurityEndAge1Edit"},
               "Client 1:", 0);
  AddIncomeRow(ss, kLeftIncomeColumns, 298, 130, kSocialSecurity2, "Client 2:", 4);

  page.Group("GroupBox3", 40, 352, 455, 124, "Pension Information:");
  ClientDataRowAdder pension{rows, "GroupBox3", kIncomePage};
  AddIncomeHeader(pension, kLeftIncomeColumns, 377, "Label20", "Label21", "Label22", "Label15");
  AddIncomeRow(pension, kLeftIncomeColumns, 400, 123,
               {"Client1PLabel", "PensionAge1Edit", "Label25", "PensionAmount1Edit", "PensionCola1Edit", "Label27",
                "PensionEndAge1Edit"},
               "Client 1:", 0);
  AddIncomeRow(pension, kLeftIncomeColumns, 434, 123, kPension2, "Client 2:", 4);

  page.Group("GroupBox9", 507, 216, 382, 124, "Other Income:");
  ClientDataRowAdder other{rows, "GroupBox9", kIncomePage};
  AddIncomeHeader(other, kOtherIncomeColumns, 241, "Label32", "Label33", "", "Label77");
  AddIncomeRow(other, kOtherIncomeColumns, 264, 123,
               {"Client1OtherLabel", "OtherAge1Edit", "Label56", "OtherAmount1Edit", "", "", "OtherEndAge1Edit"},
               "Client 1:", 0);
  AddIncomeRow(other, kOtherIncomeColumns, 298, 132, kOther2, "Client 2:", 3);

  page.Group("GroupBox4", 507, 352, 455, 153, "Annuity SPIA/DIA Income Information:");
  ClientDataRowAdder annuity{rows, "GroupBox4", kIncomePage};
  AddIncomeHeader(annuity, kAnnuityColumns, 375, "Label29", "Label30", "Label31", "Label69");
  AddIncomeRow(annuity, kAnnuityColumns, 398, 123,
               {"Client1ALabel", "AnnuityAge1Edit", "Label34", "AnnuityAmount1Edit", "AnnuityCola1Edit", "Label36",
                "AnnuityEndAge1Edit"},
               "Client 1:", 0, 401, 20);
  AddIncomeRow(annuity, kAnnuityColumns, 432, 123, kAnnuity2, "Client 2:", 4);
  annuity.Label("Label38", 527, 466, 170, "SPIA/DIA Purchase Amount:");
  annuity.CentredLabel("Label39", 709, 466, 9, "$");
  annuity.Field("AnnuityPurchaseAmountEdit", 723, 465, 98, 8);
}

// A client's assets row: the labels a pixel below the IRA field's top, the
// non-qualified field at a top and width of its own; the first tab number
// given.
void AddAssetRow(ClientDataRowAdder& a, const AssetRowNames& n, const std::string& caption, int top,
                 int nonQualifiedTop, int nonQualifiedWidth, int tab) {
  a.Label(n.rowLabel, 51, top + 1, 73, caption);
  a.CentredLabel(n.iraDollar, 123, top + 1, 9, "$");
  a.Field(n.ira, 136, top, 90, tab);
  a.CentredLabel(n.nonQualifiedDollar, 238, top + 1, 9, "$");
  a.Field(n.nonQualified, 252, nonQualifiedTop, nonQualifiedWidth, tab + 1);
}

// A client's savings row: the fields at the row's top, the labels a pixel
// lower; the first tab number given.
void AddSavingsRow(ClientDataRowAdder& s, const SavingsRowNames& n, const std::string& caption, int top, int tab) {
  s.Label(n.rowLabel, 51, top + 1, 74, caption);
  s.CentredLabel(n.dollar, 123, top + 1, 9, "$");
  s.Field(n.amount, 137, top, 98, tab);
  s.Field(n.years, 247, top, 29, tab + 1);
}

// A client's start withdrawal age of the living benefit: the caption a pixel
// below the field's top.
void AddLivingBenefitAgeRow(ClientDataRowAdder& lb, const RowNames::Field& n, const std::string& caption, int top,
                            int captionWidth, int tab, std::vector<EventBinding> events = {}) {
  lb.Label(n.rowLabel, 425, top + 1, captionWidth, caption);
  lb.Field(n.field, 583, top, 38, tab, std::move(events));
}

void AddAssetsAndSavings(Rows& rows) {
  ClientDataRowAdder page{rows, "TabPanel1", kAssetsPage};

  page.Group("AssetGroupBox", 40, 216, 328, 174, "Assets:");
  ClientDataRowAdder a{rows, "AssetGroupBox", kAssetsPage};
  a.CentredLabel("Label40", 116, 240, 124, "IRA/Qualified Plans");
  a.CentredLabel("Label41", 252, 240, 89, "Non-Qualified");
  AddAssetRow(a, {"Client1AssetLabel", "Label47", "Label45", "IRA1Edit", "NonQualified1Edit"}, "Client 1:", 265, 263,
              90, 0);
  AddAssetRow(a, kAssets2, "Client 2:", 298, 297, 89, 2);
  a.CentredLabel("Label49", 116, 330, 124, "Joint Assets");
  a.CentredLabel("Label42", 252, 330, 89, "Cash Reserves");
  a.CentredLabel("Label51", 123, 354, 9, "$");
  a.Field("JointAssetsEdit", 136, 353, 90, 4);
  a.CentredLabel("Label50", 238, 354, 9, "$");
  a.Field("CashReservesEdit", 252, 353, 90, 5);

  page.Group("GroupBox6", 40, 402, 328, 124, "Savings Contributions:");
  ClientDataRowAdder s{rows, "GroupBox6", kAssetsPage};
  s.Label("Label54", 137, 427, 98, "Annual Amount");
  s.Label("Label55", 247, 427, 40, "Years");
  AddSavingsRow(s, {"Client1SLabel", "Client1SDollarLabel", "SavingsAmount1Edit", "SavingsYears1Edit"}, "Client 1:",
                450, 0);
  AddSavingsRow(s, kSavings2, "Client 2:", 484, 2);
}

void AddLivingBenefitAndRange(Rows& rows) {
  ClientDataRowAdder page{rows, "TabPanel1", kAssetsPage};

  // Of the captions named Client1S…/Client1L… here only Client1LLabel is a
  // client's row label, which the first name rewrites. The others keep their
  // captions, whatever their design names suggest: Client1SLabel1 the
  // purchase amount's, Client1SLabel11 and Client1SLabel12 the growth and
  // withdrawal rates', Client1SLabel13 the heading over both clients' start
  // withdrawal ages, Client1LLabel1 and Client1SLabel121 the adjusted
  // income's age (the first client's, whom the check box names) and rate.
  page.Group("GroupBox8", 380, 216, 274, 310, "Living Benefit Income Age:");
  ClientDataRowAdder lb{rows, "GroupBox8", kAssetsPage};
  lb.Label("Client1SLabel1", 393, 244, 122, "Purchase Amount:");
  lb.CentredLabel("Label73", 537, 244, 9, "$");
  lb.Field("LivingBenefitAmountEdit", 551, 243, 70, 0);
  lb.Label("Client1SLabel11", 393, 274, 174, "Income Base Growth Rate:");
  lb.Field("LivingBenefitGrowthRateEdit", 583, 273, 38, 1);
  lb.Label("Label83", 627, 274, 18, "%", 21);
  rows.push_back({"radio button", "SimpleRadio", "GroupBox8", kAssetsPage, 393, 307, 65, 20, "Simple",
                  Settings().Tab(2), "", {}});
  rows.push_back({"radio button", "CompoundRadio", "GroupBox8", kAssetsPage, 470, 307, 90, 20, "Compound",
                  Settings().Selected().Tab(3), "", {}});
  lb.Label("Client1SLabel12", 393, 340, 122, "Withdrawal Rate:");
  lb.Field("LivingBenefitWithdrawalRateEdit", 583, 339, 38, 4);
  lb.Label("Label79", 626, 340, 18, "%");
  lb.Label("Client1SLabel13", 393, 363, 150, "Start Withdrawal Age:");
  AddLivingBenefitAgeRow(lb, {"Client1LLabel", "LivingBenefitAge1Edit"}, "Client 1:", 387, 150, 5,
                         {On(Event::TextChange, &ClientDataDlg::LivingBenefitAge1Edit_TextChange)});
  AddLivingBenefitAgeRow(lb, kLivingBenefitAge2, "Client 2:", 419, 146, 6);
  rows.push_back({"check box", "ReducedIncomeCheckBox", "GroupBox8", kAssetsPage, 393, 453, 232, 20, "Adjust Income",
                  Settings().Tab(7), "", {}});
  lb.Label("Client1LLabel1", 397, 489, 40, "Age:");
  lb.Field("LivingBenefitReducedAgeEdit", 481, 488, 38, 8,
           {On(Event::TextChange, &ClientDataDlg::LivingBenefitReducedAgeEdit_TextChange)});
  lb.Label("Client1SLabel121", 541, 489, 34, "Rate:");
  lb.Field("LivingBenefitReducedRateEdit", 583, 487, 38, 9);
  lb.Label("Label80", 626, 489, 18, "%");

  page.Group("GroupBox7", 666, 216, 154, 100, "Return Range:");
  ClientDataRowAdder range{rows, "GroupBox7", kAssetsPage};
  range.Label("Label62", 676, 243, 73, "Low Range:");
  range.Field("LowRangeEdit", 763, 242, 38, 0);
  range.Label("Label81", 803, 243, 18, "%");
  range.Label("Label63", 676, 278, 80, "High Range:");
  range.Field("HighRangeEdit", 763, 276, 38, 1);
  range.Label("Label82", 804, 277, 18, "%");
}

}  // namespace

// The second client's rows on both pages, in the order ShowHideClient2 sets
// them: each row's caption, its fields and the "$" and "%" labels standing
// with them, as the form adds them. The name-and-age group shows both clients
// at all times: there a second client is entered (kBothClientsGroup).
const std::vector<std::vector<std::string>>& ClientDataDlg::Client2Rows() {
  static const std::vector<std::vector<std::string>> rows{
      kAssets2.Controls(),  kSavings2.Controls(), kLivingBenefitAge2.Controls(), kSocialSecurity2.Controls(),
      kPension2.Controls(), kOther2.Controls(),   kAnnuity2.Controls(),
  };
  return rows;
}

std::vector<ControlRow> ClientDataDlg::FormRows() {
  Rows rows;
  AddButtons(rows);
  AddNameAndAge(rows);
  rows.push_back({"tab panel", "TabPanel1", "", 0, 20, 178, 963, 374, "Income\nAssets", Settings(), "", {}});
  AddIncomePage(rows);
  AddAssetsAndSavings(rows);
  AddLivingBenefitAndRange(rows);
  return rows;
}
