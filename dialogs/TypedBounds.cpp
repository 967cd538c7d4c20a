#include "dialogs/TypedBounds.h"

#include <QLineEdit>

#include "app/UserMessage.h"
#include "platform/FormWindow.h"
#include "platform/TabPanel.h"

namespace {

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

namespace TypedBounds {

bool Accept(FormWindow& dialog, std::span<const Field> fields, const std::function<double(const std::string&)>& read,
            double low, double high, const std::string& lowText, const std::string& highText) {
  for (const Field& typed : fields) {
    auto* field = dialog.Control<QLineEdit>(typed.control);
    if (!field || field->isHidden()) continue;
    const double value = read(field->text().toStdString());
    if (value >= low && value <= high) continue;
    BringIntoView(*field);
    GlobalModule::ShowMessage(std::string(typed.title) + " must be a value between " + lowText + " and " + highText +
                              ".");
    return false;
  }
  return true;
}

}  // namespace TypedBounds
