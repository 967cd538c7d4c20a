#pragma once
#include <functional>
#include <memory>
#include <string>

#include <QRect>

class QPrinter;
class QWidget;

// Everything that blocks on a person or leaves the program goes through one
// interface: the Qt implementation for the programs, a scripted fake for
// tests (tests/fakes/FakeUIServices.h).
class UIServices {
public:
  enum class Answer { Yes, No, Cancel };

  virtual ~UIServices() = default;

  // The platform's simple message box with one text and an OK button.
  virtual void MessageBox(const std::string& text) = 0;
  virtual bool AskYesNo(const std::string& text) = 0;
  virtual Answer AskYesNoCancel(const std::string& text) = 0;

  // File and folder choosers: the chosen absolute path, "" when cancelled.
  // filter is a Qt name filter such as "Pictures (*.png *.jpg)", or "".
  virtual std::string ChooseOpenFile(const std::string& title, const std::string& startFolder,
                                     const std::string& filter) = 0;
  virtual std::string ChooseSaveFile(const std::string& title, const std::string& startPath) = 0;
  // The folder chooser's accept and cancel captions, when not "", replace
  // the dialog's own.
  virtual std::string ChooseFolder(const std::string& title, const std::string& startFolder,
                                   const std::string& acceptCaption = "",
                                   const std::string& cancelCaption = "") = 0;

  // The print dialog; true when the user chose to print.
  virtual bool PrintDialog(QPrinter& printer) = 0;

  // Hand an address (to the desktop's web browser), or a document or folder,
  // to the desktop's opener without waiting for it; false when no opener
  // could be started. An opener that started may still find no program to
  // show it in: then `failed` runs, later, from the event loop.
  virtual bool OpenURL(const std::string& url, std::function<void()> failed = {}) = 0;
  virtual bool OpenDocument(const std::string& path, std::function<void()> failed = {}) = 0;

  virtual void Beep() = 0;
  virtual void SetWaitCursor(bool on) = 0;

  // The available area of the first screen (without menu bar and dock).
  virtual QRect ScreenAvailableRect() = 0;

  // Shows the window modally and returns once it has hidden itself.
  virtual void RunModal(QWidget& window) = 0;
};

// The services in force: the Qt implementation unless a test set others.
UIServices& UI();

// Shows the web page at the address in the desktop's web browser. Where no
// program could show it, a message names the address: at once where no
// opener starts, else once the opener has given up, the window working on
// meanwhile. A page shown says nothing.
void ShowWebPage(const std::string& url);

// Puts services in force and gives back the previous ones (null when the Qt
// implementation was in force by default).
std::unique_ptr<UIServices> SetUIServices(std::unique_ptr<UIServices> services);
