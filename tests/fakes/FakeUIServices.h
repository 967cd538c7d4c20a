#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/UIServices.h"

class QWidget;

// UI services for tests: records everything shown and answers with what the
// test queued, so that no test ever waits for a person.
//
// A modal showing records the window (title, visible label texts, visible
// button captions) and then runs its answer by name, or else the next queued
// script, on it, e.g. PressButton(w, "OKBtn"). A window still shown after its
// script, or shown with neither, is hidden, as if closed without a button.
class FakeUIServices : public UIServices {
public:
  struct Shown {
    std::string what;                  // "message", "yes/no", "yes/no/cancel", "modal", ...
    std::string text;                  // message text, or the window title
    std::vector<std::string> labels;   // modal: visible label texts in creation order
    std::vector<std::string> buttons;  // modal: visible button captions in creation order
    std::string form;                  // modal: the name it is answered by (PageName)
  };
  using ModalScript = std::function<void(QWidget& window)>;

  std::vector<Shown> fShown;
  std::deque<ModalScript> fModalScripts;
  std::deque<bool> fYesNoAnswers;            // default: No
  std::deque<UIServices::Answer> fYesNoCancelAnswers;  // default: Cancel
  std::deque<std::string> fChosenPaths;      // for every chooser; default: "" (cancelled)
  std::string fChooserStart;                 // the last chooser's start folder or path
  std::string fChooserFilter;                // the last open-file chooser's filter
  bool fPrintAnswer = false;
  // When set, an accepted print dialog points the printer at this PDF file,
  // as a person choosing to print to a file does.
  std::string fPrintPdfPath;
  // Where set, runs while the print dialog is open: what the person does
  // meanwhile with other windows.
  std::function<void()> fWhilePrintDialogOpen;
  std::vector<std::string> fOpened;          // addresses and documents handed to the desktop
  bool fOpenAnswer = true;                   // false: a desktop that cannot open them
  int fBeeps = 0;
  int fWaitCursorDepth = 0;
  QRect fScreen{0, 0, 1280, 800};

  // Answers every showing of a page (a window shown modally through
  // UI().RunModal) by its registered form's name ("setwell-text-page"), or,
  // more specific and tried first, by that name and its window title
  // ("setwell-text-page|License Agreement"). An answer by name outlasts its
  // showing (it answers each one), and is tried before the queued scripts.
  // A window with no registered form is named by its object name, or else
  // its class name.
  void Answer(const std::string& page, ModalScript script);
  // Where set, tried on a page that no answer by name and no queued script
  // answers: true when it answered the page.
  std::function<bool(QWidget& window)> fOtherwise;
  // Where set, a page that nothing above answers is reported here with the page (name, title, buttons) and the line that
  // would answer it, instead of being closed silently; the window is then
  // hidden as if closed without a button, so the code under test goes on and
  // the test ends.
  std::function<void(const std::string& message)> fUnanswered;

  void MessageBox(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  UIServices::Answer AskYesNoCancel(const std::string& text) override;
  std::string ChooseOpenFile(const std::string& title, const std::string& startFolder,
                             const std::string& filter) override;
  std::string ChooseSaveFile(const std::string& title, const std::string& startPath) override;
  // Recorded as "folder" with the two captions as its buttons.
  std::string ChooseFolder(const std::string& title, const std::string& startFolder,
                           const std::string& acceptCaption = "",
                           const std::string& cancelCaption = "") override;
  bool PrintDialog(QPrinter& printer) override;
  // Never run `failed`: fOpenAnswer false is an opener that cannot start.
  bool OpenURL(const std::string& url, std::function<void()> failed = {}) override;
  bool OpenDocument(const std::string& path, std::function<void()> failed = {}) override;
  void Beep() override { ++fBeeps; }
  void SetWaitCursor(bool on) override { fWaitCursorDepth += on ? 1 : -1; }
  QRect ScreenAvailableRect() override { return fScreen; }
  void RunModal(QWidget& window) override;

  // The name a page is answered by: its registered form's name, else its
  // object name, else its class name.
  static std::string PageName(const QWidget& window);
  // What a test adds for a page it shows with no answer: the line that
  // answers it by name (fake->Answer(…)), or, for a form window of no
  // registered form, which no answer by a form's name reaches, the
  // registration it lacks.
  static std::string RemedyFor(const QWidget& window);

private:
  std::string NextPath(const std::string& what, const std::string& title);
  // The answer by name or the next queued script for the window; empty when
  // neither answers it.
  ModalScript ScriptFor(const QWidget& window);

  std::map<std::string, ModalScript> fAnswers;
};

// Puts a fresh fake in force for its lifetime and restores the services that
// were in force before.
class ScopedFakeUI {
public:
  ScopedFakeUI();
  ~ScopedFakeUI();
  ScopedFakeUI(const ScopedFakeUI&) = delete;
  ScopedFakeUI& operator=(const ScopedFakeUI&) = delete;

  FakeUIServices* operator->() { return fFake; }
  FakeUIServices& operator*() { return *fFake; }

private:
  FakeUIServices* fFake;
  std::unique_ptr<UIServices> fPrevious;
};

// Script steps for modal windows.
namespace FakeUI {

// Clicks the visible, enabled button whose control name or caption is given;
// false when there is none.
bool PressButton(QWidget& window, const std::string& nameOrCaption);

// Sends a key press (Qt::Key_Return, Qt::Key_Escape, ...) to the window as
// the keyboard would, to its focused control first.
void PressKey(QWidget& window, int key);

// A script that presses that button.
FakeUIServices::ModalScript Press(const std::string& nameOrCaption);
// A script that sends that key.
FakeUIServices::ModalScript Key(int key);

}  // namespace FakeUI
