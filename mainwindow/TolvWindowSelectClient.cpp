// The select-client command: the case file manager shown on the main window.
#include "dialogs/CaseWindow.h"
#include "dialogs/TSelectDataFile.h"
#include "mainwindow/TolvWindow.h"
#include "platform/UIServices.h"

namespace {

// The main window as the case file manager sees it.
class TolvCaseWindow : public CaseWindow {
public:
  explicit TolvCaseWindow(TolvWindow& window) : fTolvWindow(window) {}

  TolvModel& Model() override { return fTolvWindow; }
  void SetTitle(const std::string& title) override { fTolvWindow.setWindowTitle(QString::fromStdString(title)); }
  FormListBox& ReturnListbox() override { return *fTolvWindow.ReturnListbox(); }
  QTextEdit& DisclosureEdit() override { return *fTolvWindow.DisclosureEdit(); }
  void doClientInfo() override { fTolvWindow.doClientInfo(); }

private:
  TolvWindow& fTolvWindow;
};

}  // namespace

void TolvWindow::doSelectClient() {
  TolvCaseWindow caseWindow(*this);
  TSelectDataFile manager(caseWindow);
  manager.RebuildList();
  manager.EnableBtns();
  UI().RunModal(manager);
  KeepAFocus();
}
