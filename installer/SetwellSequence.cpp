// The install sequence behind the Install button and the information page.
#include <QPushButton>
#include <QTextEdit>

#include "foundation/TextRoutines.h"
#include "foundation/Utf8.h"
#include "installer/LabelNumbers.h"
#include "installer/LicenseAgreementWindow.h"
#include "installer/PagesBeforeInstall.h"
#include "installer/SetwellStubWindow.h"
#include "installer/THTMLPageDlg.h"
#include "platform/HTMLViewer.h"
#include "platform/QtText.h"
#include "platform/UIServices.h"

// Runs the pages that come before an install, then the install itself. ShowPagesBeforeInstall
// calls the steps of the page table in order until one returns false. A step here passes at once
// when its text is empty; otherwise ShowPage runs a modal page and reports whether its accepting
// button was used. OKBtnClicked goes on to ExpandFolder once the pages are passed and keeps the
// result in fOutcome, which later decides the exit status.
bool SetwellStubWindow::ShowPage(const std::string& text, const std::string& title, std::int64_t titleLabel,
                                 const std::string& accept, std::int64_t acceptLabel, bool quitShown) {
  auto dress = [&](FormWindow& page, QPushButton* quit, QPushButton* acceptButton) {
    page.setWindowTitle(ToQString(CustomLabel(title, Label(titleLabel))));
    if (quitShown) {
      // The button's present text is the built-in one, so it stays when the setup has no label for
      // it.
      quit->setText(ToQString(CustomLabel(quit->text().toStdString(), Label(LabelNumber::kQuit))));
    } else {
      quit->hide();
    }
    acceptButton->setText(ToQString(CustomLabel(accept, Label(acceptLabel))));
  };
  // Pos counts from 1 and gives 0 for no match, so the tag selects the HTML page wherever it
  // stands in the text.
  if (ViewConst::Pos("<HTML>", text) > 0) {
    THTMLPageDlg page;
    dress(page, page.QuitBtn(), page.ContinueBtn());
    // The HTML page opens centred over the installer's window.
    if (isVisible()) {
      QRect centred(QPoint(0, 0), page.size());
      centred.moveCenter(geometry().center());
      page.setGeometry(centred);
    }
    page.MyHTMLViewer()->LoadPage(text);
    UI().RunModal(page);
    return Utf8::EqualsIgnoreCase(page.fBtnName, "ContinueBtn");
  }
  LicenseAgreementWindow page;
  dress(page, page.QuitBtn(), page.OKBtn());
  page.AgreementEdit()->setPlainText(ToQString(text));
  UI().RunModal(page);
  return Utf8::EqualsIgnoreCase(page.fBtnName, "OKBtn");
}

bool SetwellStubWindow::PreInstallNotesPage() {
  return fPreInstallNotes.empty() || ShowPage(fPreInstallNotes, "Pre-Installation Notes",
                                              LabelNumber::kPreInstallationNotes, "OK", LabelNumber::kOK, true);
}

bool SetwellStubWindow::AgreementPage() {
  return fAgreement.empty() ||
         ShowPage(fAgreement, "License Agreement", LabelNumber::kLicenseAgreement, "I Agree", LabelNumber::kIAgree, true);
}

bool SetwellStubWindow::ShowPagesBeforeInstall(bool relocatedRun) {
  for (const PageBeforeInstall& page : PagesBeforeInstall()) {
    // The copy skips pages whose answers reach it through the hand-over file.
    if (relocatedRun && !page.shownAgain) continue;
    if (!(this->*page.show)()) return false;
  }
  return true;
}

void SetwellStubWindow::OKBtnClicked() {
  // A page that was quit leaves fOutcome at its initial NotInstalled.
  if (!ShowPagesBeforeInstall(false)) return;
  fOutcome = ExpandFolder();
  // The chosen parts go only into a folder that was installed.
  if (fOutcome != InstallOutcome::Installed) return;
  ExpandChoiceAndOptions(fAnswers.choice, fAnswers.options);
}

void SetwellStubWindow::InfoBtnClicked() {
  ShowPage(fInfo, "Information", LabelNumber::kInformation, "OK", LabelNumber::kOK, false);
}
