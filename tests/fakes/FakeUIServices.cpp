/*
 * Stands in for the person at the screen: each message, question, chooser and modal window is
 * recorded in fShown and answered at once from what the test queued, or with a default. Modal
 * windows are really shown, and RunModal looks for an answer in a fixed order: by name, the script
 * queue, fOtherwise, then fUnanswered. Scripts run inside RunModal, so the code under test goes on
 * only after they finish. ScopedFakeUI puts the fake in force, and the FakeUI functions supply the
 * usual scripts.
 */
#include "tests/fakes/FakeUIServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QWidget>

#include <string>
#include <typeinfo>

#include "platform/FocusKeeper.h"
#include "platform/FormRegistry.h"
#include "platform/FormWindow.h"
#include "platform/ModalOpener.h"

namespace {

// isVisibleTo(&window) is false for a control whose parent inside the window is hidden, so labels
// and buttons on a tab page that is not in front are left out.
FakeUIServices::Shown Describe(QWidget& window) {
  FakeUIServices::Shown shown{"modal", window.windowTitle().toStdString(), {}, {}, FakeUIServices::PageName(window)};
  for (QWidget* child : window.findChildren<QWidget*>()) {
    if (!child->isVisibleTo(&window)) continue;
    if (auto* label = qobject_cast<QLabel*>(child))
      shown.labels.push_back(label->text().toStdString());
    else if (auto* button = qobject_cast<QAbstractButton*>(child))
      shown.buttons.push_back(button->text().toStdString());
  }
  return shown;
}

// The control name (else the caption) of the button a person would most
// likely press: the default button, else the last one shown and enabled.
std::string LikelyButton(const QWidget& window) {
  // Each usable button replaces the one before, and a default button ends the search. With OK as
  // default and Cancel after it the result is OK; with no default it is Cancel.
  QAbstractButton* likely = nullptr;
  for (auto* button : window.findChildren<QAbstractButton*>()) {
    if (!button->isVisibleTo(&window) || !button->isEnabled()) continue;
    likely = button;
    if (auto* push = qobject_cast<QPushButton*>(button); push && push->isDefault()) break;
  }
  if (!likely) return {};
  return (likely->objectName().isEmpty() ? likely->text() : likely->objectName()).toStdString();
}

// The words for a page shown with no answer, and what the test adds.
std::string UnansweredMessage(const QWidget& window, const FakeUIServices::Shown& shown) {
  std::string buttons;
  for (const std::string& caption : shown.buttons) buttons += (buttons.empty() ? "" : ", ") + caption;
  return "page " + shown.form + " \"" + shown.text + "\" (buttons: " + (buttons.empty() ? "none" : buttons) +
         ") shown with no answer: " + FakeUIServices::RemedyFor(window);
}

}  // namespace

void FakeUIServices::MessageBox(const std::string& text) { fShown.push_back({"message", text, {}, {}, {}}); }

// The question is recorded even when no answer is queued. Each queued answer serves one question;
// once the queue is empty the answer is No.
bool FakeUIServices::AskYesNo(const std::string& text) {
  fShown.push_back({"yes/no", text, {}, {}, {}});
  if (fYesNoAnswers.empty()) return false;
  const bool answer = fYesNoAnswers.front();
  fYesNoAnswers.pop_front();
  return answer;
}

UIServices::Answer FakeUIServices::AskYesNoCancel(const std::string& text) {
  fShown.push_back({"yes/no/cancel", text, {}, {}, {}});
  if (fYesNoCancelAnswers.empty()) return UIServices::Answer::Cancel;
  const UIServices::Answer answer = fYesNoCancelAnswers.front();
  fYesNoCancelAnswers.pop_front();
  return answer;
}

// All three choosers draw on the one fChosenPaths queue, so a test queues paths in the order the
// choosers open. An empty string in the queue cancels just that chooser.
std::string FakeUIServices::NextPath(const std::string& what, const std::string& title) {
  fShown.push_back({what, title, {}, {}, {}});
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
  // NextPath has just added this chooser's record, so it is the last one; nothing may be recorded
  // between the two lines.
  fShown.back().buttons = {acceptCaption, cancelCaption};
  return path;
}

bool FakeUIServices::PrintDialog(QPrinter& printer) {
  fShown.push_back({"print", "", {}, {}, {}});
  // Runs before fPrintAnswer and fPrintPdfPath are read, so the callback can still change both.
  if (fWhilePrintDialogOpen) fWhilePrintDialogOpen();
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
  // Made before show() can move the focus, and it lives until the function returns, after the
  // window is hidden.
  const FocusKeeper keepOpenersFocus;
  ModalOpener::KeepWithOpener(window);
  window.setWindowModality(Qt::ApplicationModal);
  window.show();
  // Taken after show() and before the script, so the record holds the window as it first appeared,
  // not what the script made of it.
  fShown.push_back(Describe(window));
  // ScriptFor takes a queued script off the queue before it runs, so a modal window opened by that
  // script gets the next one.
  if (ModalScript script = ScriptFor(window)) {
    script(window);
  } else if (!(fOtherwise && fOtherwise(window)) && fUnanswered) {
    fUnanswered(UnansweredMessage(window, fShown.back()));
  }
  // A script that pressed a closing button has already hidden the window; this ends the other
  // showings.
  if (window.isVisible()) window.hide();
}

// A second answer for the same page replaces the first.
void FakeUIServices::Answer(const std::string& page, ModalScript script) { fAnswers[page] = std::move(script); }

std::string FakeUIServices::PageName(const QWidget& window) {
  // typeid on a reference gives the window's actual class, which is what the lookup needs; the
  // declared type here is just QWidget.
  if (const RegisteredForm* form = RegisteredFormOf(typeid(window))) return form->name;
  if (!window.objectName().isEmpty()) return window.objectName().toStdString();
  return window.metaObject()->className();
}

std::string FakeUIServices::RemedyFor(const QWidget& window) {
  const std::string name = PageName(window);
  // Such a window could be named only by its class, so the advice is to register the form instead
  // of adding an answer.
  if (qobject_cast<const FormWindow*>(&window) && !RegisteredFormOf(typeid(window)) && window.objectName().isEmpty()) {
    return name + " is a form window of no registered form, so no test can answer it by its form's name: register " +
           "its form beside its table (FormRegistration, platform/FormRegistry.h), as " +
           "EveryForm.EveryWindowClassOfTheLibrariesRegistersItsForm says";
  }
  const std::string title = window.windowTitle().toStdString();
  // A page "setwell-text-page" titled "License Agreement" with a likely button OKBtn gives the key
  // "setwell-text-page|License Agreement" and the script FakeUI::Press("OKBtn"). Without a title
  // the key is the bare name.
  const std::string key = title.empty() ? name : name + "|" + title;
  const std::string button = LikelyButton(window);
  const std::string script = button.empty() ? "FakeUI::Key(Qt::Key_Return)" : "FakeUI::Press(\"" + button + "\")";
  return "add fake->Answer(\"" + key + "\", " + script + ")";
}

FakeUIServices::ModalScript FakeUIServices::ScriptFor(const QWidget& window) {
  const std::string name = PageName(window);
  // The key with the title comes first, so it wins over the bare name. The stored script is copied
  // out and stays for later showings, and the queue is left as it was.
  for (const std::string& key : {name + "|" + window.windowTitle().toStdString(), name}) {
    if (const auto found = fAnswers.find(key); found != fAnswers.end()) return found->second;
  }
  if (fModalScripts.empty()) return {};
  ModalScript script = std::move(fModalScripts.front());
  fModalScripts.pop_front();
  return script;
}

ScopedFakeUI::ScopedFakeUI() {
  auto fake = std::make_unique<FakeUIServices>();
  // The plain pointer is kept before ownership moves to SetUIServices, and is good only while the
  // fake is in force.
  fFake = fake.get();
  fPrevious = SetUIServices(std::move(fake));
}

// Nested scopes must end in reverse order, since each puts back the services it found.
ScopedFakeUI::~ScopedFakeUI() { SetUIServices(std::move(fPrevious)); }

namespace FakeUI {

// The first match wins. Captions are compared exactly, with any "&" that marks a shortcut, so
// "Close" does not match "&Close".
bool PressButton(QWidget& window, const std::string& nameOrCaption) {
  const QString wanted = QString::fromStdString(nameOrCaption);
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
  QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
  // sendEvent delivers before it returns and takes no ownership, so the events can live on the
  // stack. They carry no text, so a letter key sent this way types nothing into a line edit.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

FakeUIServices::ModalScript Press(const std::string& nameOrCaption) {
  // The name is captured by value because the script outlives this call. If no button matches, the
  // script does nothing and RunModal hides the window.
  return [nameOrCaption](QWidget& window) { PressButton(window, nameOrCaption); };
}

FakeUIServices::ModalScript Key(int key) {
  return [key](QWidget& window) { PressKey(window, key); };
}

}  // namespace FakeUI
