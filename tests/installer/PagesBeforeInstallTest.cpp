// The recipe of an installer page (docs/architecture.md, "An installer page"):
// each page before the install has its row in the table both runs follow, a
// caption label number, Return accepting it, Tab reaching its buttons, and an
// answer for the relocated run where that run shows it again. Each check
// names the page and the step left out.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/Scramblers.h"
#include "installer/HandOver.h"
#include "installer/PagesBeforeInstall.h"
#include "installer/ProgramLocation.h"
#include "installer/SetwellStubWindow.h"
#include "platform/FormRegistry.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/installer/InstallerTestSupport.h"
#include "tests/installer/SetupBundle.h"
#include "tests/installer/SplitTestSupport.h"

namespace fs = std::filesystem;

namespace {

// The installer's registered windows that are no page before the install.
const std::map<std::string, std::string> kNoPageBeforeInstall = {
    {"setwell", "the main window"},
    {"setwell-question", "the replace confirmation, shown during the install"},
    {"setwell-wait", "the wait while the program before the install runs"},
};

const char* const kTable = "kPagesBeforeInstall (installer/PagesBeforeInstall.cpp)";

// A page as the run showed it, and what Return and Tab did there.
struct PageSeen {
  std::string form;
  std::string title;
  std::vector<std::string> buttonsTabMissed;
  std::string checked;  // the captions of its buttons on as it opened, joined by ","
};

std::string CheckedCaptions(const QWidget& window) {
  std::string checked;
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (!button->isCheckable() || !button->isChecked() || !button->isVisibleTo(&window)) continue;
    checked += (checked.empty() ? "" : ",") + button->text().toStdString();
  }
  return checked;
}

std::string FormOf(const QWidget& window) {
  const RegisteredForm* form = RegisteredFormOf(typeid(window));
  return form ? form->name : std::string("(a window of no registered form)");
}

// The push buttons shown that Tab, pressed round the page from its focus,
// does not reach.
std::vector<std::string> ButtonsTabMisses(QWidget& window) {
  window.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << FormOf(window);
  QWidget* start = QApplication::focusWidget();
  if (!start || start->window() != &window) return {"(no control has the focus)"};
  std::set<QWidget*> reached;
  const int most = 2 * static_cast<int>(window.findChildren<QWidget*>().size()) + 2;
  for (int press = 0; press < most; ++press) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != &window) break;
    QTest::keyClick(focus, Qt::Key_Tab);
    if (!reached.insert(QApplication::focusWidget()).second) break;
  }
  start->setFocus(Qt::TabFocusReason);
  std::vector<std::string> missed;
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (qobject_cast<QRadioButton*>(button) || !button->isVisibleTo(&window) || !button->isEnabled()) continue;
    const std::string name = button->objectName().toStdString();
    if (button->focusPolicy() == Qt::NoFocus) {
      missed.push_back(name + " (it takes no focus)");
    } else if (!reached.count(button)) {
      missed.push_back(name);
    }
  }
  return missed;
}

// Answers every page by a person's keys: Tab round it, then Return.
void AnswerEveryPageByReturn(FakeUIServices& fake, std::vector<PageSeen>& seen) {
  for (int page = 0; page < 16; ++page) {
    fake.fModalScripts.push_back([&seen](QWidget& window) {
      seen.push_back(
          {FormOf(window), window.windowTitle().toStdString(), ButtonsTabMisses(window), CheckedCaptions(window)});
      FakeUI::PressKey(window, Qt::Key_Return);
    });
  }
}

// The setup text of an install that has every page before it: texts (plain
// or HTML), choices, options, the custom labels given, and a target.
std::string SetupWithEveryPage(bool html, const std::string& labels) {
  const std::string notes = html ? "<HTML><p>Notes</p></HTML>" : "Notes";
  const std::string agreement = html ? "<html><p>Agree?</p></html>" : "Agree?";
  return SetupBundleFolder::SetupText({{1, agreement},
                                       {6, labels},
                                       {7, "Tolv"},
                                       {22, "Alpha|Beta"},
                                       {23, "Xray|Yankee"},
                                       {27, notes}});
}

// "L0|L1|…": each custom label its own number.
std::string NumberedLabels() {
  std::string labels;
  for (int n = 0; n <= 40; ++n) labels += (n ? "|L" : "L") + std::to_string(n);
  return labels;
}

std::string Named(const PageBeforeInstall& page) { return "\"" + std::string(page.title) + "\""; }

// The first run up to the folder chooser (cancelled): the pages it showed.
std::vector<PageSeen> FirstRunPages(bool html, const std::string& labels, bool& reachedTheInstall) {
  ScopedFakeUI fake;
  ScopedFakeClock clock;
  SetupBundleFolder bundle;
  bundle.PutData(SetupBundleFolder::SetupData({}));
  bundle.PutText(SetupWithEveryPage(html, labels));
  std::vector<PageSeen> seen;
  AnswerEveryPageByReturn(*fake, seen);
  SetwellStubWindow window;
  EXPECT_TRUE(window.ReadData());
  window.OKBtnClicked();
  reachedTheInstall = std::any_of(fake->fShown.begin(), fake->fShown.end(),
                                  [](const FakeUIServices::Shown& s) { return s.what == "folder"; });
  return seen;
}

}  // namespace

// The faults of the pages in every run: each named once, with the runs
// (plain or HTML texts, built-in or numbered labels) it was seen in.
class PageFaults {
 public:
  void Add(const std::string& fault, const std::string& run) { fRuns[fault] += (fRuns[fault].empty() ? "" : "; ") + run; }
  void Report() const {
    for (const auto& [fault, runs] : fRuns) ADD_FAILURE() << fault << " [" << runs << "]";
  }

 private:
  std::map<std::string, std::string> fRuns;
};

// Every row's page shows in the table's order under its title, through its
// caption label number; Return accepts it and Tab reaches its buttons.
TEST(PagesBeforeInstall, EachRowsPageShowsInOrderWithItsCaptionAndAnswersToTheKeys) {
  PageFaults faults;
  for (const bool html : {false, true}) {
    for (const bool numbered : {false, true}) {
      const std::string run = std::string(html ? "HTML" : "plain") + " texts, " + (numbered ? "numbered" : "built-in") +
                              " labels";
      bool reachedTheInstall = false;
      const std::vector<PageSeen> seen = FirstRunPages(html, numbered ? NumberedLabels() : "", reachedTheInstall);
      const auto pages = PagesBeforeInstall();
      for (std::size_t i = 0; i < pages.size(); ++i) {
        const PageBeforeInstall& page = pages[i];
        if (page.titleLabel < 0) {
          faults.Add(Named(page) + ": its row in " + kTable + " names no caption label number: give its title the "
                         "next free number in installer/LabelNumbers.h (.titleLabel) and show its title through "
                         "CustomLabel with it",
                     run);
        }
        if (i >= seen.size()) {
          faults.Add(Named(page) + ": the first run never showed it" +
                         (i ? " (the page before it, \"" + std::string(pages[i - 1].title) + "\", did not go on)" : "") +
                         ": its row's step (.show) must show it for a setup that has it",
                     run);
          break;
        }
        const std::string where = Named(page) + " (" + seen[i].form + ")";
        const std::string wanted = numbered ? "L" + std::to_string(page.titleLabel) : std::string(page.title);
        if (seen[i].title != wanted && (!numbered || page.titleLabel >= 0)) {
          faults.Add(where + ": shown as \"" + seen[i].title + "\" where its row says \"" + wanted + "\": its step " +
                         "shows CustomLabel(\"" + std::string(page.title) + "\", Label(" +
                         std::to_string(page.titleLabel) + ")), the row's title and number",
                     run);
        }
        for (const std::string& button : seen[i].buttonsTabMissed) {
          faults.Add(where + ": Tab does not reach " + button +
                         ": give it a tab number of its own in its form's row (Settings().Tab(n))",
                     run);
        }
        const bool wentOn = i + 1 < seen.size() || (i + 1 == pages.size() && reachedTheInstall);
        if (!wentOn) {
          faults.Add(where + ": Return did not accept it: make its accept button the default button "
                             "(Settings().Default() in its form's row)",
                     run);
        }
      }
      if (seen.size() > pages.size()) faults.Add(std::string("a page that no row of ") + kTable + " shows", run);
    }
  }
  faults.Report();
}

// A page the installer registers that no row shows (plain or HTML texts) is
// a step left out of the table.
TEST(PagesBeforeInstall, EveryPageOfTheInstallerHasItsRow) {
  std::set<std::string> shown;
  for (const bool html : {false, true}) {
    bool reachedTheInstall = false;
    for (const PageSeen& page : FirstRunPages(html, "", reachedTheInstall)) shown.insert(page.form);
  }
  for (const RegisteredForm& form : RegisteredForms()) {
    if (form.file.rfind("installer/", 0) != 0 || kNoPageBeforeInstall.count(form.name) || shown.count(form.name)) {
      continue;
    }
    ADD_FAILURE() << form.name << " (" << form.file << "): a page of the installer that no row of the pages before "
                  << "the install shows: add its row at its place in " << kTable
                  << ", whose step shows it; a window that is no page before the install goes into "
                  << "kNoPageBeforeInstall here, with why";
  }
}

// The relocated copy shows again only the rows that say so, each opening
// with the first run's answer, which the hand-over carries.
TEST(PagesBeforeInstall, TheRelocatedRunShowsAgainOnlyPagesWhoseAnswerItIsHanded) {
  for (const PageBeforeInstall& page : PagesBeforeInstall()) {
    if (page.shownAgain && !page.answer) {
      ADD_FAILURE() << Named(page) << ": the relocated run shows it again without the first run's answer: name the "
                    << "HandOver field that carries its answer in its row (.answer), or let the relocated run not "
                    << "show it (.shownAgain false) where its answer is only its acceptance";
    }
  }

  ScopedHome home;
  ScopedFakeUI fake;
  ScopedFakeClock clock;
  TempFolder root;
  ScopedTemporaryFolder tmpdir(root / "tmp");
  const std::string folder = root / "tmp/1234";
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  const std::string resources = folder + "/Setwell.app/Contents/Resources/";
  fs::create_directories(resources);
  PutFile(resources + "Data", ViewConst::Encrypt(SetupBundleFolder::SetupData({})));
  PutFile(resources + "TextData", SetupWithEveryPage(false, ""));
  HandOver handOver;
  handOver.startFolder = root / "disc/";
  handOver.choice = "Beta";
  handOver.options = "Yankee";
  PutFile(folder + "/HandOver", HandOverText(handOver));
  ProgramLocation::SetInstallerProgramPath(folder + "/Setwell.app/Contents/MacOS/setwell");
  std::vector<PageSeen> seen;
  for (int page = 0; page < 16; ++page) {
    fake->fModalScripts.push_back([&seen](QWidget& window) {
      seen.push_back({FormOf(window), window.windowTitle().toStdString(), {}, CheckedCaptions(window)});
      FakeUI::PressKey(window, Qt::Key_Return);
    });
  }
  SetwellStubWindow copy;
  EXPECT_EQ(copy.DoStartup(), SetwellStubWindow::StartupResult::Quit);
  ProgramLocation::SetInstallerProgramPath("");

  std::vector<std::string> wanted, titles;
  for (const PageBeforeInstall& page : PagesBeforeInstall()) {
    if (!page.shownAgain) continue;
    const auto shown = std::find_if(seen.begin(), seen.end(), [&page](const PageSeen& s) { return s.title == page.title; });
    if (shown != seen.end() && page.answer) {
      EXPECT_EQ(shown->checked, handOver.*page.answer) << Named(page) << ": the relocated run opens it with the answer "
                                                       << "the hand-over carries";
    }
    wanted.emplace_back(page.title);
  }
  for (const PageSeen& page : seen) titles.push_back(page.title);
  EXPECT_EQ(titles, wanted) << "the relocated run shows the rows of " << kTable << " with .shownAgain, in order";
}
