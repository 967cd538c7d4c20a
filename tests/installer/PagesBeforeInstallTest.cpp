// The recipe of an installer page (docs/architecture.md, "An installer page
// before the install"): each page before the install has its row in the
// table both runs follow, at its place in the design's order, a caption
// label number, Return accepting it, Tab reaching its buttons, and an answer
// for the relocated run where that run shows it again. Each row's step is
// run on its own, so that what a page did wrong is told of that page, with
// the step left out, whatever the pages around it did.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <functional>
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
#include "platform/FormWindow.h"
#include "tests/common/WindowWaits.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/installer/InstallerTestSupport.h"
#include "tests/installer/SetupBundle.h"
#include "tests/installer/SplitTestSupport.h"
#include "tests/installer/StrictFakeUI.h"

namespace fs = std::filesystem;

namespace {

const char* const kTable = "kPagesBeforeInstall (installer/PagesBeforeInstall.cpp)";

// The design's pages before the install, by their titles, in the order it
// shows them; the table follows it.
const char* const kDesignsOrder[] = {"Pre-Installation Notes", "License Agreement", "Pick One Choice",
                                     "Select Options"};

// The installer's registered windows that are no page before the install.
const std::map<std::string, std::string> kNoPageBeforeInstall = {
    {"setwell", "the main window"},
    {"setwell-question", "the replace confirmation, shown during the install"},
    {"setwell-wait", "the wait while the program before the install runs"},
    {"setwell-leftovers", "the question about what an earlier run's program left running, before the program runs"},
    {"setwell-leftovers-ending", "the ending of what the person agreed to end of that, before the program runs"},
};

// More pages than this in one step is a step that keeps showing pages: the
// last is closed without a button.
constexpr std::size_t kMostPagesOfAStep = 6;

// A page as it showed, and what Return and Tab did there.
struct PageSeen {
  std::string form;  // its registered form's name, else its class's
  std::string title;
  std::vector<std::string> buttons;  // the names of its push buttons shown and enabled
  std::vector<std::string> buttonsTabMissed;
  std::string checked;        // the captions of its buttons on as it opened, joined by ","
  std::string defaultButton;  // its default button's name; "" for none
  std::string returnPressed;  // the name of the button Return pressed; "" for none
};

std::string CheckedCaptions(const QWidget& window) {
  std::string checked;
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (!button->isCheckable() || !button->isChecked() || !button->isVisibleTo(&window)) continue;
    checked += (checked.empty() ? "" : ",") + button->text().toStdString();
  }
  return checked;
}

// The push buttons shown that Tab, pressed round the page from its focus,
// does not reach.
std::vector<std::string> ButtonsTabMisses(QWidget& window) {
  window.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window))
      << FakeUIServices::PageName(window) << ": " << WindowWaits::NotActive(&window);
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

std::string NameOf(const QAbstractButton* button) { return button ? button->objectName().toStdString() : ""; }

// The page as it shows: its form, title and buttons.
PageSeen Described(const QWidget& window) {
  PageSeen seen;
  seen.form = FakeUIServices::PageName(window);
  seen.title = window.windowTitle().toStdString();
  for (const QPushButton* button : window.findChildren<QPushButton*>()) {
    if (button->isVisibleTo(&window) && button->isEnabled()) seen.buttons.push_back(NameOf(button));
  }
  return seen;
}

// Answers the page by a person's keys, Tab round it and then Return, and
// tells what they did.
PageSeen AnswerByTheKeys(QWidget& window) {
  const auto* form = qobject_cast<const FormWindow*>(&window);
  PageSeen seen = Described(window);
  seen.buttonsTabMissed = ButtonsTabMisses(window);
  seen.checked = CheckedCaptions(window);
  seen.defaultButton = NameOf(form ? form->DefaultButton() : nullptr);
  FormWindow::SetKeyPressProbe([&seen](FormWindow&, QAbstractButton& button) {
    seen.returnPressed = NameOf(&button);
    button.click();
  });
  FakeUI::PressKey(window, Qt::Key_Return);
  FormWindow::SetKeyPressProbe(nullptr);
  return seen;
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

std::string Named(const PageSeen& page) { return "\"" + page.title + "\" (" + page.form + ")"; }

// What a row's step did, run on its own.
struct StepSeen {
  std::vector<PageSeen> pages;
  bool accepted = false;
};

// An installer that has read the setup with every page, each page it shows
// answered by the keys and noted.
struct InstallerWithEveryPage {
  ScopedFakeClock clock;
  SetupBundleFolder bundle;
  StrictFakeUI fake;
  SetwellStubWindow window;
  std::vector<PageSeen> seen;
  std::string click;  // where set, the button a step's page is answered by; the pages after it are closed

  InstallerWithEveryPage(bool html, const std::string& labels) {
    bundle.PutData(SetupBundleFolder::SetupData({}));
    bundle.PutText(SetupWithEveryPage(html, labels));
    EXPECT_TRUE(window.ReadData());
    // A page closed with no button is quit.
    fake->fOtherwise = [this](QWidget& page) {
      if (seen.size() >= kMostPagesOfAStep || (!click.empty() && !seen.empty())) {
        seen.push_back(Described(page));
      } else if (!click.empty()) {
        seen.push_back(Described(page));
        FakeUI::PressButton(page, click);
      } else {
        seen.push_back(AnswerByTheKeys(page));
      }
      return true;
    };
  }

  // Each row's step in the table's order, as the first run takes them.
  std::vector<StepSeen> EachStep() {
    std::vector<StepSeen> steps;
    for (const PageBeforeInstall& page : PagesBeforeInstall()) {
      seen.clear();
      const bool accepted = (window.*page.show)();
      steps.push_back({seen, accepted});
    }
    return steps;
  }

  // The rows' steps before the row, their pages accepted by the keys, then
  // the row's, its page answered by a click on the button: the pages that
  // step showed.
  std::vector<PageSeen> StepWithAClickOn(std::size_t row, const std::string& button) {
    const auto rows = PagesBeforeInstall();
    for (std::size_t before = 0; before < row; ++before) (window.*rows[before].show)();
    seen.clear();
    click = button;
    (window.*rows[row].show)();
    click.clear();
    return seen;
  }

  // The first run up to the folder chooser (cancelled): the pages it showed,
  // and whether it went on to the install.
  std::vector<PageSeen> FirstRun(bool& reachedTheInstall) {
    seen.clear();
    window.OKBtnClicked();
    reachedTheInstall = std::any_of(fake->fShown.begin(), fake->fShown.end(),
                                    [](const FakeUIServices::Shown& s) { return s.what == "folder"; });
    return seen;
  }
};

// What Return did on a row's page that it should not have, with the remedy;
// "" when it accepted the page.
std::string ReturnFault(const StepSeen& step) {
  const PageSeen& page = step.pages.front();
  const std::string remedy =
      ": make its accept button the default button (Settings().Default() in its form's row), which Return presses";
  if (page.returnPressed.empty()) {
    return "Return pressed no button, as " +
           (page.defaultButton.empty() ? "it has no default button" : page.defaultButton + ", its default button, " +
                                                                          "is hidden or disabled") + remedy;
  }
  if (page.defaultButton.empty()) {
    return "Return pressed " + page.returnPressed + ", the focused button, as it has no default button" + remedy;
  }
  if (page.returnPressed != page.defaultButton) {
    return "Return pressed " + page.returnPressed + ", the push button that had the focus, not its default " +
           "button " + page.defaultButton + ": a page opens with the focus on its default button or on a control " +
           "that leaves Return to it";
  }
  if (step.pages.size() > 1) {
    std::string titles;
    for (const PageSeen& shown : step.pages) titles += (titles.empty() ? "" : ", ") + Named(shown);
    return "Return pressed its default button " + page.returnPressed + ", and its step then showed " +
           std::to_string(step.pages.size()) + " pages (" + titles + "): a step shows its own page alone, and a " +
           "page has no Back (docs/architecture.md, \"An installer page before the install\")";
  }
  if (!step.accepted) {
    return "Return pressed its default button " + page.returnPressed + ", which did not accept it" + remedy;
  }
  return "";
}

// The faults of a row's page as its step showed it.
std::vector<std::string> RowFaults(const PageBeforeInstall& row, const StepSeen& step, bool numbered) {
  std::vector<std::string> faults;
  if (row.titleLabel < 0) {
    faults.push_back(Named(row) + ": its row in " + kTable + " names no caption label number: give its title the " +
                     "next free number in installer/LabelNumbers.h (.titleLabel) and show its title through " +
                     "CustomLabel with it");
  }
  if (step.pages.empty()) {
    faults.push_back(Named(row) + ": its row's step (.show) showed no page, for a setup that has every page (" +
                     "SetupWithEveryPage in tests/installer/PagesBeforeInstallTest.cpp): the step shows its page " +
                     "with UI().RunModal when the setup has it, and that setup has what the page needs");
    return faults;
  }
  const PageSeen& page = step.pages.front();
  const std::string where = Named(row) + " (" + page.form + ")";
  const std::string wanted = numbered ? "L" + std::to_string(row.titleLabel) : std::string(row.title);
  if (page.title != wanted && (!numbered || row.titleLabel >= 0)) {
    faults.push_back(where + ": shown as \"" + page.title + "\" where its row says \"" + wanted + "\": its step " +
                     "shows CustomLabel(\"" + std::string(row.title) + "\", Label(" + std::to_string(row.titleLabel) +
                     ")), the row's title and number");
  }
  for (const std::string& button : page.buttonsTabMissed) {
    faults.push_back(where + ": Tab does not reach " + button +
                     ": give it a tab number of its own in its form's row (Settings().Tab(n))");
  }
  if (const std::string fault = ReturnFault(step); !fault.empty()) faults.push_back(where + ": " + fault);
  return faults;
}

// Where the first run showed other pages than the rows' steps, in order, or
// did not go on to the install after them; "" when it did as they did.
std::string FirstRunFault(const std::vector<PageSeen>& run, bool reachedTheInstall,
                          const std::vector<StepSeen>& steps) {
  std::vector<PageSeen> wanted;
  for (const StepSeen& step : steps) wanted.insert(wanted.end(), step.pages.begin(), step.pages.end());
  for (std::size_t i = 0; i < std::max(run.size(), wanted.size()); ++i) {
    if (i < run.size() && i < wanted.size() && run[i].form == wanted[i].form && run[i].title == wanted[i].title) {
      continue;
    }
    if (i >= wanted.size()) {
      return "the first run shows " + Named(run[i]) + " where no row's step shows it: add its row to " + kTable +
             " at its place, whose step shows it";
    }
    return "the first run shows " + (i < run.size() ? Named(run[i]) : std::string("no page")) + " where the rows' " +
           "steps show " + Named(wanted[i]) + ": it shows the pages by the table's rows (ShowPagesBeforeInstall)";
  }
  return reachedTheInstall ? "" : "the first run did not go on to the install after its pages were accepted";
}

// Which titles of the table keep the design's order: those of a longest run
// of rows that does (the others stand out of their place).
std::vector<bool> KeepTheOrder(const std::vector<std::string>& table, const std::vector<std::string>& designed) {
  const std::size_t rows = table.size(), places = designed.size();
  // longest[i][j]: the longest run common to the rows from i and the places from j.
  std::vector<std::vector<std::size_t>> longest(rows + 1, std::vector<std::size_t>(places + 1, 0));
  for (std::size_t i = rows; i-- > 0;) {
    for (std::size_t j = places; j-- > 0;) {
      longest[i][j] = table[i] == designed[j] ? longest[i + 1][j + 1] + 1
                                              : std::max(longest[i + 1][j], longest[i][j + 1]);
    }
  }
  std::vector<bool> kept(rows, false);
  for (std::size_t i = 0, j = 0; i < rows && j < places;) {
    if (table[i] == designed[j]) {
      kept[i++] = true;
      ++j;
    } else if (longest[i + 1][j] >= longest[i][j + 1]) {
      ++i;
    } else {
      ++j;
    }
  }
  return kept;
}

// The faults of the table's titles against the design's order: a page of the
// design without a row, a row the design has no place for, a row out of its
// place, each with where it goes.
std::vector<std::string> OrderFaults(const std::vector<std::string>& table) {
  const std::vector<std::string> designed(std::begin(kDesignsOrder), std::end(kDesignsOrder));
  std::vector<std::string> faults;
  for (const std::string& title : designed) {
    if (std::find(table.begin(), table.end(), title) == table.end()) {
      faults.push_back("\"" + title + "\", a page of the design, has no row in " + kTable);
    }
  }
  const std::vector<bool> kept = KeepTheOrder(table, designed);
  for (std::size_t row = 0; row < table.size(); ++row) {
    const std::string where = "\"" + table[row] + "\" (row " + std::to_string(row + 1) + " of " + kTable + ")";
    const auto at = std::find(designed.begin(), designed.end(), table[row]);
    if (at == designed.end()) {
      faults.push_back(where + " has no place in the design's order: add its title to kDesignsOrder here, where " +
                       "the design shows it");
    } else if (!kept[row]) {
      const std::string next = row + 1 < table.size() ? "before \"" + table[row + 1] + "\"" : "last";
      const std::string place = at == designed.begin() ? "first" : "after \"" + *(at - 1) + "\"";
      faults.push_back(where + " stands " + next + ", where the design shows it " + place + ": move its row there");
    }
  }
  return faults;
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

// The table lists the design's pages in the design's order, by title, so a
// row put elsewhere is named with its place.
TEST(PagesBeforeInstall, TheTableFollowsTheDesignsOrder) {
  std::vector<std::string> titles;
  for (const PageBeforeInstall& page : PagesBeforeInstall()) titles.emplace_back(page.title);
  for (const std::string& fault : OrderFaults(titles)) ADD_FAILURE() << fault;
}

// Every row's step shows its page under its title, through its caption label
// number; Return accepts it and Tab reaches its buttons; the first run shows
// the rows' pages in the table's order and goes on to the install.
TEST(PagesBeforeInstall, EachRowsPageShowsInOrderWithItsCaptionAndAnswersToTheKeys) {
  PageFaults faults;
  for (const bool html : {false, true}) {
    for (const bool numbered : {false, true}) {
      const std::string run = std::string(html ? "HTML" : "plain") + " texts, " + (numbered ? "numbered" : "built-in") +
                              " labels";
      const std::string labels = numbered ? NumberedLabels() : "";
      const std::vector<StepSeen> steps = InstallerWithEveryPage(html, labels).EachStep();
      const auto rows = PagesBeforeInstall();
      bool stepsFaulty = false;
      for (std::size_t i = 0; i < rows.size(); ++i) {
        for (const std::string& fault : RowFaults(rows[i], steps[i], numbered)) {
          faults.Add(fault, run);
          stepsFaulty = true;
        }
      }
      if (stepsFaulty) continue;  // the first run would only repeat them
      bool reachedTheInstall = false;
      const std::vector<PageSeen> firstRun = InstallerWithEveryPage(html, labels).FirstRun(reachedTheInstall);
      if (const std::string fault = FirstRunFault(firstRun, reachedTheInstall, steps); !fault.empty()) {
        faults.Add(fault, run);
      }
    }
  }
  faults.Report();
}

// Each button of a page accepts it or quits the install: none shows another
// page, as a Back written by hand would, running earlier rows' steps again.
TEST(PagesBeforeInstall, NoButtonOfAPageShowsAnotherPage) {
  const std::vector<StepSeen> steps = InstallerWithEveryPage(false, "").EachStep();
  const auto rows = PagesBeforeInstall();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (steps[row].pages.empty()) continue;  // its step shows none: named above
    const PageSeen& page = steps[row].pages.front();
    for (const std::string& button : page.buttons) {
      const std::vector<PageSeen> shown = InstallerWithEveryPage(false, "").StepWithAClickOn(row, button);
      if (shown.size() < 2) continue;
      ADD_FAILURE() << Named(rows[row]) << " (" << page.form << "): its button " << button << " showed "
                    << Named(shown[1]) << " after it, where a page's button accepts it or quits the install: a "
                    << "page has no Back, and its step shows its own page alone (docs/architecture.md, \"An "
                    << "installer page before the install\")";
    }
  }
}

// A page the installer registers that no row's step shows (plain or HTML
// texts) is a step left out of the table. Where a row's step shows no page,
// that step is named (above) and no form is blamed here: the page it should
// show may be the one.
TEST(PagesBeforeInstall, EveryPageOfTheInstallerHasItsRow) {
  std::set<std::string> shown;
  bool everyRowShowsAPage = true;
  for (const bool html : {false, true}) {
    for (const StepSeen& step : InstallerWithEveryPage(html, "").EachStep()) {
      everyRowShowsAPage = everyRowShowsAPage && !step.pages.empty();
      for (const PageSeen& page : step.pages) shown.insert(page.form);
    }
  }
  if (!everyRowShowsAPage) return;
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
  StrictFakeUI fake;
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
  fake->fOtherwise = [&seen](QWidget& window) {
    seen.push_back(AnswerByTheKeys(window));
    return true;
  };
  SetwellStubWindow copy;
  EXPECT_EQ(copy.DoStartup(), SetwellStubWindow::StartupResult::Quit);
  ProgramLocation::SetInstallerProgramPath("");

  std::vector<std::string> wanted;
  for (const PageBeforeInstall& page : PagesBeforeInstall()) {
    if (!page.shownAgain) continue;
    wanted.emplace_back(page.title);
    const auto shown = std::find_if(seen.begin(), seen.end(), [&page](const PageSeen& s) { return s.title == page.title; });
    if (shown == seen.end()) {
      ADD_FAILURE() << Named(page) << ": its row says .shownAgain, but the relocated run did not show it";
    } else if (page.answer) {
      EXPECT_EQ(shown->checked, handOver.*page.answer) << Named(page) << ": the relocated run opens it with the answer "
                                                       << "the hand-over carries";
    }
  }
  std::vector<std::string> titles;
  for (const PageSeen& page : seen) {
    titles.push_back(page.title);
    if (std::find(wanted.begin(), wanted.end(), page.title) == wanted.end()) {
      ADD_FAILURE() << Named(page) << ": the relocated run showed it, but no row of " << kTable << " that it shows "
                    << "again (.shownAgain) names it: a page whose answer the install needs is shown again by its "
                    << "row; the others are not shown again";
    }
  }
  EXPECT_EQ(titles, wanted) << "the relocated run shows the rows of " << kTable << " with .shownAgain, in order";
}
