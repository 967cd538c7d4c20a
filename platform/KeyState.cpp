#include "platform/KeyState.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>

namespace {

// Follows F1 in every key event the application delivers; a key counts as
// up once the program loses the focus.
class KeyFilter : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_F1 && !key->isAutoRepeat()) fF1Down = type == QEvent::KeyPress;
    } else if (type == QEvent::ApplicationDeactivate) {
      fF1Down = false;  // its release would go to another program
    }
    return QObject::eventFilter(watched, event);
  }
  bool fF1Down = false;
};

QPointer<KeyFilter> gFilter;  // gone with the application object

}  // namespace

namespace KeyState {

void Watch() {
  QCoreApplication* app = QCoreApplication::instance();
  if (gFilter || !app) return;
  gFilter = new KeyFilter;
  gFilter->setParent(app);
  app->installEventFilter(gFilter);
}

bool IsDown(int keyCode) { return keyCode == kF1 && gFilter && gFilter->fF1Down; }

}  // namespace KeyState
