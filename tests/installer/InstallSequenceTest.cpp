/*
 * Drives the installer window's button handlers with scripted page answers and checks which text
 * pages appear, in what order and with which captions, and whether the sequence goes on to the
 * install. Each test builds its own SequenceWindow and sets texts and answers before calling a
 * handler, then reads back what the fake UI recorded.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include <string>
#include <vector>

#include "installer/SetwellStubWindow.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/installer/SetupBundle.h"
#include "tests/installer/StrictFakeUI.h"
#include "tests/installer/TextPagesShown.h"

namespace {

// A window whose install finds no payload: a sequence that gets that far
// ends with "Installation Failed".
struct SequenceWindow {
  SetupBundleFolder bundle;
  ScopedHome home;
  StrictFakeUI fake;
  SetwellStubWindow window;

  SequenceWindow() {
    window.fTargetFolder = "Tolv";
    window.fApplicationFolder = true;
    fake.AcceptPagesBeforeInstall(window);
  }
  // Looks at the last thing shown: rfind from position 0 can match only at the start of the text.
  // The empty check must come first, because back() needs an element.
  bool ReachedTheInstall() {
    return !fake->fShown.empty() && fake->fShown.back().text.rfind("Installation Failed\n\nThe payload ", 0) == 0;
  }
};

TEST(InstallSequence, WithoutTextsGoesStraightToTheInstall) {
  SequenceWindow s;
  s.window.InstallBtn_Action();
  EXPECT_TRUE(TextPagesShown(*s.fake).empty());
  EXPECT_TRUE(s.ReachedTheInstall());
  EXPECT_EQ(s.window.QuitCount(), 1);
}

TEST(InstallSequence, ADeclinedPageStopsTheInstall) {
  {
    SequenceWindow s;
    s.window.fPreInstallNotes = "Notes";
    s.window.fAgreement = "Licence";
    // An answer is keyed by form name, bar and page title. The agreement gets none, since
    // declining the notes must end the sequence before it.
    s.fake->Answer("setwell-text-page|Pre-Installation Notes", FakeUI::Press("QuitBtn"));
    s.window.InstallBtn_Action();
    EXPECT_EQ(TextPagesShown(*s.fake), std::vector<std::string>{"Pre-Installation Notes / Quit OK"});
    // The quit count is 1 after a failed install too, so this check tells the two endings apart.
    EXPECT_FALSE(s.ReachedTheInstall());
    EXPECT_EQ(s.window.QuitCount(), 1);
  }
  {
    SequenceWindow s;
    s.window.fPreInstallNotes = "Notes";
    s.window.fAgreement = "Licence";
    s.fake->Answer("setwell-text-page|Pre-Installation Notes", FakeUI::Press("OKBtn"));
    s.fake->Answer("setwell-text-page|License Agreement", FakeUI::Press("QuitBtn"));
    s.window.OKBtnClicked();
    EXPECT_EQ(TextPagesShown(*s.fake),
              (std::vector<std::string>{"Pre-Installation Notes / Quit OK", "License Agreement / Quit I Agree"}));
    EXPECT_FALSE(s.ReachedTheInstall());
  }
}

TEST(InstallSequence, HtmlTextsOpenTheHtmlPageAndLabelsReplaceCaptions) {
  SequenceWindow s;
  s.window.fPreInstallNotes = "Read <html>this</html> first";
  s.window.fAgreement = "Plain licence";
  // Labels go by position, counted from 0: entry 1 replaces "Quit" on both pages, and entry 7
  // becomes the agreement's title, so its answer below is keyed by "Terms".
  s.window.fLabels = {"", "Leave", "", "", "Continue", "", "", "Terms"};
  s.fake->Answer("setwell-html-page|Pre-Installation Notes", FakeUI::Press("ContinueBtn"));
  s.fake->Answer("setwell-text-page|Terms", FakeUI::Press("OKBtn"));
  s.window.OKBtnClicked();
  EXPECT_EQ(TextPagesShown(*s.fake),
            (std::vector<std::string>{"Pre-Installation Notes / Continue Leave", "Terms / Leave I Agree"}));
  EXPECT_TRUE(s.ReachedTheInstall());
}

TEST(InstallSequence, TheInformationPageHasNoQuitButtonAndLeavesTheWindowUsable) {
  SequenceWindow s;
  s.window.fInfo = "About";
  s.fake->Answer("setwell-text-page|Information", FakeUI::Press("OKBtn"));
  s.window.InfoBtn_Action();
  EXPECT_EQ(TextPagesShown(*s.fake), std::vector<std::string>{"Information / OK"});
  // Unlike a page of the install sequence, closing this one must neither quit nor disable the
  // install button.
  EXPECT_EQ(s.window.QuitCount(), 0);
  EXPECT_TRUE(s.window.InstallBtn()->isEnabled());
}

}  // namespace
