/*
 * Holds the table that pairs each age control's name with the title a refusal uses, and hands it
 * to the shared bounds check together with a reader and the age limits. Nothing is stored here:
 * the answer of that check is returned as it is, so a caller closes its dialog only on true.
 */
#include "dialogs/TypedAges.h"

#include "app/CaseFile.h"
#include "dialogs/ClientDataDlg.h"
#include "dialogs/TypedBounds.h"
#include "foundation/NumberText.h"

namespace {

// In the order the dialogs show them; a dialog has some of them.
constexpr TypedBounds::Field kAgeFields[] = {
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

}  // namespace

namespace TypedAges {

bool Accept(FormWindow& dialog) {
  using namespace GlobalModule;
  // Ages are read as whole numbers, then widened to double because the same check also serves
  // dollar amounts. The widening is exact for numbers of this size, so 150 stays 150 and 151 still
  // falls outside.
  const auto read = [](const std::string& text) { return static_cast<double>(ClientDataDlg::ReadInteger(text)); };
  // The limits go in twice, as numbers to compare and as text for the message; both come from the
  // same constants, so a changed limit changes both.
  return TypedBounds::Accept(dialog, kAgeFields, read, kMinAge, kMaxAge, GlobalsVy::Int2Str(kMinAge),
                             GlobalsVy::Int2Str(kMaxAge));
}

}  // namespace TypedAges
