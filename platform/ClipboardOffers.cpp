#include "platform/ClipboardOffers.h"

#include <optional>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "platform/EditCommands.h"
#include "platform/FieldKeys.h"

namespace {

bool IsEditItem(const QMenu& menu, const QAction& item) {
  return item.data().metaType() == QMetaType::fromType<EditCommands::Command>() || FieldKeys::IsOwnMenuOfAField(menu);
}

// The Copy or Cut of a field's own menu, and the field or area it acts on.
struct OwnCopyOrCut {
  EditCommands::Command command;
  QWidget* control;
};

std::optional<OwnCopyOrCut> OwnCopyOrCutOf(const QMenu& menu, const QAction& item) {
  QWidget* control = FieldKeys::FieldOfOwnMenu(menu);
  if (!control) return std::nullopt;
  // An area's items are named; a field's are known by their text alone.
  const QString text = item.text().section('\t', 0, 0);
  if (item.objectName() == "edit-copy" || text == QLineEdit::tr("&Copy"))
    return OwnCopyOrCut{EditCommands::Command::Copy, control};
  if (item.objectName() == "edit-cut" || text == QLineEdit::tr("Cu&t"))
    return OwnCopyOrCut{EditCommands::Command::Cut, control};
  return std::nullopt;
}

// The keys by which a menu chooses an item: Return, Enter, Space and a
// letter (with or without Alt). Escape, Alt and the arrows close or leave
// a menu without choosing.
bool Chooses(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: return true;
    default: return !(key.modifiers() & Qt::ControlModifier) && key.text().size() == 1 && key.text()[0].isPrint();
  }
}

// A menu closes before it tells its chosen item, and the window system
// hears that it has gone as it closes. Between the two, the menu closing
// while it handles a click or a key that chooses is told here: its current
// item is the one chosen, which is carried out then, and its signals held
// back while the menu tells it again.
class EarlyChoice : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu) return false;
    switch (event->type()) {
      case QEvent::MouseButtonRelease: {
        const auto& release = static_cast<const QMouseEvent&>(*event);
        if (menu->activeAction() && menu->actionAt(release.position().toPoint()) == menu->activeAction())
          Arm(*menu);
        break;
      }
      case QEvent::KeyPress:
        if (Chooses(static_cast<const QKeyEvent&>(*event))) Arm(*menu);
        break;
      case QEvent::Close:
        if (menu == fChoosing) CarryOut(*menu);
        break;
      default: break;
    }
    return false;
  }

private:
  // Only for the click or key being handled now.
  void Arm(QMenu& menu) {
    fChoosing = &menu;
    QTimer::singleShot(0, this, [this] { fChoosing = nullptr; });
  }

  void CarryOut(QMenu& menu) {
    fChoosing = nullptr;
    const QPointer<QAction> item = menu.activeAction();
    if (!item || !item->isEnabled() || item->menu() || item->isSeparator() || !IsEditItem(menu, *item)) return;
    if (const auto own = OwnCopyOrCutOf(menu, *item))
      EditCommands::Run(own->command, own->control);
    else
      item->trigger();
    if (!item) return;
    item->blockSignals(true);
    QTimer::singleShot(0, item, [item] { item->blockSignals(false); });
  }

  QPointer<QMenu> fChoosing;
};

}  // namespace

namespace ClipboardOffers {

void Install() {
  static QPointer<EarlyChoice> installed;
  if (installed || !qApp) return;
  installed = new EarlyChoice(qApp);
  qApp->installEventFilter(installed);
}

}  // namespace ClipboardOffers
