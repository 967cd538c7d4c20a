#include "dialogs/TypedBounds.h"

#include <algorithm>
#include <vector>

#include <QLineEdit>

#include "app/MoneyText.h"
#include "app/UserMessage.h"
#include "dialogs/ClientDataDlg.h"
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

// A bound as the message writes it: dollars with separators, an age plain.
std::string BoundText(const CaseField& field, double bound) {
  if (field.kind == FieldKind::Amount) return GlobalModule::DoubleToBigIntStr(bound, true);
  return GlobalsVy::Int2Str(static_cast<std::int64_t>(bound));
}

double TypedValue(const CaseField& field, const std::string& text) {
  if (field.kind == FieldKind::Age) return static_cast<double>(ClientDataDlg::ReadInteger(text));
  return ClientDataDlg::ReadNumber(text);
}

}  // namespace

namespace TypedBounds {

bool Accept(FormWindow& dialog, GlobalModule::CaseDialogs which) {
  std::vector<const CaseField*> checked;
  for (const CaseField& typed : GlobalModule::CaseFields()) {
    if (typed.checkOrder > 0 && typed.ShownIn(which)) checked.push_back(&typed);
  }
  std::ranges::sort(checked, {}, &CaseField::checkOrder);
  for (const CaseField* typed : checked) {
    auto* field = dialog.Control<QLineEdit>(typed->control);
    if (!field || field->isHidden()) continue;
    const double value = TypedValue(*typed, field->text().toStdString());
    if (value >= typed->bounds->low && value <= typed->bounds->high) continue;
    BringIntoView(*field);
    GlobalModule::ShowMessage(std::string(typed->title) + " must be a value between " +
                              BoundText(*typed, typed->bounds->low) + " and " +
                              BoundText(*typed, typed->bounds->high) + ".");
    return false;
  }
  return true;
}

}  // namespace TypedBounds
