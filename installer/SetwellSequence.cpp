// The install sequence behind the Install button and the information page.
#include <QPushButton>
#include <QTextEdit>

#include "foundation/TextRoutines.h"
#include "foundation/Utf8.h"
#include "installer/LicenseAgreementWindow.h"
#include "installer/SetwellStubWindow.h"
#include "installer/THTMLPageDlg.h"
#include "platform/HTMLViewer.h"
#include "platform/UIServices.h"

namespace {

constexpr std::int64_t kLabelQuitCaption = 1;
constexpr std::int64_t kLabelOK = 4;
constexpr std::int64_t kLabelAgree = 5;
constexpr std::int64_t kLabelAgreementTitle = 7;
constexpr std::int64_t kLabelInformationTitle = 8;
constexpr std::int64_t kLabelNotesTitle = 25;

QString QText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

bool SetwellStubWindow::ShowPage(const std::string& text, const std::string& title, std::int64_t titleLabel,
                                 const std::string& accept, std::int64_t acceptLabel, bool quitShown) {
  auto dress = [&](FormWindow& page, QPushButton* quit, QPushButton* acceptButton) {
    page.setWindowTitle(QText(CustomLabel(title, Label(titleLabel))));
    if (quitShown) {
      quit->setText(QText(CustomLabel(quit->text().toStdString(), Label(kLabelQuitCaption))));
    } else {
      quit->hide();
    }
    acceptButton->setText(QText(CustomLabel(accept, Label(acceptLabel))));
  };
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
  page.AgreementEdit()->setPlainText(QText(text));
  UI().RunModal(page);
  return Utf8::EqualsIgnoreCase(page.fBtnName, "OKBtn");
}

void SetwellStubWindow::OKBtnClicked() {
  bool accepted = true;
  if (!fPreInstallNotes.empty()) {
    accepted = ShowPage(fPreInstallNotes, "Pre-Installation Notes", kLabelNotesTitle, "OK", kLabelOK, true);
  }
  if (accepted && !fAgreement.empty()) {
    accepted = ShowPage(fAgreement, "License Agreement", kLabelAgreementTitle, "I Agree", kLabelAgree, true);
  }
  if (!accepted) return;
  if (!SelectChoiceAndOptions(fChoice, fOptions)) return;
  // The chosen parts go only into a folder that was installed.
  if (ExpandFolder() != InstallOutcome::Installed) return;
  ExpandChoiceAndOptions(fChoice, fOptions);
}

void SetwellStubWindow::InfoBtnClicked() {
  ShowPage(fInfo, "Information", kLabelInformationTitle, "OK", kLabelOK, false);
}
