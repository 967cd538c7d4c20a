#pragma once
#include <string>

class FormListBox;
class QTextEdit;
class TolvModel;

// What the case file manager needs of the main window, which sits above the
// dialogs: the window's model, its title, the return list, the disclosure
// text and the client data command. The main window hands one to the manager
// when it shows it.
class CaseWindow {
public:
  virtual ~CaseWindow() = default;

  virtual TolvModel& Model() = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual FormListBox& ReturnListbox() = 0;
  virtual QTextEdit& DisclosureEdit() = 0;
  virtual void doClientInfo() = 0;
};
