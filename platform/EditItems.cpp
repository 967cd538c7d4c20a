#include "platform/EditItems.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTextEdit>

namespace {

// A text field drops its selection when the focus leaves it, except for a
// menu. The bar holding the keys takes the focus as a menu would, and gives
// it back: the field is told that a menu took it, and keeps the selection
// that the Edit items act on.
bool KeptSelection(QObject& field, const QFocusEvent& out) {
  if (out.reason() != Qt::MenuBarFocusReason) return false;
  QFocusEvent forAMenu(QEvent::FocusOut, Qt::PopupFocusReason);
  QCoreApplication::sendEvent(&field, &forAMenu);
  return true;
}

}  // namespace

EditItems::EditItems(QObject* parent) : QObject(parent) {
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FollowFocus(now); });
  EditCommands::OnClipboardChange(*this, [this] { Refresh(); });
  FollowFocus(QApplication::focusWidget());
}

void EditItems::Add(QAction& item, EditCommands::Command command) {
  fItems.emplace_back(&item, command);
  item.setData(QVariant::fromValue(command));
  connect(&item, &QAction::triggered, this, [this, command] { EditCommands::Run(command, fTarget); });
  if (auto* menu = qobject_cast<QMenu*>(item.parent()))
    connect(menu, &QMenu::aboutToShow, this, &EditItems::Refresh, Qt::UniqueConnection);
  item.setEnabled(EditCommands::Applies(command, fTarget));
}

void EditItems::FollowFocus(QWidget* focus) {
  // Holding the keys, a bar takes the focus and gives it back when it lets
  // them go, as does a menu chosen from by the keys: the Edit items are
  // still the editor's meanwhile.
  if (qobject_cast<QMenuBar*>(focus) || qobject_cast<QMenu*>(focus)) return;
  if (fTarget) fTarget->removeEventFilter(this);
  fTarget = focus;
  if (fTarget) fTarget->installEventFilter(this);
  for (const auto& connection : fTargetConnections) disconnect(connection);
  fTargetConnections.clear();
  const auto refresh = [this] { Refresh(); };
  fKept.reset();
  if (auto* field = qobject_cast<QLineEdit*>(focus)) {
    fTargetConnections.push_back(connect(field, &QLineEdit::selectionChanged, this, [this, field] {
      KeepSelection(*field);
      Refresh();
    }));
    fTargetConnections.push_back(connect(field, &QLineEdit::textChanged, this, refresh));
  } else if (auto* area = qobject_cast<QTextEdit*>(focus)) {
    fTargetConnections.push_back(connect(area, &QTextEdit::selectionChanged, this, refresh));
    fTargetConnections.push_back(connect(area, &QTextEdit::textChanged, this, refresh));
    fTargetConnections.push_back(connect(area, &QTextEdit::undoAvailable, this, refresh));
  }
  Refresh();
}

void EditItems::Refresh() {
  for (const auto& [item, command] : fItems) item->setEnabled(EditCommands::Applies(command, fTarget));
}

// Qt's field drops an unfocused selection a moment after its window was
// activated, when it finds it has not the focus: where the activation came
// just before a key that gave the bar the keys (Alt+E, in one turn of a
// loaded program's events), the bar has it by then, and the Edit menu
// would find nothing selected. While the bar holds the keys nothing else
// can change the field's selection, and it is put back as it was.
void EditItems::KeepSelection(QLineEdit& field) {
  if (!fKept || field.hasFocus() || field.hasSelectedText() || field.text() != fKept->text) return;
  field.setSelection(fKept->start, fKept->length);
}

bool EditItems::eventFilter(QObject* watched, QEvent* event) {
  auto* field = qobject_cast<QLineEdit*>(watched);
  if (field && event->type() == QEvent::FocusIn) fKept.reset();
  if (!field || event->type() != QEvent::FocusOut) return QObject::eventFilter(watched, event);
  const bool kept = KeptSelection(*watched, static_cast<const QFocusEvent&>(*event));
  if (kept && field->hasSelectedText())
    fKept = KeptField{field->selectionStart(), field->selectionLength(), field->text()};
  return kept;
}
