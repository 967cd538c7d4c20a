#include "dialogs/TypedBounds.h"

#include <optional>

#include <QLineEdit>

#include "app/MoneyText.h"
#include "app/UserMessage.h"
#include "dialogs/CaseFieldControls.h"
#include "foundation/NumberText.h"
#include "foundation/TypedNumber.h"
#include "platform/FormWindow.h"
#include "platform/TabPanel.h"

namespace {

using GlobalModule::CaseField;
using GlobalModule::FieldKind;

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

// A bound as the message writes it: dollars with separators, an age plain.
std::string BoundText(const CaseField& field, double bound) {
  if (field.kind == FieldKind::Amount) return GlobalModule::DoubleToBigIntStr(bound, true);
  return GlobalsVy::Int2Str(static_cast<std::int64_t>(bound));
}

std::optional<double> TypedValue(const CaseField& field, const QLineEdit& control) {
  if (field.kind == FieldKind::Age || field.kind == FieldKind::Count) {
    const std::optional<std::int64_t> whole = TypedNumber::ReadInteger(control.text().toStdString());
    if (!whole) return std::nullopt;
    return static_cast<double>(*whole);
  }
  return CaseFieldControls::TypedValue(field, control);
}

// A number of the field's kind, as the person may type it.
const char* NumberExample(const CaseField& field) {
  switch (field.kind) {
    case FieldKind::Amount: return "24000 or 24,000";
    case FieldKind::Age: return "65";
    case FieldKind::Count: return "30";
    default: return "3.5";
  }
}

// The years to model outside their bounds are put to 40 by the dialogs'
// own correction; only ages and amounts are refused here.
bool BeyondBounds(const CaseField& field, double value) {
  if (field.kind != FieldKind::Age && field.kind != FieldKind::Amount) return false;
  return value < field.bounds->low || value > field.bounds->high;
}

// Why OK cannot take the field's text, or "" when it can.
std::string Refusal(const CaseField& field, const QLineEdit& control) {
  const std::optional<double> value = TypedValue(field, control);
  const std::string title = field.title;
  if (!value) return title + " must be a number, such as " + NumberExample(field) + ".";
  if (!BeyondBounds(field, *value)) return {};
  return title + " must be a value between " + BoundText(field, field.bounds->low) + " and " +
         BoundText(field, field.bounds->high) + ".";
}

}  // namespace

namespace TypedBounds {

bool Accept(FormWindow& dialog, GlobalModule::CaseDialogs which) {
  for (const CaseField* typed : GlobalModule::FieldsInOrderOfRefusals()) {
    if (!typed->ShownIn(which)) continue;
    auto* field = dialog.Control<QLineEdit>(typed->control);
    if (!field || field->isHidden()) continue;
    const std::string refusal = Refusal(*typed, *field);
    if (refusal.empty()) continue;
    BringIntoView(*field);
    GlobalModule::ShowMessage(refusal);
    return false;
  }
  return true;
}

}  // namespace TypedBounds
