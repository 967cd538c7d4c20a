/*
 * Lays out a page with a large text field and two buttons from a window record and a table of
 * rows. The page starts with an empty text and acts on neither answer: its user has to fill
 * AgreementEdit and, once the window hides, read fBtnName, where "OKBtn" means accepted.
 */
#include "installer/LicenseAgreementWindow.h"

#include <QPushButton>
#include <QTextEdit>

#include "platform/FormRegistry.h"

namespace {

WindowRecord LicenseRecord() {
  WindowRecord r;
  r.width = 690;
  r.height = 410;
  // The minimum equals the starting size, at which the rows just fit: the text takes 20 + 650 + 20
  // = 690 across.
  r.minWidth = 690;
  r.minHeight = 410;
  r.title = "License Agreement";
  r.frame = Frame::MovableModal;
  r.closeBox = false;
  return r;
}

std::vector<ControlRow> LicenseRows() {
  using W = LicenseAgreementWindow;
  // Keeps the buttons at the lower right corner while the text, anchored on all sides, takes up
  // the added space.
  const unsigned rightBottom = kAnchorRight | kAnchorBottom;
  return {
      {"text area", "AgreementEdit", "", 0, 20, 14, 650, 344, "",
       Settings().Multiline().ReadOnly().Text({0, 0, 0}).Fill({255, 255, 255}).Anchors(kAnchorAll).Tab(1), "", {}},
      {"push button", "QuitBtn", "", 0, 498, 370, 80, 20, "Quit", Settings().Anchors(rightBottom).Tab(2), "",
       {On(Event::Action, &W::QuitBtn_Action)}},
      {"push button", "OKBtn", "", 0, 590, 370, 80, 20, "I Agree",
       Settings().Default().Anchors(rightBottom).Tab(3), "", {On(Event::Action, &W::OKBtn_Action)}},
  };
}

const FormRegistration<LicenseAgreementWindow> kLicenseAgreementWindowForm("setwell-text-page", LicenseRecord,
                                                                           LicenseRows);

}  // namespace

LicenseAgreementWindow::LicenseAgreementWindow() : FormWindow(LicenseRecord()) { BuildForm(LicenseRows()); }

QTextEdit* LicenseAgreementWindow::AgreementEdit() const { return Control<QTextEdit>("AgreementEdit"); }
QPushButton* LicenseAgreementWindow::QuitBtn() const { return Control<QPushButton>("QuitBtn"); }
QPushButton* LicenseAgreementWindow::OKBtn() const { return Control<QPushButton>("OKBtn"); }

void LicenseAgreementWindow::QuitBtn_Action() {
  fBtnName = "QuitBtn";
  hide();
}

void LicenseAgreementWindow::OKBtn_Action() {
  fBtnName = "OKBtn";
  hide();
}
