// The quick-edit dialog: window, buttons, and the way from the case record
// into its fields and back.
#include "dialogs/QuickEditDlg.h"

#include <stdexcept>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/CaseFile.h"
#include "app/GlobalModule.h"
#include "app/UserMessage.h"
#include "dialogs/ClientDataDlg.h"
#include "dialogs/TypedAges.h"
#include "dialogs/TypedAmounts.h"
#include "foundation/NumberText.h"
#include "model/TolvModel.h"
#include "platform/RadioButtons.h"

namespace {

constexpr std::int64_t kQuickEditMinYears = 10;
constexpr std::int64_t kQuickEditMaxYears = 40;

WindowRecord QuickEditWindow() {
  WindowRecord r;
  r.width = 771;
  r.height = 202;
  r.frame = Frame::MovableModal;
  r.title = "Quick Edit";
  r.closeBox = false;
  r.resizable = false;
  return r;
}

}  // namespace

QuickEditDlg::QuickEditDlg(TolvModel& model) : FormWindow(QuickEditWindow()), fModel(model) {
  BuildForm(FormRows());
}

// An age no person can have, or an amount no client's, is refused here,
// while the user can still mend it; the dialog stays open with the entries
// as typed.
void QuickEditDlg::OKBtn_Action() {
  if (!TypedAges::Accept(*this) || !TypedAmounts::Accept(*this)) return;
  fBtnName = "OKBtn";
  hide();
}

void QuickEditDlg::CancelBtn_Action() {
  fBtnName = "CancelBtn";
  hide();
}

// Numbers are shown in plain digits, as the client data dialog shows them,
// and as the shortest that reads back as the same value, so OK on an
// untouched field stores every bit again.
void QuickEditDlg::Load() {
  using namespace GlobalModule;
  using GlobalsVy::Int2Str;
  const auto number = [](double v) { return NumberText::PlainDecimal(v); };
  const bool client2 = !fFirstName2.empty();  // a name of blanks is a name
  for (const std::string& name : Client2Controls()) Control<QWidget>(name)->setHidden(!client2);

  SetText("Client1StartAgeEdit", Int2Str(fClient1StartIncomeAge));
  SetText("Client2StartAgeEdit", Int2Str(fClient2StartIncomeAge));
  SetText("TotalIncomeGoalEdit", number(fTotalIncomeGoal));
  SetText("ReliablePercentEdit", number(fReliablePercent));
  SetText("DurationEdit", Int2Str(fDuration));
  SetText("LivingBenefitAge1Edit", Int2Str(fLivingBenefitAge1));
  SetText("LivingBenefitAge2Edit", Int2Str(fLivingBenefitAge2));
  SetText("LivingBenefitReducedAgeEdit", Int2Str(fLivingBenefitReducedAge));
  SetText("LivingBenefitReducedRateEdit", number(fLivingBenefitReducedRate));
  SetText("LowRangeEdit", number(fLowRange));
  SetText("HighRangeEdit", number(fHighRange));
  SetText("AnnuityAge1Edit", Int2Str(fAnnuityAge1));
  SetText("AnnuityAge2Edit", Int2Str(fAnnuityAge2));
  SetText("AnnuityEndAge1Edit", Int2Str(fAnnuityEndAge1));
  SetText("AnnuityEndAge2Edit", Int2Str(fAnnuityEndAge2));
  SetText("AnnuityAmount1Edit", number(fAnnuityAmount1));
  SetText("AnnuityAmount2Edit", number(fAnnuityAmount2));
  SetText("AnnuityPurchaseAmountEdit", number(fAnnuityPurchaseAmount));
  SetText("AnnuityCola1Edit", number(fAnnuityCOLA1));
  SetText("AnnuityCola2Edit", number(fAnnuityCOLA2));
  SetText("SocialSecurityAge1Edit", Int2Str(fSocialSecurityAge1));
  SetText("SocialSecurityAge2Edit", Int2Str(fSocialSecurityAge2));
  SetText("SocialSecurityEndAge1Edit", Int2Str(fSocialSecurityEndAge1));
  SetText("SocialSecurityEndAge2Edit", Int2Str(fSocialSecurityEndAge2));
  SetText("SocialSecurityAmount1Edit", number(fSocialSecurityAmount1));
  SetText("SocialSecurityAmount2Edit", number(fSocialSecurityAmount2));
  SetText("SocialSecurityCola1Edit", number(fSocialSecurityCOLA1));
  SetText("SocialSecurityCola2Edit", number(fSocialSecurityCOLA2));

  auto& compound = *Control<QRadioButton>("CompoundRadio");
  RadioButtons::SetValue(compound, fLivingBenefitCompound);
  RadioButtons::SetValue(*Control<QRadioButton>("SimpleRadio"), !compound.isChecked());
  Control<QCheckBox>("ReducedIncomeCheckBox")->setChecked(fLivingBenefitReducedIncome);
  Control<QCheckBox>("ShowHoverCheckBox")->setChecked(fShowHover);
}

// Every field in the order of the case record's table, hidden ones too; only
// the years to model are corrected, and their message shows before the
// fields after them are stored.
void QuickEditDlg::Save() {
  using namespace GlobalModule;
  fClient1StartIncomeAge = Integer("Client1StartAgeEdit");
  fClient2StartIncomeAge = Integer("Client2StartAgeEdit");
  fTotalIncomeGoal = Number("TotalIncomeGoalEdit");
  fReliablePercent = Number("ReliablePercentEdit");
  const std::int64_t oldDuration = fDuration;
  fDuration = Integer("DurationEdit");
  if (fDuration < kQuickEditMinYears || fDuration > kQuickEditMaxYears) {
    fDuration = kQuickEditMaxYears;
    ShowMessage("Years To Model\n\nThis value was changed to 40 since it must be in the range 10 to 40");
  }
  fLivingBenefitAge1 = Integer("LivingBenefitAge1Edit");
  fLivingBenefitAge2 = Integer("LivingBenefitAge2Edit");
  fLivingBenefitCompound = Checked("CompoundRadio");
  fLivingBenefitReducedIncome = Checked("ReducedIncomeCheckBox");
  fLivingBenefitReducedAge = Integer("LivingBenefitReducedAgeEdit");
  fLivingBenefitReducedRate = Number("LivingBenefitReducedRateEdit");
  fLowRange = Number("LowRangeEdit");
  fHighRange = Number("HighRangeEdit");
  fAnnuityAge1 = Integer("AnnuityAge1Edit");
  fAnnuityAge2 = Integer("AnnuityAge2Edit");
  fAnnuityEndAge1 = Integer("AnnuityEndAge1Edit");
  fAnnuityEndAge2 = Integer("AnnuityEndAge2Edit");
  fAnnuityAmount1 = Number("AnnuityAmount1Edit");
  fAnnuityAmount2 = Number("AnnuityAmount2Edit");
  fAnnuityPurchaseAmount = Number("AnnuityPurchaseAmountEdit");
  fAnnuityCOLA1 = Number("AnnuityCola1Edit");
  fAnnuityCOLA2 = Number("AnnuityCola2Edit");
  fSocialSecurityAge1 = Integer("SocialSecurityAge1Edit");
  fSocialSecurityAge2 = Integer("SocialSecurityAge2Edit");
  fSocialSecurityEndAge1 = Integer("SocialSecurityEndAge1Edit");
  fSocialSecurityEndAge2 = Integer("SocialSecurityEndAge2Edit");
  fSocialSecurityAmount1 = Number("SocialSecurityAmount1Edit");
  fSocialSecurityAmount2 = Number("SocialSecurityAmount2Edit");
  fSocialSecurityCOLA1 = Number("SocialSecurityCola1Edit");
  fSocialSecurityCOLA2 = Number("SocialSecurityCola2Edit");
  fShowHover = Checked("ShowHoverCheckBox");
  // Hidden client-2 ages were not refused at OK: they are held as a case
  // file's are, so no age beyond a person's reaches the model.
  HoldCaseWithinBounds();

  // New returns (and the case written at once) only when the years changed.
  fModel.InitYearsToModel(fDuration != oldDuration);
  fModel.InitControls();
  fChanged = true;
}

std::string QuickEditDlg::Text(const char* name) const {
  auto* field = Control<QLineEdit>(name);
  if (!field) throw std::logic_error(std::string("QuickEditDlg has no field ") + name);
  return field->text().toStdString();
}

void QuickEditDlg::SetText(const char* name, const std::string& text) {
  auto* field = Control<QLineEdit>(name);
  if (!field) throw std::logic_error(std::string("QuickEditDlg has no field ") + name);
  field->setText(QString::fromStdString(text));
}

// Read as the client data dialog reads numbers: no infinity reaches the case.
double QuickEditDlg::Number(const char* name) const { return ClientDataDlg::ReadNumber(Text(name)); }

std::int64_t QuickEditDlg::Integer(const char* name) const { return ClientDataDlg::ReadInteger(Text(name)); }

bool QuickEditDlg::Checked(const char* name) const { return Control<QAbstractButton>(name)->isChecked(); }
