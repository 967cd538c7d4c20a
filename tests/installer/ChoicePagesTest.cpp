/*
 * Runs the choice page and the option page through SelectChoiceAndOptions and checks their layout,
 * their texts and what they hand back. A test sets the lists on the window and leaves a script
 * with the fake user interface for each page it expects; the script inspects the page, clicks in
 * it and presses a button. The scripts must be registered before Select, which shows the pages and
 * returns only after they are closed. Both result strings start as "before", so a string that was
 * never written can be told from one that was set to empty.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <string>
#include <vector>

#include "installer/SetwellStubWindow.h"
#include "installer/TChoiceDlg.h"
#include "installer/TOptionsDlg.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/installer/StrictFakeUI.h"

namespace {

// A list of n entries "Part 1" ... "Part n".
std::string ListOf(int n) {
  std::string list;
  // The bar stands before each entry but the first, so ListOf(2) gives "Part 1|Part 2" with no
  // empty entry at the end.
  for (int k = 1; k <= n; ++k) list += (k > 1 ? "|Part " : "Part ") + std::to_string(k);
  return list;
}

// The titles of the pages shown, in order.
std::vector<std::string> PageTitles(const FakeUIServices& fake) {
  std::vector<std::string> titles;
  for (const auto& shown : fake.fShown) {
    if (shown.what == "modal") titles.push_back(shown.text);
  }
  return titles;
}

// A script that runs check on the page of type Page and then presses a button.
template <class Page, class Check>
FakeUIServices::ModalScript OnPage(Check check, const std::string& button = "ContinueBtn") {
  // Check and button are copied into the script, because it runs long after this function has
  // returned. What a check itself captures by reference must live until Select returns.
  return [check, button](QWidget& window) {
    auto* page = qobject_cast<Page*>(&window);
    // A page of another type ends the script here, before the cast pointer is used and without
    // pressing the button.
    ASSERT_NE(page, nullptr);
    check(*page);
    // The press comes last, since it ends the page the check has just looked at.
    FakeUI::PressButton(window, button);
  };
}

struct ChoiceFixture {
  StrictFakeUI fake;
  SetwellStubWindow window;
  std::string choice = "before";
  std::string options = "before";
  bool Select() { return window.SelectChoiceAndOptions(choice, options); }
};

TEST(ChoicePage, ShortensToItsEntries) {
  struct Case {
    int entries, buttonTop, height;
  };
  // Each entry up to the ninth moves the buttons down by 32: 46 + 8 * 32 = 302. The tenth gives
  // 343 and not 334, so it needs a case of its own. The page ends 40 below the buttons' top in
  // each case.
  const Case cases[] = {{1, 46, 86}, {2, 78, 118}, {9, 302, 342}, {10, 343, 383}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    ChoiceFixture f;
    f.window.fInstallChoices = ListOf(c.entries);
    f.fake->Answer("setwell-choice-page", OnPage<TChoiceDlg>([&](TChoiceDlg& page) {
      EXPECT_EQ(page.Bounds(page.QuitBtn()), QRect(148, c.buttonTop, 80, 20));
      EXPECT_EQ(page.Bounds(page.ContinueBtn()), QRect(240, c.buttonTop, 80, 20));
      EXPECT_EQ(page.AreaSize(), QSize(340, c.height));
      // Controls beyond the list are hidden and not removed, so the index of a button is the index
      // of its entry.
      for (int k = 0; k < TChoiceDlg::kControls; ++k) EXPECT_EQ(page.ChoiceRadio(k)->isHidden(), k >= c.entries) << k;
      EXPECT_TRUE(page.ChoiceRadio(0)->isChecked());
      if (c.entries == 2) {
        std::filesystem::create_directories(std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "installer");
        page.grab().save(QString(TOLV_TEST_OUTPUT_DIR) + "/installer/choice-page.png");
      }
    }));
    EXPECT_TRUE(f.Select());
    EXPECT_EQ(f.choice, "Part 1");  // Continue untouched gives entry 0
    EXPECT_EQ(f.options, "before");
  }
}

TEST(ChoicePage, FieldsAreTakenAsWritten) {
  ChoiceFixture f;
  // Fields are split at the comma and not trimmed, so the tool tip keeps its leading blank. An
  // entry without commas is a caption alone, and the bar at the end opens a third, empty entry.
  f.window.fInstallChoices = "Cap, a.zip, sub, tip|Whole entry|";
  // The page's title is read from index 23, so the list needs 24 places.
  f.window.fLabels = std::vector<std::string>(24);
  f.window.fLabels[23] = "Pick an edition";
  f.fake->Answer("setwell-choice-page", OnPage<TChoiceDlg>([](TChoiceDlg& page) {
    EXPECT_EQ(page.ChoiceRadio(0)->text(), "Cap");
    EXPECT_EQ(page.ChoiceRadio(0)->toolTip(), " tip");
    EXPECT_EQ(page.ChoiceRadio(1)->text(), "Whole entry");
    EXPECT_EQ(page.ChoiceRadio(1)->toolTip(), "");
    EXPECT_FALSE(page.ChoiceRadio(2)->isHidden());  // after the trailing "|"
    EXPECT_EQ(page.ChoiceRadio(2)->text(), "");
    EXPECT_TRUE(page.ChoiceRadio(3)->isHidden());
    page.ChoiceRadio(1)->click();
  }));
  EXPECT_TRUE(f.Select());
  EXPECT_EQ(PageTitles(*f.fake), std::vector<std::string>{"Pick an edition"});
  EXPECT_EQ(f.choice, "Whole entry");
}

TEST(ChoicePage, QuitEndsTheSelectionButTheChoiceIsStillRead) {
  ChoiceFixture f;
  f.window.fInstallChoices = "One|Two";
  f.window.fInstallOptions = "A|B";
  f.fake->Answer("setwell-choice-page",
      OnPage<TChoiceDlg>([](TChoiceDlg& page) { page.ChoiceRadio(1)->click(); }, "QuitBtn"));
  EXPECT_FALSE(f.Select());
  EXPECT_EQ(PageTitles(*f.fake), std::vector<std::string>{"Pick One Choice"});
  // Quit makes the result false and keeps the option page from being shown, yet the choice is
  // already written. A caller must go by the returned value and not by the strings.
  EXPECT_EQ(f.choice, "Two");
  EXPECT_EQ(f.options, "before");
}

TEST(OptionPage, TickedCaptionsInListOrder) {
  struct Case {
    std::vector<int> ticked;
    std::string options;
  };
  // The first case ticks C before A and still gives "A,C", so the order is the list's and not that
  // of the clicks. The second ticks nothing and must replace "before" with an empty string.
  const Case cases[] = {{{2, 0}, "A,C"}, {{}, ""}, {{1}, "B"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    ChoiceFixture f;
    f.window.fInstallOptions = "A,a.zip|B,https://example.com/b.zip|C";
    f.fake->Answer("setwell-option-page", OnPage<TOptionsDlg>([&](TOptionsDlg& page) {
      // Three entries follow the same steps as on the choice page: 46 + 2 * 32 = 110, and 40 more
      // for the height.
      EXPECT_EQ(page.Bounds(page.QuitBtn()).top(), 110);
      EXPECT_EQ(page.AreaSize().height(), 150);
      for (int k : c.ticked) page.OptionCheckBox(k)->click();
      if (c.ticked.size() == 2) {
        page.grab().save(QString(TOLV_TEST_OUTPUT_DIR) + "/installer/option-page.png");
      }
    }));
    EXPECT_TRUE(f.Select());
    EXPECT_EQ(PageTitles(*f.fake), std::vector<std::string>{"Select Options"});  // no choice page
    EXPECT_EQ(f.options, c.options);
    EXPECT_EQ(f.choice, "before");
  }
}

TEST(OptionPage, QuitAfterAChoiceGivesFalseWithTheTickedOptions) {
  ChoiceFixture f;
  f.window.fInstallChoices = "One";
  f.window.fInstallOptions = "A|B";
  f.fake->Answer("setwell-choice-page", FakeUI::Press("ContinueBtn"));
  f.fake->Answer("setwell-option-page",
      OnPage<TOptionsDlg>([](TOptionsDlg& page) { page.OptionCheckBox(1)->click(); }, "QuitBtn"));
  EXPECT_FALSE(f.Select());
  EXPECT_EQ(PageTitles(*f.fake), (std::vector<std::string>{"Pick One Choice", "Select Options"}));
  EXPECT_EQ(f.choice, "One");
  // The ticked options are handed back after Quit as well; only the false result tells that the
  // person left.
  EXPECT_EQ(f.options, "B");
}

TEST(ChoiceAndOptionPages, NoListsShowNoPage) {
  // No script is registered and no list is set, so both pages must be passed over, with a true
  // result and the two strings left alone.
  ChoiceFixture f;
  EXPECT_TRUE(f.Select());
  EXPECT_TRUE(f.fake->fShown.empty());
  EXPECT_EQ(f.choice, "before");
  EXPECT_EQ(f.options, "before");
}

TEST(ChoiceAndOptionPages, EntriesAfterTheTenthAreLeftOut) {
  ChoiceFixture f;
  f.window.fInstallChoices = ListOf(12);
  f.window.fInstallOptions = ListOf(12);
  f.fake->Answer("setwell-choice-page", OnPage<TChoiceDlg>([](TChoiceDlg& page) {
    // Twelve entries give the height of ten, so the last two take no room on the page.
    EXPECT_EQ(page.AreaSize().height(), 383);
    EXPECT_EQ(page.ChoiceRadio(9)->text(), "Part 10");
    page.ChoiceRadio(9)->click();
  }));
  f.fake->Answer("setwell-option-page", OnPage<TOptionsDlg>([](TOptionsDlg& page) {
    // Ticks each box the page has, so the joined result below shows that ten captions is the most
    // it can give.
    for (int k = 0; k < TOptionsDlg::kControls; ++k) page.OptionCheckBox(k)->click();
  }));
  EXPECT_TRUE(f.Select());
  EXPECT_EQ(f.choice, "Part 10");
  EXPECT_EQ(f.options, "Part 1,Part 2,Part 3,Part 4,Part 5,Part 6,Part 7,Part 8,Part 9,Part 10");
}

TEST(ChoiceAndOptionPages, AnAmpersandShowsAsWritten) {
  ChoiceFixture f;
  f.window.fInstallChoices = "Docs & Samples";
  f.fake->Answer("setwell-choice-page", OnPage<TChoiceDlg>([](TChoiceDlg& page) {
    // Qt takes a single "&" in a button's text as the mark of a shortcut key, so the page must
    // double it. The doubling stays on the page: the choice handed back has the caption as the
    // list wrote it.
    EXPECT_EQ(page.ChoiceRadio(0)->text(), "Docs && Samples");  // "&&" shows one "&"
  }));
  EXPECT_TRUE(f.Select());
  EXPECT_EQ(f.choice, "Docs & Samples");
}

}  // namespace
