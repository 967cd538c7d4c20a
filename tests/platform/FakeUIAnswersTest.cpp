// The fake UI's answers by a page's name: which answer a showing takes, and
// what a page that none answers reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QWidget>

#include "platform/ControlTable.h"
#include "platform/FormRegistry.h"
#include "platform/FormWindow.h"
#include "tests/fakes/FakeUIServices.h"

namespace {

// A page with Quit and a default Continue, each noted in fBtnName.
class AnswerPage : public FormWindow {
public:
  explicit AnswerPage(const std::string& title) : FormWindow(Record()) {
    BuildForm(Rows());
    setWindowTitle(QString::fromStdString(title));
  }
  static WindowRecord Record() {
    WindowRecord r;
    r.width = 300;
    r.height = 100;
    return r;
  }
  static std::vector<ControlRow> Rows() {
    return {{"push button", "QuitBtn", "", 0, 100, 60, 80, 20, "Quit", Settings().Cancel(), "",
             {On(Event::Action, &AnswerPage::QuitBtn_Action)}},
            {"push button", "ContinueBtn", "", 0, 200, 60, 80, 20, "Continue", Settings().Default(), "",
             {On(Event::Action, &AnswerPage::ContinueBtn_Action)}}};
  }

  void QuitBtn_Action() { Close("QuitBtn"); }
  void ContinueBtn_Action() { Close("ContinueBtn"); }

private:
  void Close(const std::string& button) {
    fBtnName = button;
    hide();
  }
};

const FormRegistration<AnswerPage> kAnswerPageForm("answer-test-page", AnswerPage::Record, AnswerPage::Rows);

// The same page, its form never registered.
class UnregisteredPage : public AnswerPage {
public:
  UnregisteredPage() : AnswerPage("Unregistered") {}
};

// What a showing of a page titled so ended with.
std::string Show(const std::string& title) {
  AnswerPage page(title);
  UI().RunModal(page);
  return page.fBtnName;
}

}  // namespace

TEST(FakeUIAnswers, ANameAndTitleComeBeforeTheNameAndBothBeforeTheQueue) {
  ScopedFakeUI fake;
  std::vector<std::string> unanswered;
  fake->fUnanswered = [&unanswered](const std::string& message) { unanswered.push_back(message); };
  fake->fModalScripts.push_back(FakeUI::Press("QuitBtn"));
  fake->Answer("answer-test-page", FakeUI::Press("ContinueBtn"));
  fake->Answer("answer-test-page|Second", FakeUI::Press("QuitBtn"));

  // The answer by name answers each showing, and the queue is left as it was.
  EXPECT_EQ(Show("First"), "ContinueBtn");
  EXPECT_EQ(Show("First"), "ContinueBtn");
  EXPECT_EQ(Show("Second"), "QuitBtn");
  EXPECT_EQ(fake->fModalScripts.size(), 1u);
  EXPECT_EQ(fake->fShown.size(), 3u);
  EXPECT_TRUE(unanswered.empty());
}

TEST(FakeUIAnswers, AnUnansweredPageIsReportedWithTheLineThatAnswersIt) {
  ScopedFakeUI fake;
  std::vector<std::string> unanswered;
  fake->fUnanswered = [&unanswered](const std::string& message) { unanswered.push_back(message); };

  EXPECT_EQ(Show("Ready"), "") << "closed without a button";
  ASSERT_EQ(unanswered.size(), 1u);
  EXPECT_EQ(unanswered[0],
            "page answer-test-page \"Ready\" (buttons: Quit, Continue) shown with no answer: add "
            "fake->Answer(\"answer-test-page|Ready\", FakeUI::Press(\"ContinueBtn\"))");

  // A window of no registered form goes by its object name, else its class.
  QWidget plain;
  UI().RunModal(plain);
  plain.setObjectName("plainWindow");
  UI().RunModal(plain);
  ASSERT_EQ(unanswered.size(), 3u);
  EXPECT_EQ(unanswered[1], "page QWidget \"\" (buttons: none) shown with no answer: add "
                           "fake->Answer(\"QWidget\", FakeUI::Key(Qt::Key_Return))");
  EXPECT_EQ(unanswered[2].substr(0, 18), "page plainWindow \"");

  // A form window of no registered form can be answered by no form's name:
  // it lacks its registration, not an answer.
  UnregisteredPage unregistered;
  UI().RunModal(unregistered);
  ASSERT_EQ(unanswered.size(), 4u);
  EXPECT_EQ(unanswered[3],
            "page FormWindow \"Unregistered\" (buttons: Quit, Continue) shown with no answer: FormWindow is a form "
            "window of no registered form, so no test can answer it by its form's name: register its form beside "
            "its table (FormRegistration, platform/FormRegistry.h), as "
            "EveryForm.EveryWindowClassOfTheLibrariesRegistersItsForm says");
  unanswered.clear();

  // What fOtherwise answers is not reported; what it declines is.
  fake->fOtherwise = [](QWidget& window) {
    return window.windowTitle() == "Known" && FakeUI::PressButton(window, "QuitBtn");
  };
  EXPECT_EQ(Show("Known"), "QuitBtn");
  EXPECT_TRUE(unanswered.empty());
  EXPECT_EQ(Show("Unknown"), "");
  EXPECT_EQ(unanswered.size(), 1u);
  fake->fOtherwise = nullptr;

  // A queued script still answers; without fUnanswered nothing is reported.
  fake->fModalScripts.push_back(FakeUI::Press("QuitBtn"));
  EXPECT_EQ(Show("Ready"), "QuitBtn");
  fake->fUnanswered = nullptr;
  EXPECT_EQ(Show("Ready"), "");
  EXPECT_EQ(unanswered.size(), 1u);
}
