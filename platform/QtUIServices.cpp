#include "platform/QtUIServices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QScreen>
#include <QUrl>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Ends a nested event loop when the watched window hides or goes away.
class HideWatcher : public QObject {
public:
  HideWatcher(QWidget& window, QEventLoop& loop) : fLoop(loop) { window.installEventFilter(this); }

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) fLoop.quit();
    return false;
  }

private:
  QEventLoop& fLoop;
};

}  // namespace

void QtUIServices::MessageBox(const std::string& text) {
  QMessageBox::information(QApplication::activeWindow(), QString(), Q(text));
}

bool QtUIServices::AskYesNo(const std::string& text) {
  return QMessageBox::question(QApplication::activeWindow(), QString(), Q(text),
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

UIServices::Answer QtUIServices::AskYesNoCancel(const std::string& text) {
  switch (QMessageBox::question(QApplication::activeWindow(), QString(), Q(text),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
  }
}

std::string QtUIServices::ChooseOpenFile(const std::string& title, const std::string& startFolder,
                                         const std::string& filter) {
  return QFileDialog::getOpenFileName(QApplication::activeWindow(), Q(title), Q(startFolder), Q(filter))
      .toStdString();
}

std::string QtUIServices::ChooseSaveFile(const std::string& title, const std::string& startPath) {
  return QFileDialog::getSaveFileName(QApplication::activeWindow(), Q(title), Q(startPath)).toStdString();
}

std::string QtUIServices::ChooseFolder(const std::string& title, const std::string& startFolder,
                                       const std::string& acceptCaption,
                                       const std::string& cancelCaption) {
  QString folder;
  if (acceptCaption.empty() && cancelCaption.empty()) {
    folder = QFileDialog::getExistingDirectory(QApplication::activeWindow(), Q(title), Q(startFolder));
  } else {
    // Only Qt's own dialog takes other captions for its buttons.
    QFileDialog dialog(QApplication::activeWindow(), Q(title), Q(startFolder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (!acceptCaption.empty()) dialog.setLabelText(QFileDialog::Accept, Q(acceptCaption));
    if (!cancelCaption.empty()) dialog.setLabelText(QFileDialog::Reject, Q(cancelCaption));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
      folder = dialog.selectedFiles().front();
    }
  }
  if (folder.isEmpty()) return {};
  return folder.endsWith('/') ? folder.toStdString() : (folder + '/').toStdString();
}

bool QtUIServices::PrintDialog(QPrinter& printer) {
  QPrintDialog dialog(&printer, QApplication::activeWindow());
  return dialog.exec() == QDialog::Accepted;
}

bool QtUIServices::OpenURL(const std::string& url) { return QDesktopServices::openUrl(QUrl(Q(url))); }

bool QtUIServices::OpenDocument(const std::string& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(Q(path)));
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

void QtUIServices::RunModal(QWidget& window) {
  QPointer<QWidget> guard(&window);
  QEventLoop loop;
  HideWatcher watcher(window, loop);
  QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
  window.setWindowModality(Qt::ApplicationModal);
  window.show();
  if (window.isVisible()) loop.exec(QEventLoop::DialogExec);
  if (guard) guard->removeEventFilter(&watcher);
}
