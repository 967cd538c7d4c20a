/*
 * Holds the installer's page and dialog windows to their designed form: sizes, places, captions,
 * and what Return, Escape, Tab and Space do. Most tests build a window directly, send it keys or
 * button presses, and read the outcome from two things: whether it is still visible, and fBtnName,
 * which stays empty until a button is chosen. Since a choice closes the window, a test of another
 * key usually needs a fresh one. Pictures of the forms are saved along the way.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "installer/LicenseAgreementWindow.h"
#include "installer/THTMLPageDlg.h"
#include "installer/TChoiceDlg.h"
#include "installer/TOptionsDlg.h"
#include "installer/YesNoDialog.h"
#include "platform/HTMLViewer.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/installer/InstallerPicture.h"
#include "tests/installer/StrictFakeUI.h"

namespace {

QRect Rect(int left, int top, int width, int height) { return QRect(left, top, width, height); }

TEST(PageWindows, TextPageFormAndKeys) {
  LicenseAgreementWindow page;
  EXPECT_EQ(page.AreaSize(), QSize(690, 410));
  // The designed size is also the smallest, which the next test relies on when it asks for 100 by
  // 100.
  EXPECT_EQ(page.minimumSize(), page.size());
  EXPECT_EQ(page.Bounds(page.AgreementEdit()), Rect(20, 14, 650, 344));
  EXPECT_EQ(page.Bounds(page.QuitBtn()), Rect(498, 370, 80, 20));
  EXPECT_EQ(page.Bounds(page.OKBtn()), Rect(590, 370, 80, 20));
  EXPECT_EQ(page.QuitBtn()->text(), "Quit");
  EXPECT_EQ(page.OKBtn()->text(), "I Agree");
  EXPECT_TRUE(page.AgreementEdit()->isReadOnly());
  EXPECT_FALSE(page.AgreementEdit()->acceptRichText());
  // Without a close button the person has to leave by Quit or I Agree, so fBtnName always names a
  // real choice.
  EXPECT_FALSE(page.windowFlags() & Qt::WindowCloseButtonHint);
  page.AgreementEdit()->setPlainText("Terms\n\n1. Use it well.");
  SavePicture(page, "text-page.png");

  // The focus is put in the text, where a person reading it would have it: Return must reach the
  // default button from there too.
  page.AgreementEdit()->setFocus();
  FakeUI::PressKey(page, Qt::Key_Escape);  // no cancel button
  EXPECT_TRUE(page.isVisible());
  EXPECT_EQ(page.fBtnName, "");
  FakeUI::PressKey(page, Qt::Key_Return);
  EXPECT_FALSE(page.isVisible());
  EXPECT_EQ(page.fBtnName, "OKBtn");
}

TEST(PageWindows, TextPageStretchesItsTextAndKeepsItsButtonsInTheCorner) {
  LicenseAgreementWindow page;
  page.SetSize(900, 600);
  // The text takes up all the growth: 900 - 690 = 210 makes its width 650 + 210 = 860, and 600 -
  // 410 = 190 makes its height 344 + 190 = 534.
  EXPECT_EQ(page.Bounds(page.AgreementEdit()), Rect(20, 14, 860, 534));
  EXPECT_EQ(page.Bounds(page.OKBtn()), Rect(900 - 20 - 80, 600 - 20 - 20, 80, 20));
  // 112 is the margin of 20, the OK button's 80 and a gap of 12, so Quit keeps its distance from
  // OK at every size.
  EXPECT_EQ(page.Bounds(page.QuitBtn()), Rect(900 - 112 - 80, 600 - 20 - 20, 80, 20));
  page.SetSize(100, 100);  // never below its designed size
  EXPECT_EQ(page.AreaSize(), QSize(690, 410));
}

TEST(PageWindows, HtmlPageFormAndKeys) {
  THTMLPageDlg page;
  EXPECT_EQ(page.AreaSize(), QSize(762, 511));
  EXPECT_EQ(page.Bounds(page.MyHTMLViewer()), Rect(0, 0, 762, 460));
  EXPECT_EQ(page.Bounds(page.ContinueBtn()), Rect(642, 472, 100, 22));
  EXPECT_EQ(page.Bounds(page.QuitBtn()), Rect(530, 472, 100, 22));
  EXPECT_EQ(page.ContinueBtn()->text(), "Continue");
  EXPECT_FALSE(page.windowFlags() & Qt::WindowCloseButtonHint);
  page.MyHTMLViewer()->LoadPage("<html><body><h2>Read me</h2><p>Some <b>bold</b> text and "
                                "<a href=\"https://example.com\">a link</a>.</p></body></html>");
  SavePicture(page, "html-page.png");

  page.SetSize(900, 600);
  // The strip under the viewer keeps its height of 511 - 460 = 51, which leaves 600 - 51 = 549 for
  // the page.
  EXPECT_EQ(page.Bounds(page.MyHTMLViewer()), Rect(0, 0, 900, 549));
  EXPECT_EQ(page.Bounds(page.ContinueBtn()), Rect(900 - 20 - 100, 600 - 17 - 22, 100, 22));

  // Unlike the text page, this one has a cancel button, so Escape answers Quit even with the focus
  // in the viewer.
  page.MyHTMLViewer()->setFocus();
  FakeUI::PressKey(page, Qt::Key_Escape);
  EXPECT_FALSE(page.isVisible());
  EXPECT_EQ(page.fBtnName, "QuitBtn");

  // The first window is closed and its fBtnName already set, so Return is tried on a new one.
  THTMLPageDlg other;
  other.show();
  other.MyHTMLViewer()->setFocus();
  FakeUI::PressKey(other, Qt::Key_Return);
  EXPECT_EQ(other.fBtnName, "ContinueBtn");
}

TEST(PageWindows, HtmlPageBaseFileLivesAsLongAsTheWindow) {
  StrictFakeUI fake;
  auto page = std::make_unique<THTMLPageDlg>();
  page->MyHTMLViewer()->LoadPage("<html>Hello</html>");
  // The path is kept as a copy because the viewer cannot be asked for it once the window is
  // destroyed.
  const std::string base = page->MyHTMLViewer()->BasePath();
  ASSERT_FALSE(base.empty());
  bool existedWhileShown = false;
  fake->Answer("setwell-html-page", [&](QWidget& window) {
    existedWhileShown = std::filesystem::exists(base);
    FakeUI::PressButton(window, "ContinueBtn");
  });
  UI().RunModal(*page);
  EXPECT_TRUE(existedWhileShown);
  EXPECT_TRUE(std::filesystem::exists(base));  // read after the hide
  // Destroying the window, not hiding it, removes the file; the check before this one would fail
  // if closing the page already did so.
  page.reset();
  EXPECT_FALSE(std::filesystem::exists(base));
}

TEST(PageWindows, ConfirmationFormAndKeys) {
  YesNoDialog dialog;
  EXPECT_EQ(dialog.AreaSize(), QSize(452, 155));
  EXPECT_EQ(dialog.windowTitle(), "Confirmation");
  EXPECT_EQ(dialog.Bounds(dialog.ConfirmLabel1()), Rect(20, 14, 412, 20));
  // This label holds the folder's path, which can be long: it is 42 high against the first label's
  // 20, and wraps.
  EXPECT_EQ(dialog.Bounds(dialog.ConfirmLabel3()), Rect(20, 61, 412, 42));
  EXPECT_EQ(dialog.Bounds(dialog.CancelBtn()), Rect(260, 115, 80, 20));
  EXPECT_EQ(dialog.Bounds(dialog.OKBtn()), Rect(352, 115, 80, 20));
  EXPECT_EQ(dialog.ConfirmLabel1()->text(), "Destination folder already exists.");
  EXPECT_EQ(dialog.ConfirmLabel2()->text(), "Delete folder to continue?");
  EXPECT_EQ(dialog.ConfirmLabel3()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_TRUE(dialog.ConfirmLabel3()->wordWrap());
  EXPECT_EQ(dialog.CancelBtn()->text(), "Cancel");
  EXPECT_EQ(dialog.OKBtn()->text(), "OK");
  dialog.ConfirmLabel3()->setText("/home/someone/Applications/Tolv");
  SavePicture(dialog, "confirmation.png");

  FakeUI::PressButton(dialog, "CancelBtn");
  EXPECT_EQ(dialog.fBtnName, "CancelBtn");
  EXPECT_FALSE(dialog.isVisible());

  // The keys alone never delete the folder: only a Tab to OK, then Return
  // or Space there, does.
  struct Case {
    // The keys are pressed in this order on one dialog; button is the name fBtnName must then
    // hold. Cancel has both the focus and the default at first, so Space and Return alike choose
    // it. After a Tab both act on OK, while Escape still cancels.
    std::vector<int> keys;
    std::string button;
  } cases[] = {{{Qt::Key_Return}, "CancelBtn"},         {{Qt::Key_Enter}, "CancelBtn"},
               {{Qt::Key_Escape}, "CancelBtn"},         {{Qt::Key_Space}, "CancelBtn"},
               {{Qt::Key_Tab, Qt::Key_Return}, "OKBtn"}, {{Qt::Key_Tab, Qt::Key_Space}, "OKBtn"},
               {{Qt::Key_Tab, Qt::Key_Escape}, "CancelBtn"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button + " after " + std::to_string(c.keys.size()) + " keys, first " + std::to_string(c.keys[0]));
    YesNoDialog asked;
    asked.show();
    // Lets the dialog finish showing, so that its first focus is set before Tab and Space, which
    // act from the focused control.
    QApplication::processEvents();
    for (int key : c.keys) FakeUI::PressKey(asked, key);
    EXPECT_EQ(asked.fBtnName, c.button);
    EXPECT_FALSE(asked.isVisible());
  }
}

TEST(PageWindows, ChoiceAndOptionPagesForms) {
  TChoiceDlg choice;
  TOptionsDlg options;
  EXPECT_EQ(choice.AreaSize(), QSize(340, 383));
  EXPECT_EQ(options.AreaSize(), QSize(340, 383));
  EXPECT_EQ(choice.windowTitle(), "Pick One Choice");
  EXPECT_EQ(options.windowTitle(), "Select Options");
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    // Rows are 32 apart: the last, k = 9, starts at 14 + 288 = 302 and ends at 322, clear of the
    // buttons at 343.
    EXPECT_EQ(choice.Bounds(choice.ChoiceRadio(k)), Rect(20, 14 + 32 * k, 300, 20));
    EXPECT_EQ(options.Bounds(options.OptionCheckBox(k)), Rect(20, 14 + 32 * k, 300, 20));
    EXPECT_EQ(choice.ChoiceRadio(k)->objectName(), QString("ChoiceRadio(%1)").arg(k));
    EXPECT_EQ(choice.ChoiceRadio(k)->text(), "Untitled");
    EXPECT_FALSE(choice.ChoiceRadio(k)->isChecked());
    EXPECT_FALSE(options.OptionCheckBox(k)->isChecked());
  }
  // An index outside 0 to 9 gives a null pointer instead of a control, at either end.
  EXPECT_EQ(choice.ChoiceRadio(10), nullptr);
  EXPECT_EQ(options.OptionCheckBox(-1), nullptr);
  // Both pages are checked through their common base, so the two must keep the same button names
  // and places. Return is Continue, and Escape has no button to press.
  for (FormWindow* page : {static_cast<FormWindow*>(&choice), static_cast<FormWindow*>(&options)}) {
    auto* quit = page->Control<QPushButton>("QuitBtn");
    auto* go = page->Control<QPushButton>("ContinueBtn");
    EXPECT_EQ(page->Bounds(quit), Rect(148, 343, 80, 20));
    EXPECT_EQ(page->Bounds(go), Rect(240, 343, 80, 20));
    EXPECT_EQ(page->DefaultButton(), go);
    EXPECT_EQ(page->CancelButton(), nullptr);
  }

  choice.ChoiceRadio(2)->setChecked(true);
  choice.ChoiceRadio(5)->setChecked(true);  // one group: one on at a time
  EXPECT_FALSE(choice.ChoiceRadio(2)->isChecked());
  SavePicture(choice, "choice-page-form.png");
  FakeUI::PressKey(choice, Qt::Key_Escape);
  EXPECT_TRUE(choice.isVisible());
  EXPECT_EQ(choice.fBtnName, "");
  choice.ChoiceRadio(5)->setFocus();
  FakeUI::PressKey(choice, Qt::Key_Return);
  // The reported name is not always the control's own: ContinueBtn on the choice page reports
  // "OKBtn", and QuitBtn on the options page reports "Quit". Code that reads fBtnName has to
  // compare with these strings.
  EXPECT_EQ(choice.fBtnName, "OKBtn");
  FakeUI::PressButton(options, "QuitBtn");
  EXPECT_EQ(options.fBtnName, "Quit");
}

}  // namespace
