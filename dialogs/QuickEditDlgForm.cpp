// The quick-edit dialog's form: its controls, those of the six pages placed
// in window coordinates, each page's keyboard order given by tab numbers,
// and the second client's rows.
#include "dialogs/QuickEditDlg.h"

#include "dialogs/CaseFieldControls.h"
#include "dialogs/RowNames.h"

namespace {

using Rows = std::vector<ControlRow>;

// The tops of a client's row on the SPIA/DIA and Social Security pages; the
// COLA and end age fields stand at the amount's.
struct IncomeRowTops {
  int rowLabel, age, dollar, amount, percent;
};
constexpr IncomeRowTops kClient1Tops{76, 76, 76, 75, 76};
constexpr IncomeRowTops kClient2Tops{109, 108, 110, 109, 109};

// The second client's rows, hidden for a case with one client
// (QuickEditDlg::Client2Rows): every label standing in one is named here with
// its fields.
constexpr RowNames::Field kStartAgeRow2{"Client2StartAgeLabel", "Client2StartAgeEdit"};
constexpr RowNames::Field kLivingBenefitAgeRow2{"LivingBenefitAgeClient2Label", "LivingBenefitAge2Edit"};
constexpr RowNames::Income kAnnuityRow2{"AnnuityClient2Label", "AnnuityAge2Edit",      "AnnuityDollar2Label",
                                        "AnnuityAmount2Edit",  "AnnuityCola2Edit",     "AnnuityPercent2Label",
                                        "AnnuityEndAge2Edit"};
constexpr RowNames::Income kSocialSecurityRow2{"SocialSecurityClient2Label", "SocialSecurityAge2Edit",
                                               "SocialSecurityDollar2Label", "SocialSecurityAmount2Edit",
                                               "SocialSecurityCola2Edit",    "SocialSecurityPercent2Label",
                                               "SocialSecurityEndAge2Edit"};

// Adds the rows of the tab panel's pages.
struct QuickEditRowAdder {
  Rows& rows;

  void Label(int page, const std::string& name, int left, int top, int width, int height, const std::string& text) {
    Add({"label", name, "TabPanel1", page, left, top, width, height, text, Settings().Alignment(Align::Left), "", {}});
  }
  void CentredLabel(int page, const std::string& name, int left, int top, int width, int height,
                    const std::string& text) {
    Add({"label", name, "TabPanel1", page, left, top, width, height, text, Settings().Alignment(Align::Center), "",
         {}});
  }
  void Field(int page, const std::string& name, int left, int top, int width, int height, int tab) {
    Add({"text field", name, "TabPanel1", page, left, top, width, height, "", Settings().Tab(tab), "", {}});
  }
  void Button(int page, const std::string& kind, const std::string& name, int left, int top, int width, int height,
              const std::string& text, int tab, bool on) {
    Settings settings = Settings().Tab(tab);
    if (on) settings.Selected();
    Add({kind, name, "TabPanel1", page, left, top, width, height, text, settings, "", {}});
  }
  void Add(ControlRow row) { rows.push_back(std::move(row)); }

  // A client's age on the start income age and living-benefit age pages.
  void AgeRow(int page, const RowNames::Field& n, const std::string& caption, int captionTop, int captionWidth, int top,
              int tab) {
    Label(page, n.rowLabel, 40, captionTop, captionWidth, 20, caption);
    Field(page, n.field, 108, top, 47, 22, tab);
  }
  // The column headers of the SPIA/DIA and Social Security pages.
  void IncomeHeader(int page, const char* age, const char* amount, const char* cola, const char* endAge) {
    CentredLabel(page, age, 103, 52, 30, 20, "Age");
    Label(page, amount, 164, 52, 98, 20, "Annual Amount");
    Label(page, cola, 274, 52, 40, 20, "COLA");
    Label(page, endAge, 338, 52, 53, 20, "End Age");
  }
  // A client's row of those pages; the first tab number given.
  void IncomeRow(int page, const RowNames::Income& n, const std::string& caption, const IncomeRowTops& t, int tab) {
    Label(page, n.rowLabel, 40, t.rowLabel, 51, 20, caption);
    Field(page, n.age, 103, t.age, 35, 22, tab);
    CentredLabel(page, n.dollar, 150, t.dollar, 9, 20, "$");
    Field(page, n.amount, 164, t.amount, 98, 22, tab + 1);
    Field(page, n.cola, 274, t.amount, 40, 22, tab + 2);
    CentredLabel(page, n.percent, 317, t.percent, 12, 20, "%");
    Field(page, n.endAge, 347, t.amount, 35, 22, tab + 3);
  }
};

void AddPages(QuickEditRowAdder& add) {
  // Page 1 "Start Income Age".
  add.AgeRow(1, {"Label3", "Client1StartAgeEdit"}, "Client 1:", 53, 56, 52, 0);
  add.AgeRow(1, kStartAgeRow2, "Client 2:", 87, 56, 86, 1);
  // Page 2 "Income Goal".
  add.Label(2, "Label9", 40, 54, 155, 17, "Income Goal (Today's $):");
  add.Field(2, "TotalIncomeGoalEdit", 214, 52, 87, 22, 2);
  add.Label(2, "Label10", 40, 87, 74, 17, "Reliable %:");
  add.Field(2, "ReliablePercentEdit", 214, 86, 47, 22, 3);
  add.Label(2, "Label31", 40, 117, 155, 17, "Model Duration in Years:");
  add.Field(2, "DurationEdit", 214, 116, 47, 22, 4);
  // Page 3 "Living Benefit Age".
  add.AgeRow(3, {"Label64", "LivingBenefitAge1Edit"}, "Client 1:", 53, 52, 52, 5);
  add.Button(3, "radio button", "SimpleRadio", 167, 53, 65, 20, "Simple", 10, false);
  add.Button(3, "radio button", "CompoundRadio", 244, 53, 90, 20, "Compound", 9, true);
  add.AgeRow(3, kLivingBenefitAgeRow2, "Client 2:", 88, 53, 86, 6);
  add.Button(3, "check box", "ReducedIncomeCheckBox", 167, 85, 232, 20, "Adjust Income", 11, false);
  // The adjusted income's "Age:" (an age of the first client's) and "Rate:":
  // plain captions, not a client's row labels, whatever their design names
  // Client1LLabel1 and Client1SLabel1 suggest.
  add.Label(3, "Client1LLabel1", 171, 112, 40, 20, "Age:");
  add.Field(3, "LivingBenefitReducedAgeEdit", 206, 111, 38, 22, 7);
  add.Label(3, "Client1SLabel1", 266, 112, 34, 20, "Rate:");
  add.Field(3, "LivingBenefitReducedRateEdit", 308, 111, 38, 22, 8);
  add.Label(3, "Label67", 351, 111, 18, 20, "%");
  // Page 4 "Return Range".
  add.Label(4, "Label62", 40, 53, 73, 20, "Low Range:");
  add.Field(4, "LowRangeEdit", 125, 52, 38, 22, 12);
  add.Label(4, "Label63", 40, 87, 80, 20, "High Range:");
  add.Field(4, "HighRangeEdit", 125, 86, 38, 22, 13);
  add.Button(4, "check box", "ShowHoverCheckBox", 175, 53, 301, 20, "Show Value on Hover on TolvModeler Screen", 14, false);
  // Page 5 "SPIA/DIA Income", the purchase amount on client 2's line.
  add.IncomeHeader(5, "Label29", "Label30", "Label42", "Label66");
  add.IncomeRow(5,
                {"Label32", "AnnuityAge1Edit", "Label34", "AnnuityAmount1Edit", "AnnuityCola1Edit", "Label36",
                 "AnnuityEndAge1Edit"},
                "Client 1:", kClient1Tops, 15);
  add.IncomeRow(5, kAnnuityRow2, "Client 2:", kClient2Tops, 19);
  add.Label(5, "Label38", 448, 110, 170, 20, "SPIA/DIA Purchase Amount:");
  add.CentredLabel(5, "Label39", 630, 111, 9, 20, "$");
  add.Field(5, "AnnuityPurchaseAmountEdit", 641, 110, 90, 22, 23);
  // Page 6 "Social Security".
  add.IncomeHeader(6, "Label11", "Label12", "Label40", "Label41");
  add.IncomeRow(6,
                {"Label14", "SocialSecurityAge1Edit", "Label16", "SocialSecurityAmount1Edit", "SocialSecurityCola1Edit",
                 "Label18", "SocialSecurityEndAge1Edit"},
                "Client 1:", kClient1Tops, 24);
  add.IncomeRow(6, kSocialSecurityRow2, "Client 2:", kClient2Tops, 28);
}

}  // namespace

std::vector<ControlRow> QuickEditDlg::FormRows() {
  Rows rows{
      {"tab panel", "TabPanel1", "", 0, 20, 14, 731, 136,
       "Start Income Age\nIncome Goal\nLiving Benefit Age\nReturn Range\nSPIA/DIA Income\nSocial Security", Settings(),
       "", {}},
      {"push button", "CancelBtn", "", 0, 591, 162, 70, 20, "Cancel", Settings().Tab(32), "",
       {On(Event::Action, &QuickEditDlg::CancelBtn_Action)}},
      {"push button", "OKBtn", "", 0, 681, 162, 70, 20, "OK", Settings().Default().Tab(33), "",
       {On(Event::Action, &QuickEditDlg::OKBtn_Action)}},
  };
  QuickEditRowAdder add{rows};
  AddPages(add);
  return rows;
}

// The second client's rows, in the order of the pages: each row's caption,
// its fields and the "$" and "%" labels standing with them, as the form adds
// them.
const std::vector<std::vector<std::string>>& QuickEditDlg::Client2Rows() {
  static const std::vector<std::vector<std::string>> rows{
      kStartAgeRow2.Controls(), kLivingBenefitAgeRow2.Controls(), kAnnuityRow2.Controls(),
      kSocialSecurityRow2.Controls()};
  return rows;
}

const std::vector<std::vector<std::string>>& QuickEditDlg::RowsSharingClient2Lines() {
  static const std::vector<std::vector<std::string>> rows{
      {"ReducedIncomeCheckBox"},
      {"Label38", "Label39", "AnnuityPurchaseAmountEdit"},
  };
  return rows;
}

const std::vector<std::string>& QuickEditDlg::Client2Controls() {
  static const std::vector<std::string> controls = CaseFieldControls::ControlsOfRows(Client2Rows());
  return controls;
}
