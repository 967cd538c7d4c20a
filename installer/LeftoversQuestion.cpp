/*
 * Asks in a modal box what to do with processes still running, and packs that question and the
 * progress window into the callbacks of a ProgramOfTheRun::Person. The ask callback makes a new
 * box, fills it with Dress, runs it and turns the stored button name into an answer. Dress has to
 * run before the box is shown, since it both sets the texts and makes room for them. The
 * whileEnding callback keeps one LeftoversEnding alive from call to call.
 */
#include "installer/LeftoversQuestion.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>
#include <memory>

#include "installer/LeftoversEnding.h"
#include "installer/ProcessNames.h"
#include "platform/FormRegistry.h"
#include "platform/QtText.h"
#include "platform/UIServices.h"
#include "platform/WindowTitles.h"

namespace {

// The most characters of a window's title shown, and the most titles of
// one process.
constexpr std::size_t kMostTitleCharacters = 80;
// A process with 6 windows lists 4 titles and then "and 2 more windows".
constexpr std::size_t kMostTitles = 4;

WindowRecord LeftoversRecord() {
  WindowRecord r;
  r.width = 520;
  // The buttons, the lowest row, end at 186 + 20 = 206, which leaves 8 below them; a change to the
  // rows' heights has to be matched here.
  r.height = 214;
  r.frame = Frame::MovableModal;
  r.title = "Programs Left Running";
  r.closeBox = true;
  r.resizable = false;
  return r;
}

std::vector<ControlRow> LeftoversRows() {
  using W = LeftoversQuestion;
  return {
      {"label", "AskLabel", "", 0, 20, 14, 480, 32, "An earlier run of the installer left programs running:",
       Settings().Multiline().Alignment(Align::Left).Text({0, 0, 0}), "", {}},
      {"text area", "ProcessList", "", 0, 20, 50, 480, 58, "", Settings().ReadOnly().NoFocus(), "", {}},
      {"label", "RiskLabel", "", 0, 20, 116, 480, 62,
       "They may be yours now, as a document that program opened for you: ending them may lose work not saved in "
       "them. Save it and close them yourself, then choose Try Again; or choose End Them, which asks each to end "
       "and gives it time to save. Quit installs nothing and leaves them running.",
       Settings().Multiline().Alignment(Align::Left).Text({0, 0, 0}), "", {}},
      // Quit is the default and the cancel button: Return and Escape end
      // nothing. Tab goes from it to End Them.
      {"push button", "TryAgainBtn", "", 0, 20, 186, 90, 20, "Try Again", Settings().Tab(1), "",
       {On(Event::Action, &W::TryAgainBtn_Action)}},
      {"push button", "QuitBtn", "", 0, 328, 186, 80, 20, "Quit", Settings().Default().Cancel().Tab(2), "",
       {On(Event::Action, &W::QuitBtn_Action)}},
      {"push button", "EndBtn", "", 0, 420, 186, 80, 20, "End Them", Settings().Tab(0), "",
       {On(Event::Action, &W::EndBtn_Action)}},
  };
}

// The registration and the constructor use the same two functions, so both describe the same
// window.
const FormRegistration<LeftoversQuestion> kLeftoversQuestionForm("setwell-leftovers", LeftoversRecord,
                                                                 LeftoversRows);

// The height the text needs at the control's width.
int NeededHeight(QTextEdit& text, const QRect& bounds) {
  // The text is laid out inside the frame, so both sides of the frame come off the width here and
  // go back onto the height below.
  const int frame = 2 * text.frameWidth();
  // The width has to be set before the size is read, because the height depends on where the lines
  // wrap.
  text.document()->setTextWidth(bounds.width() - frame);
  return static_cast<int>(text.document()->size().height()) + frame;
}

// The space the desktop's frame and title take around a window, which the
// box leaves on the screen.
constexpr int kFrameRoom = 80;
// The list shows at least this many pixels (three lines or so) however
// small the screen.
constexpr int kLeastListHeight = 58;

}  // namespace

LeftoversQuestion::LeftoversQuestion() : FormWindow(LeftoversRecord()) { BuildForm(LeftoversRows()); }

QLabel* LeftoversQuestion::AskLabel() const { return Control<QLabel>("AskLabel"); }
QTextEdit* LeftoversQuestion::ProcessList() const { return Control<QTextEdit>("ProcessList"); }
QLabel* LeftoversQuestion::RiskLabel() const { return Control<QLabel>("RiskLabel"); }
QPushButton* LeftoversQuestion::TryAgainBtn() const { return Control<QPushButton>("TryAgainBtn"); }
QPushButton* LeftoversQuestion::QuitBtn() const { return Control<QPushButton>("QuitBtn"); }
QPushButton* LeftoversQuestion::EndBtn() const { return Control<QPushButton>("EndBtn"); }

std::string LeftoversQuestion::Listed(const std::vector<LeftoverProcesses::Process>& running,
                                      const std::map<pid_t, std::vector<std::string>>& titles) {
  std::string listed;
  for (const LeftoverProcesses::Process& process : running) {
    // The break goes before each line but the first, so the list does not end in an empty line.
    listed += (listed.empty() ? "" : "\n") + std::to_string(process.pid) + "  " +
              ProcessNames::CommandLine(process.arguments, process.name);
    const auto windows = titles.find(process.pid);
    // A process without an entry in the map keeps its pid and command line and gets no window
    // part.
    if (windows == titles.end()) continue;
    for (std::size_t i = 0; i < windows->second.size() && i < kMostTitles; ++i)
      listed += "  \u2014 its window \"" + ProcessNames::OneLine(windows->second[i], kMostTitleCharacters) + "\"";
    if (windows->second.size() > kMostTitles)
      listed += " and " + std::to_string(windows->second.size() - kMostTitles) + " more windows";
  }
  return listed;
}

void LeftoversQuestion::Dress(const std::string& program, const std::vector<LeftoverProcesses::Process>& running,
                              const std::map<pid_t, std::vector<std::string>>& titles) {
  AskLabel()->setText(ToQString("An earlier run of the installer started \"" + program +
                                "\" before its install, and what that program started still runs:"));
  ProcessList()->setPlainText(ToQString(Listed(running, titles)));
  const QRect ask = Bounds(AskLabel());
  // A long program name can wrap to more lines than the label has room for. This growth comes
  // before the room for the list is worked out, so that AreaSize is read after it.
  if (const int more = AskLabel()->heightForWidth(ask.width()) - ask.height(); more > 0) GrowDown(AskLabel(), more);
  // The list grows until it shows whole, as far as the screen has room;
  // beyond that it scrolls.
  const int room = UI().ScreenAvailableRect().height() - kFrameRoom - AreaSize().height();
  const QRect list = Bounds(ProcessList());
  const int wanted = NeededHeight(*ProcessList(), list) - list.height();
  // With a list 58 high that needs 300, wanted is 242. A screen 800 high and a box 214 high leave
  // a room of 506, so the list grows by 242; a screen 400 high leaves 106, so it grows by 106 and
  // scrolls. Where the room is negative, the second term, 58 - 58 = 0, takes its place and the
  // list keeps its height.
  const int more = std::min(wanted, std::max(room, kLeastListHeight - list.height()));
  if (more > 0) GrowDown(ProcessList(), more);
}

void LeftoversQuestion::TryAgainBtn_Action() {
  fBtnName = "TryAgainBtn";
  hide();
}

void LeftoversQuestion::QuitBtn_Action() {
  fBtnName = "QuitBtn";
  hide();
}

void LeftoversQuestion::EndBtn_Action() {
  fBtnName = "EndBtn";
  hide();
}

// The window's close (its close button, Alt+F4) is Quit.
void LeftoversQuestion::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps Qt from closing the window itself; it is hidden as by a click on
  // Quit, and the answer is stored the same way.
  event->ignore();
  QuitBtn_Action();
}

// Compares the name stored by the button handlers. Any other value, also one from a box hidden
// without a click, counts as Quit, so processes are ended only after an explicit choice.
ProgramOfTheRun::Answer LeftoversQuestion::Answered() const {
  if (fBtnName == "EndBtn") return ProgramOfTheRun::Answer::kEndThem;
  if (fBtnName == "TryAgainBtn") return ProgramOfTheRun::Answer::kTryAgain;
  return ProgramOfTheRun::Answer::kQuit;
}

ProgramOfTheRun::Person LeftoversQuestion::ThePerson(std::chrono::milliseconds patience) {
  ProgramOfTheRun::Person person;
  person.ask = [](const std::string& program, const std::vector<LeftoverProcesses::Process>& running) {
    // A new box for each question, so an earlier answer cannot carry over, and the window titles
    // are read afresh after a Try Again.
    LeftoversQuestion question;
    question.Dress(program, running, WindowTitles::ByProcess());
    UI().RunModal(question);
    return question.Answered();
  };
  // The ending's window, from the first word of what still runs to the
  // word that nothing does.
  auto shown = std::make_shared<std::unique_ptr<LeftoversEnding>>();
  // The lambda holds a shared pointer to the window's owner because a captured unique_ptr would
  // make it impossible to copy; copies of the callback share the one window.
  person.whileEnding = [shown](const std::vector<LeftoverProcesses::Process>& running,
                               std::chrono::milliseconds left) {
    // An empty list destroys the window and with it a stored click, so a later ending starts with
    // a new window. The caller has to make this last call for the window to go.
    if (running.empty()) {
      shown->reset();
      return false;
    }
    // Made only at the first call that has something to show, so no window appears when nothing is
    // left running.
    if (!*shown) *shown = std::make_unique<LeftoversEnding>();
    return (*shown)->Show(running, left);
  };
  person.patience = patience;
  return person;
}
