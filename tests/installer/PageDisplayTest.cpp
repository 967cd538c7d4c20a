/*
 * Follows a page's text from the installer window to the window that displays it: the text decides
 * between the HTML and the plain text page, and the custom labels decide the captions. The answers
 * given to the fake UI run while the page is up, inside ShowPage or the button's click handler, so
 * they must be registered before that call. What they note about the page is compared after it
 * returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/LicenseAgreementWindow.h"
#include "installer/SetwellStubWindow.h"
#include "installer/THTMLPageDlg.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/installer/StrictFakeUI.h"
#include "tests/installer/TextPagesShown.h"

namespace {

// The marker stands in mid-sentence, yet the HTML page is expected: the whole text is searched,
// not just its beginning. The "<HTML>" case shows that capitals count too.
const char* const kHtmlNotes = "Please read: the <html> marker may sit in plain prose.";

TEST(PageDisplay, TheTextChoosesTheWindowAndItsAcceptButton) {
  struct Case {
    const char* text;
    const char* press;
    bool accepted;
    bool html;
  };
  // The accepting button is ContinueBtn on the HTML page and OKBtn on the text page; QuitBtn has
  // the same name on both, and pressing it makes ShowPage return false.
  const Case cases[] = {
      {kHtmlNotes, "ContinueBtn", true, true},   {kHtmlNotes, "QuitBtn", false, true},
      {"<HTML><b>Notes</b></HTML>", "ContinueBtn", true, true},
      {"Plain notes", "OKBtn", true, false},     {"Plain notes", "QuitBtn", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + c.press);
    StrictFakeUI fake;
    SetwellStubWindow window;
    bool html = false;
    // One answer serves both window keys and notes the type that came, so a wrong choice of window
    // shows up as a failed comparison of html.
    const auto answer = [&](QWidget& page) {
      html = qobject_cast<THTMLPageDlg*>(&page) != nullptr;
      EXPECT_TRUE(html || qobject_cast<LicenseAgreementWindow*>(&page));
      FakeUI::PressButton(page, c.press);
    };
    fake->Answer("setwell-html-page", answer);
    fake->Answer("setwell-text-page", answer);
    EXPECT_EQ(window.ShowPage(c.text, "Pre-Installation Notes", 25, "OK", 4, true), c.accepted);
    EXPECT_EQ(html, c.html);
  }
}

TEST(PageDisplay, CustomLabelsDressBothWindows) {
  enum Use { Notes, Agreement, Information };
  struct Case {
    Use use;
    bool html;
    std::vector<std::string> labels;
    const char* page;
  };
  const std::vector<std::string> none;
  // A label's place in the list is its number: entry 4 replaces the "OK" of notes and information,
  // entry 1 "Quit" and entry 5 "I Agree". An empty entry, or a list too short, keeps the built-in
  // text: with these five entries the agreement still says "I Agree" and "Quit".
  const std::vector<std::string> accept{"", "", "", "", "Continue"};
  const std::vector<std::string> agree{"", "Leave", "", "", "Continue", "Accept"};
  // The page column is the title, then the button captions: the text page gives Quit first, the
  // HTML page last. Information has no Quit, as there is nothing to refuse.
  const Case cases[] = {
      {Notes, false, none, "Pre-Installation Notes / Quit OK"},
      {Notes, true, none, "Pre-Installation Notes / OK Quit"},
      {Notes, false, accept, "Pre-Installation Notes / Quit Continue"},
      {Notes, true, accept, "Pre-Installation Notes / Continue Quit"},
      {Information, false, accept, "Information / Continue"},
      {Information, true, accept, "Information / Continue"},
      {Information, true, none, "Information / OK"},
      {Agreement, false, accept, "License Agreement / Quit I Agree"},
      {Agreement, true, accept, "License Agreement / I Agree Quit"},
      {Agreement, false, agree, "License Agreement / Leave Accept"},
      {Agreement, true, agree, "License Agreement / Accept Leave"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    StrictFakeUI fake;
    SetwellStubWindow window;
    window.fLabels = c.labels;
    fake.AcceptPagesBeforeInstall(window);
    const std::string text = c.html ? "<html>Text</html>" : "Text";
    const std::string accept = c.html ? "ContinueBtn" : "OKBtn";
    // Notes and agreement are left by Quit, so the click on OK goes no further than the page under
    // test. Information offers only its accepting button.
    fake->Answer(c.html ? "setwell-html-page" : "setwell-text-page",
                 FakeUI::Press(c.use == Information ? accept : "QuitBtn"));
    switch (c.use) {
      case Notes:
        window.fPreInstallNotes = text;
        // The same click leads to the notes and to the agreement; which of the two texts was set
        // decides the page that appears.
        window.OKBtnClicked();
        break;
      case Agreement:
        window.fAgreement = text;
        window.OKBtnClicked();
        break;
      case Information:
        window.fInfo = text;
        window.InfoBtnClicked();
        break;
    }
    EXPECT_EQ(TextPagesShown(*fake), std::vector<std::string>{c.page});
  }
}

TEST(PageDisplay, TheHtmlPageOpensCentredOverTheInstaller) {
  StrictFakeUI fake;
  SetwellStubWindow window;
  window.setGeometry(300, 200, 396, 238);
  window.show();
  QPoint pageCentre;
  // The centre is taken while the page is up, as its place is only settled once it is shown.
  fake->Answer("setwell-html-page|Information", [&](QWidget& page) { pageCentre = page.geometry().center(); });
  window.ShowPage("<html>Info</html>", "Information", 8, "OK", 4, false);
  // QRect::center() rounds to whole pixels: 300, 200, 396, 238 gives (497, 318). The two centres
  // may therefore differ by one pixel, counted over both axes together.
  EXPECT_LE((pageCentre - window.geometry().center()).manhattanLength(), 1);
}

}  // namespace
