#include "mainwindow/TolvWindow.h"

#include <QApplication>

#include "app/CaseFile.h"
#include "app/Disclosure.h"
#include "app/GlobalModule.h"
#include "dialogs/AdvisorInfoDlg.h"
#include "dialogs/ClientDataDlg.h"
#include "dialogs/QuickEditDlg.h"
#include "foundation/Utf8.h"
#include "platform/UIServices.h"
#include "platform/WindowActivation.h"

// A modal window of the window's has closed, and the control that opened it
// has the focus back (FocusKeeper). Where no control had it, as when the
// case file manager opens at start-up, the page tabs take it, and the window
// is made active when no window is, as a window manager would: the window
// always shows where the keys go.
void TolvWindow::KeepAFocus() {
  if (!isVisible()) return;
  const QWidget* focus = focusWidget();
  if (!focus || !focus->isVisible() || !focus->isEnabled()) TabPanel1()->Tabs()->setFocus(Qt::OtherFocusReason);
  if (!QApplication::activeWindow()) WindowActivation::Activate(*this);
}

// The client data dialog for one showing: after OK its fields are stored,
// the case is modelled again and written; after Cancel nothing is.
void TolvWindow::doClientInfo() {
  ClientDataDlg dialog(*this);
  dialog.Load();
  UI().RunModal(dialog);
  KeepAFocus();
  if (!Utf8::EqualsIgnoreCase(dialog.fBtnName, "OKBtn")) return;
  dialog.Save();
  GlobalModule::ClientDataWrite();
}

// The advisor dialog on the open case: after OK its fields are stored, shown
// on the window and written with the case; after Cancel nothing is.
void TolvWindow::doAdvisorInfo() {
  AdvisorInfoDlg dialog(*this);
  dialog.Load();
  UI().RunModal(dialog);
  KeepAFocus();
  if (!Utf8::EqualsIgnoreCase(dialog.fBtnName, "OKBtn")) return;
  dialog.Save();
  GlobalModule::ClientDataWrite();
}

// The quick-edit dialog on the open case: after OK its fields are stored and
// the case modelled again; the model writes the case only when the years
// changed. After Cancel nothing is stored.
void TolvWindow::doQuickEditBtn() {
  QuickEditDlg dialog(*this);
  dialog.Load();
  UI().RunModal(dialog);
  KeepAFocus();
  if (Utf8::EqualsIgnoreCase(dialog.fBtnName, "OKBtn")) dialog.Save();
}

void TolvWindow::AdvisorDetailsChanged() {
  DisclosureEdit()->setPlainText(QString::fromStdString(GlobalModule::DefaultDisclosure()));
  UpdateStaticLabels();
}

// The charts of the page show the case as it now is, whichever button
// closed the dialog.
void TolvWindow::QuickEditBtn_Action() {
  doQuickEditBtn();
  CashFlowCanvas()->repaint();
  AssetsCanvas()->repaint();
}

void TolvWindow::QuickEditBtn1_Action() { doQuickEditBtn(); }
