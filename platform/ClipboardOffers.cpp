#include "platform/ClipboardOffers.h"

#include <memory>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>

#include "platform/EditCommands.h"
#include "platform/FieldKeys.h"
#include "platform/WaylandPlatform.h"

namespace {

bool IsEditItem(const QMenu& menu, const QAction& item) {
  return item.data().metaType() == QMetaType::fromType<EditCommands::Command>() || FieldKeys::IsOwnMenuOfAField(menu);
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
    item->trigger();
    if (!item) return;
    item->blockSignals(true);
    QTimer::singleShot(0, item, [item] { item->blockSignals(false); });
  }

  QPointer<QMenu> fChoosing;
};

// An offer the compositor cancels this soon was refused; one cancelled
// later was taken over by another program. A refused offer is made again
// within this long, or lost.
constexpr int kRefusalMs = 1000;
constexpr int kMadeAgainWithinMs = 5000;

// The selected text of a field or area that an offer may have come from,
// and its whole text then: what a Cut of it leaves, and where it goes back.
struct Selection {
  QPointer<QWidget> control;
  QString before;
  QString selected;
  int start = 0;

  static Selection Of(QWidget* control) {
    if (auto* field = qobject_cast<QLineEdit*>(control))
      return {field, field->text(), field->selectedText(), field->selectionStart()};
    if (auto* area = qobject_cast<QTextEdit*>(control)) {
      const QTextCursor cursor = area->textCursor();
      return {area, area->toPlainText(), cursor.selection().toPlainText(), cursor.selectionStart()};
    }
    return {};
  }
  QString TextOf() const {
    if (auto* field = qobject_cast<QLineEdit*>(control)) return field->text();
    if (auto* area = qobject_cast<QTextEdit*>(control)) return area->toPlainText();
    return {};
  }

  // Where the control holds what a Cut of the selection left, the text goes
  // back, selected.
  void PutBackCut() const {
    if (!control || selected.isEmpty() || TextOf() != QString(before).remove(start, selected.size())) return;
    if (auto* field = qobject_cast<QLineEdit*>(control)) {
      field->setCursorPosition(start);
      field->insert(selected);
      field->setSelection(start, static_cast<int>(selected.size()));
    } else if (auto* area = qobject_cast<QTextEdit*>(control)) {
      QTextCursor cursor = area->textCursor();
      cursor.setPosition(start);
      cursor.insertText(selected);
      cursor.setPosition(start, QTextCursor::KeepAnchor);
      area->setTextCursor(cursor);
    }
  }
};

std::unique_ptr<QMimeData> CopyOf(const QMimeData& data) {
  auto copy = std::make_unique<QMimeData>();
  for (const QString& kind : data.formats()) copy->setData(kind, data.data(kind));
  return copy;
}

// The program's offers on a Wayland desktop's clipboard: one that the
// compositor cancels at once is refused, and kept to be made again.
class OfferKeeper : public QObject {
public:
  explicit OfferKeeper(QObject* parent) : QObject(parent), fLastChance(new QTimer(this)) {
    fLastChance->setSingleShot(true);
    connect(fLastChance, &QTimer::timeout, this, &OfferKeeper::GiveUp);
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, &OfferKeeper::Changed);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FollowFocus(now); });
    FollowFocus(QApplication::focusWidget());
  }

private:
  // The kinds of data the clipboard holds, as the compositor last told them.
  static QStringList Kinds() {
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    return held ? held->formats() : QStringList();
  }

  // The control the Edit commands act on: a menu bar or menu holding the
  // keys leaves it as it was.
  void FollowFocus(QWidget* focus) {
    if (!qobject_cast<QMenuBar*>(focus) && !qobject_cast<QMenu*>(focus)) fControl = focus;
  }

  // The compositor tells what the clipboard holds as it gives a window of
  // the program the keyboard, before the keyboard itself.
  void Changed(QClipboard::Mode mode) {
    if (mode != QClipboard::Clipboard) return;
    const bool held = QGuiApplication::clipboard()->ownsClipboard();
    if (held && fMakingAgain) {
      fOfferedAt.restart();
    } else if (held) {
      Offered();
    } else if (fHeld && fOffer && !fRefused && fOfferedAt.elapsed() < kRefusalMs) {
      fRefused = true;
      if (!fLastChance->isActive()) fLastChance->start(kMadeAgainWithinMs);
    } else if (fRefused) {
      QTimer::singleShot(0, this, &OfferKeeper::MakeAgain);
    } else {
      fOffer.reset();
      fOthers = Kinds();
    }
    fHeld = held;
  }

  // A new offer of the program's, in place of one still refused.
  void Offered() {
    GiveUp();
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    fOffer = CopyOf(*offered);
    fBefore = fHeld ? QStringList() : fOthers;
    fSelection = Selection::Of(fControl);
    if (fSelection.selected != offered->text()) fSelection = {};
    fOfferedAt.restart();
  }

  // Once the keyboard is back, unless another program has put something
  // else on the clipboard meanwhile: it no longer holds what it held before
  // the offer (nothing, where the program's own offer was replaced). A
  // clipboard manager that took the offer over holds its text: it is there.
  void MakeAgain() {
    if (!fRefused) return;
    if (QGuiApplication::clipboard()->text() == fOffer->text()) {
      fLastChance->stop();
      fRefused = false;
      fOffer.reset();
      return;
    }
    if (Kinds() != fBefore) {
      GiveUp();
      return;
    }
    fRefused = false;
    fMakingAgain = true;
    QGuiApplication::clipboard()->setMimeData(CopyOf(*fOffer).release());
    fMakingAgain = false;
  }

  // A refused offer lost: a Cut's text goes back, once the command that may
  // be making a new offer now is done.
  void GiveUp() {
    fLastChance->stop();
    if (!fRefused) return;
    fRefused = false;
    QTimer::singleShot(0, this, [cut = fSelection] { cut.PutBackCut(); });
    fOffer.reset();
  }

  QTimer* fLastChance;
  std::unique_ptr<QMimeData> fOffer;  // the program's last offer, as made
  QElapsedTimer fOfferedAt;
  QStringList fOthers;   // the kinds of data another program last offered
  QStringList fBefore;   // what the clipboard held before the offer
  Selection fSelection;  // the field's selection the offer came from, if any
  QPointer<QWidget> fControl;
  bool fHeld = false;  // whether the program held the clipboard at its last change
  bool fRefused = false;
  bool fMakingAgain = false;
};

}  // namespace

namespace ClipboardOffers {

void Install() {
  static QPointer<EarlyChoice> installed;
  if (installed || !qApp) return;
  installed = new EarlyChoice(qApp);
  qApp->installEventFilter(installed);
  if (IsWaylandPlatform()) new OfferKeeper(qApp);
}

}  // namespace ClipboardOffers
