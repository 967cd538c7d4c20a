#include "dialogs/TypedBounds.h"

#include <cstdint>
#include <optional>
#include <string>

#include <QLineEdit>

#include "app/MoneyText.h"
#include "app/UserMessage.h"
#include "dialogs/CaseFieldControls.h"
#include "foundation/NumberText.h"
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

// What OK checks of a number typed into a field of a kind: an example of
// one for the message; whether a value beyond the field's bounds is refused
// (the years to model are put to 40 by the dialogs' own correction
// instead), and whether the bounds are written as dollars. None for a kind
// no person types as a number, which has no place in the order of refusals.
// The switch has no default: a kind added to FieldKind is named here by the
// compiler until it says how it is typed.
struct TypedKind {
  const char* example;
  bool refusedBeyondBounds;
  bool dollars;
};

std::optional<TypedKind> TypedKindOf(FieldKind kind) {
  switch (kind) {
    case FieldKind::Amount: return TypedKind{"24000 or 24,000", true, true};
    case FieldKind::Age: return TypedKind{"65", true, false};
    case FieldKind::Count: return TypedKind{"30", false, false};
    case FieldKind::Rate: return TypedKind{"3.5", false, false};
    case FieldKind::Text:
    case FieldKind::Flag: break;
  }
  return std::nullopt;
}

// A bound as the message writes it: dollars with separators, else plain.
std::string BoundText(const TypedKind& kind, double bound) {
  if (kind.dollars) return GlobalModule::DoubleToBigIntStr(bound, true);
  return GlobalsVy::Int2Str(static_cast<std::int64_t>(bound));
}

// Why OK cannot take the field's text, or "" when it can.
std::string Refusal(const CaseField& field, const QLineEdit& control) {
  const std::optional<TypedKind> kind = TypedKindOf(field.kind);
  if (!kind) return {};
  const std::optional<double> value = CaseFieldControls::TypedValue(field, control);
  const std::string title = field.title;
  if (!value) return title + " must be a number, such as " + kind->example + ".";
  // A row without bounds holds none (the tests name such a row of an age or amount).
  if (!kind->refusedBeyondBounds || !field.bounds) return {};
  if (*value >= field.bounds->low && *value <= field.bounds->high) return {};
  return title + " must be a value between " + BoundText(*kind, field.bounds->low) + " and " +
         BoundText(*kind, field.bounds->high) + ".";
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
