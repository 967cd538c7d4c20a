#include "platform/QtUIServices.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QScreen>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include "platform/FocusKeeper.h"
#include "platform/FormStyle.h"
#include "platform/ModalOpener.h"
#include "platform/Process.h"
#include "platform/QtText.h"
#include "platform/WindowActivation.h"

namespace {

// Watches a modal window for its nested event loop. The loop ends when the
// window hides itself (its own button or key) or goes away; a minimise,
// which hides it only for the window system, leaves it open and modal. While
// it is minimised, the application coming to the front (another of its
// windows activated or restored, the application activated) shows it again,
// since no other window of the application takes input meanwhile.
class ModalWatcher : public QObject {
public:
  ModalWatcher(QWidget& window, QEventLoop& loop) : fWindow(&window), fLoop(loop) {
    window.installEventFilter(this);
    qApp->installEventFilter(this);
  }
  ~ModalWatcher() override {
    qApp->removeEventFilter(this);
    if (fWindow) fWindow->removeEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!fWindow) return false;
    if (watched == fWindow && event->type() == QEvent::Hide && fWindow->isHidden()) fLoop.quit();
    if (fWindow->isMinimized() && watched != fWindow.data() && Raises(*event))
      QTimer::singleShot(0, this, [this] { ShowAgain(); });
    return false;
  }

private:
  static bool Raises(const QEvent& event) {
    switch (event.type()) {
      case QEvent::WindowActivate: return true;
      case QEvent::ApplicationStateChange:
        return static_cast<const QApplicationStateChangeEvent&>(event).applicationState() == Qt::ApplicationActive;
      case QEvent::WindowStateChange:
        return static_cast<const QWindowStateChangeEvent&>(event).oldState() & Qt::WindowMinimized;
      default: return false;
    }
  }

  void ShowAgain() {
    if (!fWindow || !fWindow->isMinimized()) return;
    fWindow->setWindowState(fWindow->windowState() & ~Qt::WindowMinimized);
    fWindow->show();
    fWindow->raise();
    WindowActivation::Activate(*fWindow);
  }

  QPointer<QWidget> fWindow;
  QEventLoop& fLoop;
};

}  // namespace

namespace {

// Qt's message box with those buttons, opened from its opener (as Qt's own
// boxes are, but standing alone where no opener is shown); the button that
// closed it, Cancel where none did.
QMessageBox::StandardButton AskByMessageBox(QMessageBox::Icon icon, const std::string& text,
                                            QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, QString(), ToQString(text), buttons, ModalOpener::Of());
  ModalOpener::KeepWithOpener(box);
  if (box.exec() == -1) return QMessageBox::Cancel;
  return box.standardButton(box.clickedButton());
}

}  // namespace

// Each box, chooser and print dialog has the window it is opened from as its
// parent (ModalOpener), so that the desktop keeps it above that window.
void QtUIServices::MessageBox(const std::string& text) {
  AskByMessageBox(QMessageBox::Information, text, QMessageBox::Ok);
}

bool QtUIServices::AskYesNo(const std::string& text) {
  return AskByMessageBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

UIServices::Answer QtUIServices::AskYesNoCancel(const std::string& text) {
  switch (AskByMessageBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
  }
}

std::string QtUIServices::ChooseOpenFile(const std::string& title, const std::string& startFolder,
                                         const std::string& filter) {
  return QFileDialog::getOpenFileName(ModalOpener::Of(), ToQString(title), ToQString(startFolder),
                                      ToQString(filter))
      .toStdString();
}

std::string QtUIServices::ChooseSaveFile(const std::string& title, const std::string& startPath) {
  return QFileDialog::getSaveFileName(ModalOpener::Of(), ToQString(title), ToQString(startPath))
      .toStdString();
}

std::string QtUIServices::ChooseFolder(const std::string& title, const std::string& startFolder,
                                       const std::string& acceptCaption,
                                       const std::string& cancelCaption) {
  QFileDialog dialog(ModalOpener::Of(), ToQString(title), ToQString(startFolder));
  ModalOpener::KeepWithOpener(dialog);
  dialog.setFileMode(QFileDialog::Directory);
  // Only Qt's own dialog takes other captions for its buttons.
  const bool captions = !acceptCaption.empty() || !cancelCaption.empty();
  dialog.setOptions(QFileDialog::ShowDirsOnly | (captions ? QFileDialog::DontUseNativeDialog : QFileDialog::Options()));
  if (!acceptCaption.empty()) dialog.setLabelText(QFileDialog::Accept, ToQString(acceptCaption));
  if (!cancelCaption.empty()) dialog.setLabelText(QFileDialog::Reject, ToQString(cancelCaption));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString folder = dialog.selectedFiles().front();
  if (folder.isEmpty()) return {};
  return folder.endsWith('/') ? folder.toStdString() : (folder + '/').toStdString();
}

bool QtUIServices::PrintDialog(QPrinter& printer) {
  QPrintDialog dialog(&printer, ModalOpener::Of());
  FormStyle::Dress(dialog);
  return dialog.exec() == QDialog::Accepted;
}

// Qt's desktop services report success once the opener started, though it
// may then find no program for the address or document; its exit status
// tells.
bool QtUIServices::OpenURL(const std::string& url, std::function<void()> failed) {
  return OpenDocument(url, std::move(failed));
}

bool QtUIServices::OpenDocument(const std::string& path, std::function<void()> failed) {
  return StartWatched("xdg-open", {path}, [failed = std::move(failed)](int exitCode) {
    if (exitCode != 0 && failed) failed();
  });
}

void QtUIServices::Beep() { QApplication::beep(); }

void QtUIServices::SetWaitCursor(bool on) {
  if (on)
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QGuiApplication::restoreOverrideCursor();
}

QRect QtUIServices::ScreenAvailableRect() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The window stays above the window it is opened from (ModalOpener), and
// once it hides, the focus goes back to the control that opened it,
// whichever window the window manager activates then.
void QtUIServices::RunModal(QWidget& window) {
  const FocusKeeper keepOpenersFocus;
  ModalOpener::KeepWithOpener(window);
  QEventLoop loop;
  QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
  ModalWatcher watcher(window, loop);
  window.setWindowModality(Qt::ApplicationModal);
  window.show();
  if (window.isVisible()) loop.exec(QEventLoop::DialogExec);
}
