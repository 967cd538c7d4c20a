/*
 * Answers the program's dialogs in tests without a user: calls note what they would show in
 * fShown, or open in fOpened, and reply from what the test set beforehand. Questions, choosers and
 * modal windows take the front entry of their queue and drop it, so a test fills a queue in the
 * order the calls will come. RunModal shows the real window and lets the next script work it, for
 * instance through the FakeUI helpers. ScopedFakeUI puts a fake in force and brings back the
 * previous services when it ends.
 */
#include "platform/FakeUIServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QWidget>

#include "platform/FocusKeeper.h"
#include "platform/ModalOpener.h"

namespace {

FakeUIServices::Shown Describe(QWidget& window) {
  FakeUIServices::Shown shown{"modal", window.windowTitle().toStdString(), {}, {}};
  for (QWidget* child : window.findChildren<QWidget*>()) {
    // isVisibleTo leaves out what is hidden inside the window, whether or not the window itself is
    // on screen.
    if (!child->isVisibleTo(&window)) continue;
    if (auto* label = qobject_cast<QLabel*>(child))
      shown.labels.push_back(label->text().toStdString());
    else if (auto* button = qobject_cast<QAbstractButton*>(child))
      shown.buttons.push_back(button->text().toStdString());
  }
  return shown;
}

}  // namespace

void FakeUIServices::MessageBox(const std::string& text) { fShown.push_back({"message", text, {}, {}}); }

bool FakeUIServices::AskYesNo(const std::string& text) {
  fShown.push_back({"yes/no", text, {}, {}});
  // A question without a queued answer counts as No: with {true} queued, the first call gives true
  // and the second false.
  if (fYesNoAnswers.empty()) return false;
  const bool answer = fYesNoAnswers.front();
  fYesNoAnswers.pop_front();
  return answer;
}

UIServices::Answer FakeUIServices::AskYesNoCancel(const std::string& text) {
  fShown.push_back({"yes/no/cancel", text, {}, {}});
  if (fYesNoCancelAnswers.empty()) return Answer::Cancel;
  const Answer answer = fYesNoCancelAnswers.front();
  fYesNoCancelAnswers.pop_front();
  return answer;
}

std::string FakeUIServices::NextPath(const std::string& what, const std::string& title) {
  fShown.push_back({what, title, {}, {}});
  // All three choosers draw on this one queue, whatever their kind; an empty queue gives an empty
  // path.
  if (fChosenPaths.empty()) return {};
  std::string path = fChosenPaths.front();
  fChosenPaths.pop_front();
  return path;
}

std::string FakeUIServices::ChooseOpenFile(const std::string& title, const std::string& startFolder,
                                           const std::string& filter) {
  fChooserStart = startFolder;
  fChooserFilter = filter;
  return NextPath("open file", title);
}

std::string FakeUIServices::ChooseSaveFile(const std::string& title, const std::string& startPath) {
  fChooserStart = startPath;
  return NextPath("save file", title);
}

std::string FakeUIServices::ChooseFolder(const std::string& title, const std::string&,
                                         const std::string& acceptCaption,
                                         const std::string& cancelCaption) {
  const std::string path = NextPath("folder", title);
  // NextPath has just added this chooser's record, so back() is the one to complete.
  fShown.back().buttons = {acceptCaption, cancelCaption};
  return path;
}

bool FakeUIServices::PrintDialog(QPrinter& printer) {
  fShown.push_back({"print", "", {}, {}});
  if (fPrintAnswer && !fPrintPdfPath.empty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(fPrintPdfPath));
  }
  return fPrintAnswer;
}

bool FakeUIServices::OpenURL(const std::string& url, std::function<void()>) {
  fOpened.push_back(url);
  return fOpenAnswer;
}

bool FakeUIServices::OpenDocument(const std::string& path, std::function<void()>) {
  fOpened.push_back(path);
  return fOpenAnswer;
}

// As the Qt services do, the window has the window it is opened from as its
// parent, and the focus goes back to the control that opened it.
void FakeUIServices::RunModal(QWidget& window) {
  // Declared first, so it notes the focus before the window shows and gives it back after the
  // window is hidden.
  const FocusKeeper keepOpenersFocus;
  ModalOpener::KeepWithOpener(window);
  window.setWindowModality(Qt::ApplicationModal);
  window.show();
  fShown.push_back(Describe(window));
  if (!fModalScripts.empty()) {
    // The script leaves the queue before it runs: it may open another modal window, whose RunModal
    // must find the next script in front.
    ModalScript script = std::move(fModalScripts.front());
    fModalScripts.pop_front();
    script(window);
  }
  // No event loop waits here: without a script the window goes again at once.
  if (window.isVisible()) window.hide();
}

ScopedFakeUI::ScopedFakeUI() {
  auto fake = std::make_unique<FakeUIServices>();
  fFake = fake.get();
  fPrevious = SetUIServices(std::move(fake));
}

ScopedFakeUI::~ScopedFakeUI() { SetUIServices(std::move(fPrevious)); }

namespace FakeUI {

bool PressButton(QWidget& window, const std::string& nameOrCaption) {
  const QString wanted = QString::fromStdString(nameOrCaption);
  // text() keeps its "&" marks, so a button captioned "&OK" is found by "&OK", not by "OK".
  for (auto* button : window.findChildren<QAbstractButton*>()) {
    if (!button->isVisibleTo(&window) || !button->isEnabled()) continue;
    if (button->objectName() == wanted || button->text() == wanted) {
      button->click();
      return true;
    }
  }
  return false;
}

void PressKey(QWidget& window, int key) {
  // A window remembers its focus control even while another window is active, so the key does not
  // depend on activation.
  QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

FakeUIServices::ModalScript Press(const std::string& nameOrCaption) {
  return [nameOrCaption](QWidget& window) { PressButton(window, nameOrCaption); };
}

FakeUIServices::ModalScript Key(int key) {
  return [key](QWidget& window) { PressKey(window, key); };
}

}  // namespace FakeUI
