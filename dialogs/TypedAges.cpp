#include "dialogs/TypedAges.h"

#include <string>

#include <QLineEdit>

#include "app/CaseFile.h"
#include "app/UserMessage.h"
#include "dialogs/ClientDataDlg.h"
#include "foundation/NumberText.h"
#include "platform/FormWindow.h"
#include "platform/TabPanel.h"

namespace {

struct AgeField {
  const char* control;
  const char* title;
};

// In the order the dialogs show them; a dialog has some of them.
constexpr AgeField kAgeFields[] = {
    {"Client1AgeEdit", "Client 1 Age"},
    {"Client2AgeEdit", "Client 2 Age"},
    {"Client1StartAgeEdit", "Client 1 Start Income Age"},
    {"Client2StartAgeEdit", "Client 2 Start Income Age"},
    {"SocialSecurityAge1Edit", "Client 1 Social Security Age"},
    {"SocialSecurityAge2Edit", "Client 2 Social Security Age"},
    {"SocialSecurityEndAge1Edit", "Client 1 Social Security End Age"},
    {"SocialSecurityEndAge2Edit", "Client 2 Social Security End Age"},
    {"PensionAge1Edit", "Client 1 Pension Age"},
    {"PensionAge2Edit", "Client 2 Pension Age"},
    {"PensionEndAge1Edit", "Client 1 Pension End Age"},
    {"PensionEndAge2Edit", "Client 2 Pension End Age"},
    {"AnnuityAge1Edit", "Client 1 SPIA/DIA Age"},
    {"AnnuityAge2Edit", "Client 2 SPIA/DIA Age"},
    {"AnnuityEndAge1Edit", "Client 1 SPIA/DIA End Age"},
    {"AnnuityEndAge2Edit", "Client 2 SPIA/DIA End Age"},
    {"OtherAge1Edit", "Client 1 Other Income Age"},
    {"OtherAge2Edit", "Client 2 Other Income Age"},
    {"OtherEndAge1Edit", "Client 1 Other Income End Age"},
    {"OtherEndAge2Edit", "Client 2 Other Income End Age"},
    {"LivingBenefitAge1Edit", "Client 1 Living Benefit Age"},
    {"LivingBenefitAge2Edit", "Client 2 Living Benefit Age"},
    {"LivingBenefitReducedAgeEdit", "Adjust Income Age"},
};

// Shows the tab pages that hold the field, then focuses it with its text
// selected, so the user sees what to mend.
void BringIntoView(QLineEdit& field) {
  for (QWidget* child = &field; child->parentWidget(); child = child->parentWidget()) {
    auto* panel = qobject_cast<TabPanel*>(child->parentWidget());
    if (!panel) continue;
    for (int page = 0; page < panel->PageCount(); ++page) {
      if (panel->Page(page) == child) panel->SetValue(page);
    }
  }
  field.setFocus();
  field.selectAll();
}

}  // namespace

namespace TypedAges {

bool Accept(FormWindow& dialog) {
  using namespace GlobalModule;
  for (const AgeField& age : kAgeFields) {
    auto* field = dialog.Control<QLineEdit>(age.control);
    if (!field || field->isHidden()) continue;
    const std::int64_t typed = ClientDataDlg::ReadInteger(field->text().toStdString());
    if (typed >= kMinAge && typed <= kMaxAge) continue;
    BringIntoView(*field);
    ShowMessage(std::string(age.title) + " must be a value between " + GlobalsVy::Int2Str(kMinAge) + " and " +
                GlobalsVy::Int2Str(kMaxAge) + ".");
    return false;
  }
  return true;
}

}  // namespace TypedAges
