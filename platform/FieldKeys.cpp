#include "platform/FieldKeys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

namespace {

// The controls that type what a key gives. A spin box and an editable
// combo box hand their keys to their field directly, past any filter.
bool TypesKeys(const QObject& control) {
  if (const auto* combo = qobject_cast<const QComboBox*>(&control)) return combo->isEditable();
  return qobject_cast<const QLineEdit*>(&control) || qobject_cast<const QTextEdit*>(&control) ||
         qobject_cast<const QPlainTextEdit*>(&control) || qobject_cast<const QAbstractSpinBox*>(&control);
}

bool IsModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Mode_switch: return true;
    default: return false;
  }
}

// The keys a field leaves to its window, which presses its buttons by them.
bool IsWindowKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape; }

bool TypesNothing(const QObject& receiver, const QKeyEvent& key) {
  return (key.modifiers() & Qt::AltModifier) && !IsModifierKey(key.key()) && !IsWindowKey(key.key()) &&
         TypesKeys(receiver);
}

bool IsMenuKeyChord(const QKeyEvent& key) {
  return key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier;
}

// As the Menu key does: the control's menu at its text cursor, else at its
// middle, told that the keyboard asked for it.
void OpenOwnMenu(QWidget& control) {
  const QRect cursor = control.inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const QPoint at = cursor.isValid() ? cursor.center() : control.rect().center();
  QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, control.mapToGlobal(at), Qt::NoModifier);
  QCoreApplication::sendEvent(&control, &menu);
}

// Sees every key press on its way to each control, the focused one first.
class FieldKeysFilter : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (TypesNothing(*watched, key)) return true;
    auto* control = qobject_cast<QWidget*>(watched);
    if (IsMenuKeyChord(key) && control && control == QApplication::focusWidget() && !QApplication::activePopupWidget()) {
      OpenOwnMenu(*control);
      return true;
    }
    return false;
  }
};

}  // namespace

namespace FieldKeys {

void Install() {
  static QPointer<FieldKeysFilter> installed;
  if (installed || !qApp) return;
  installed = new FieldKeysFilter(qApp);
  qApp->installEventFilter(installed);
}

}  // namespace FieldKeys
