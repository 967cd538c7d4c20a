#include "platform/FieldKeys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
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

// A popup list that hands the keys it does not take to a control (a
// field's completion list, whose focus proxy is the field) is judged as
// that control.
const QObject& JudgedAs(const QObject& receiver) {
  const auto* list = qobject_cast<const QWidget*>(&receiver);
  if (list && list->isWindow() && list->windowType() == Qt::Popup && list->focusProxy()) return *list->focusProxy();
  return receiver;
}

bool TypesNothing(const QObject& receiver, const QKeyEvent& key) {
  return (key.modifiers() & Qt::AltModifier) && !IsModifierKey(key.key()) && !IsWindowKey(key.key()) &&
         TypesKeys(JudgedAs(receiver));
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

// The letter an item's text marks with "&", or none.
QChar LetterOf(const QString& text) {
  for (qsizetype i = text.indexOf('&'); i >= 0 && i + 1 < text.size(); i = text.indexOf('&', i + 2))
    if (text[i + 1] != '&') return text[i + 1].toLower();
  return {};
}

// Qt's field menu leaves Delete without a letter: it gets the first of its
// text that no other item of the menu has.
void GiveDeleteALetter(QMenu& menu) {
  QAction* deleting = nullptr;
  QString taken;
  for (QAction* item : menu.actions()) {
    const QString text = item->text().section('\t', 0, 0);
    if (item->objectName() == "edit-delete" || text == QLineEdit::tr("Delete"))
      deleting = item;
    else if (!LetterOf(text).isNull())
      taken += LetterOf(text);
  }
  if (!deleting || !LetterOf(deleting->text()).isNull()) return;
  QString text = deleting->text();
  for (qsizetype i = 0; i < text.size() && text[i] != '\t'; ++i) {
    if (text[i].isLetter() && !taken.contains(text[i].toLower())) {
      deleting->setText(text.insert(i, '&'));
      return;
    }
  }
}

// Sees every key press on its way to each control, the focused one first,
// and each menu as it is prepared.
class FieldKeysFilter : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Polish) {
      if (auto* menu = qobject_cast<QMenu*>(watched); menu && FieldKeys::IsOwnMenuOfAField(*menu))
        GiveDeleteALetter(*menu);
      return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (TypesNothing(*watched, key)) return true;
    // The key goes to the focused control of its window first. The program
    // may hear a key before it hears that the window is active again, and
    // only then is that control the application's focused one.
    auto* control = qobject_cast<QWidget*>(watched);
    if (IsMenuKeyChord(key) && control && control == control->window()->focusWidget() &&
        !QApplication::activePopupWidget()) {
      OpenOwnMenu(*control);
      return true;
    }
    return false;
  }
};

}  // namespace

namespace FieldKeys {

QWidget* FieldOfOwnMenu(const QMenu& menu) {
  QWidget* owner = menu.parentWidget();
  const auto isTextControl = [](const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
  };
  if (!owner) return nullptr;
  if (isTextControl(owner)) return owner;
  return isTextControl(owner->parentWidget()) ? owner->parentWidget() : nullptr;
}

bool IsOwnMenuOfAField(const QMenu& menu) { return FieldOfOwnMenu(menu) != nullptr; }

void Install() {
  static QPointer<FieldKeysFilter> installed;
  if (installed || !qApp) return;
  installed = new FieldKeysFilter(qApp);
  qApp->installEventFilter(installed);
}

}  // namespace FieldKeys
