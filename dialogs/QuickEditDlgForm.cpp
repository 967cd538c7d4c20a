// The quick-edit dialog's form: its controls, those of the six pages placed
// in window coordinates, each page's keyboard order given by tab numbers,
// and the second client's rows.
#include "dialogs/QuickEditDlg.h"

#include "dialogs/CaseFieldControls.h"

namespace {

using Rows = std::vector<ControlRow>;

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
};

void AddPages(QuickEditRowAdder& add) {
  // Page 1 "Start Income Age".
  add.Label(1, "Label3", 40, 53, 56, 20, "Client 1:");
  add.Field(1, "Client1StartAgeEdit", 108, 52, 47, 22, 0);
  add.Label(1, "Client2StartAgeLabel", 40, 87, 56, 20, "Client 2:");
  add.Field(1, "Client2StartAgeEdit", 108, 86, 47, 22, 1);
  // Page 2 "Income Goal".
  add.Label(2, "Label9", 40, 54, 155, 17, "Income Goal (Today's $):");
  add.Field(2, "TotalIncomeGoalEdit", 214, 52, 87, 22, 2);
  add.Label(2, "Label10", 40, 87, 74, 17, "Reliable %:");
  add.Field(2, "ReliablePercentEdit", 214, 86, 47, 22, 3);
  add.Label(2, "Label31", 40, 117, 155, 17, "Model Duration in Years:");
  add.Field(2, "DurationEdit", 214, 116, 47, 22, 4);
  // Page 3 "Living Benefit Age".
  add.Label(3, "Label64", 40, 53, 52, 20, "Client 1:");
  add.Field(3, "LivingBenefitAge1Edit", 108, 52, 47, 22, 5);
  add.Button(3, "radio button", "SimpleRadio", 167, 53, 65, 20, "Simple", 10, false);
  add.Button(3, "radio button", "CompoundRadio", 244, 53, 90, 20, "Compound", 9, true);
  add.Label(3, "LivingBenefitAgeClient2Label", 40, 88, 53, 20, "Client 2:");
  add.Field(3, "LivingBenefitAge2Edit", 108, 86, 47, 22, 6);
  add.Button(3, "check box", "ReducedIncomeCheckBox", 167, 85, 232, 20, "Adjust Income", 11, false);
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
  // Page 5 "SPIA/DIA Income".
  add.CentredLabel(5, "Label29", 103, 52, 30, 20, "Age");
  add.Label(5, "Label30", 164, 52, 98, 20, "Annual Amount");
  add.Label(5, "Label42", 274, 52, 40, 20, "COLA");
  add.Label(5, "Label66", 338, 52, 53, 20, "End Age");
  add.Label(5, "Label32", 40, 76, 51, 20, "Client 1:");
  add.Field(5, "AnnuityAge1Edit", 103, 76, 35, 22, 15);
  add.CentredLabel(5, "Label34", 150, 76, 9, 20, "$");
  add.Field(5, "AnnuityAmount1Edit", 164, 75, 98, 22, 16);
  add.Field(5, "AnnuityCola1Edit", 274, 75, 40, 22, 17);
  add.CentredLabel(5, "Label36", 317, 76, 12, 20, "%");
  add.Field(5, "AnnuityEndAge1Edit", 347, 75, 35, 22, 18);
  add.Label(5, "AnnuityClient2Label", 40, 109, 51, 20, "Client 2:");
  add.Field(5, "AnnuityAge2Edit", 103, 108, 35, 22, 19);
  add.CentredLabel(5, "AnnuityDollar2Label", 150, 110, 9, 20, "$");
  add.Field(5, "AnnuityAmount2Edit", 164, 109, 98, 22, 20);
  add.Field(5, "AnnuityCola2Edit", 274, 109, 40, 22, 21);
  add.CentredLabel(5, "AnnuityPercent2Label", 317, 109, 12, 20, "%");
  add.Field(5, "AnnuityEndAge2Edit", 347, 109, 35, 22, 22);
  add.Label(5, "Label38", 448, 110, 170, 20, "SPIA/DIA Purchase Amount:");
  add.CentredLabel(5, "Label39", 630, 111, 9, 20, "$");
  add.Field(5, "AnnuityPurchaseAmountEdit", 641, 110, 90, 22, 23);
  // Page 6 "Social Security".
  add.CentredLabel(6, "Label11", 103, 52, 30, 20, "Age");
  add.Label(6, "Label12", 164, 52, 98, 20, "Annual Amount");
  add.Label(6, "Label40", 274, 52, 40, 20, "COLA");
  add.Label(6, "Label41", 338, 52, 53, 20, "End Age");
  add.Label(6, "Label14", 40, 76, 51, 20, "Client 1:");
  add.Field(6, "SocialSecurityAge1Edit", 103, 76, 35, 22, 24);
  add.CentredLabel(6, "Label16", 150, 76, 9, 20, "$");
  add.Field(6, "SocialSecurityAmount1Edit", 164, 75, 98, 22, 25);
  add.Field(6, "SocialSecurityCola1Edit", 274, 75, 40, 22, 26);
  add.CentredLabel(6, "Label18", 317, 76, 12, 20, "%");
  add.Field(6, "SocialSecurityEndAge1Edit", 347, 75, 35, 22, 27);
  add.Label(6, "SocialSecurityClient2Label", 40, 109, 51, 20, "Client 2:");
  add.Field(6, "SocialSecurityAge2Edit", 103, 108, 35, 22, 28);
  add.CentredLabel(6, "SocialSecurityDollar2Label", 150, 110, 9, 20, "$");
  add.Field(6, "SocialSecurityAmount2Edit", 164, 109, 98, 22, 29);
  add.Field(6, "SocialSecurityCola2Edit", 274, 109, 40, 22, 30);
  add.CentredLabel(6, "SocialSecurityPercent2Label", 317, 109, 12, 20, "%");
  add.Field(6, "SocialSecurityEndAge2Edit", 347, 109, 35, 22, 31);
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
// its fields and the "$" and "%" labels standing with them.
const std::vector<std::vector<std::string>>& QuickEditDlg::Client2Rows() {
  static const std::vector<std::vector<std::string>> rows{
      {"Client2StartAgeLabel", "Client2StartAgeEdit"},
      {"LivingBenefitAgeClient2Label", "LivingBenefitAge2Edit"},
      {"AnnuityClient2Label", "AnnuityAge2Edit", "AnnuityDollar2Label", "AnnuityAmount2Edit", "AnnuityCola2Edit",
       "AnnuityPercent2Label", "AnnuityEndAge2Edit"},
      {"SocialSecurityClient2Label", "SocialSecurityAge2Edit", "SocialSecurityDollar2Label",
       "SocialSecurityAmount2Edit", "SocialSecurityCola2Edit", "SocialSecurityPercent2Label",
       "SocialSecurityEndAge2Edit"},
  };
  return rows;
}

const std::vector<std::string>& QuickEditDlg::Client2Controls() {
  static const std::vector<std::string> controls = CaseFieldControls::ControlsOfRows(Client2Rows());
  return controls;
}
