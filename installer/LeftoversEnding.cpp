/*
 * Refreshes a small window each time its caller reports what still runs, and tells the caller
 * whether its button was clicked. Show does not wait: it updates the list and the seconds, handles
 * the pending events once and returns, so the window only stays responsive while it is called
 * again and again. The button merely sets fEndNow, which Show returns; ending the processes is
 * left to the caller.
 */
#include "installer/LeftoversEnding.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include <string>

#include "installer/LeftoversQuestion.h"
#include "platform/FormRegistry.h"
#include "platform/ModalOpener.h"
#include "platform/QtText.h"
#include "platform/WindowActivation.h"

namespace {

WindowRecord EndingRecord() {
  WindowRecord r;
  r.width = 520;
  r.height = 148;
  r.frame = Frame::MovableModal;
  r.title = "Ending Programs Left Running";
  r.closeBox = false;
  r.resizable = false;
  return r;
}

std::vector<ControlRow> EndingRows() {
  using W = LeftoversEnding;
  return {
      {"label", "WaitLabel", "", 0, 20, 14, 480, 16, "Asked to end, these still run; each may be saving your work:",
       Settings().Alignment(Align::Left).Text({0, 0, 0}), "", {}},
      {"text area", "ProcessList", "", 0, 20, 34, 480, 58, "", Settings().ReadOnly().NoFocus(), "", {}},
      {"label", "TimeLabel", "", 0, 20, 100, 356, 36, "", Settings().Multiline().Alignment(Align::Left).Text({0, 0, 0}),
       "", {}},
      {"push button", "EndNowBtn", "", 0, 390, 108, 110, 20, "End Them Now", Settings().Tab(0), "",
       {On(Event::Action, &W::EndNowBtn_Action)}},
  };
}

const FormRegistration<LeftoversEnding> kLeftoversEndingForm("setwell-leftovers-ending", EndingRecord, EndingRows);

}  // namespace

LeftoversEnding::LeftoversEnding() : FormWindow(EndingRecord()) { BuildForm(EndingRows()); }

QLabel* LeftoversEnding::WaitLabel() const { return Control<QLabel>("WaitLabel"); }
QTextEdit* LeftoversEnding::ProcessList() const { return Control<QTextEdit>("ProcessList"); }
QLabel* LeftoversEnding::TimeLabel() const { return Control<QLabel>("TimeLabel"); }
QPushButton* LeftoversEnding::EndNowBtn() const { return Control<QPushButton>("EndNowBtn"); }

// Nothing clears the flag, so after one click each later Show of this window returns true as well.
void LeftoversEnding::EndNowBtn_Action() { fEndNow = true; }

bool LeftoversEnding::Show(const std::vector<LeftoverProcesses::Process>& running, std::chrono::milliseconds left) {
  // With no titles passed, each line holds only the pid and the command line.
  const QString listed = ToQString(LeftoversQuestion::Listed(running, {}));
  // setPlainText replaces the whole document and would throw a scrolled list back to its start, so
  // an unchanged list is left alone.
  if (ProcessList()->toPlainText() != listed) ProcessList()->setPlainText(listed);
  // Rounds up to whole seconds: 1 ms shows 1 and 1001 ms shows 2, so 0 appears only when no time
  // is left.
  const long long seconds = (left.count() + 999) / 1000;
  TimeLabel()->setText(ToQString("In " + std::to_string(seconds) +
                                 " s what still runs of them is ended at once, with no more time to save. End Them "
                                 "Now does that now."));
  if (!isVisible()) {
    // With no window named as its opener, X11's Qt would name one that
    // nobody sees, which GNOME's compositor logs as invalid.
    ModalOpener::KeepWithOpener(*this);
    show();
    raise();
    WindowActivation::Activate(*this);
  }
  // The person's click too: this is what the person acts in while it waits.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  return fEndNow;
}
