/*
 * Shows the wait for a running program and notes what the person does, without ending anything
 * itself. The constructor and the form registration build the window from the same two functions,
 * its record and its rows. Quit and closing the window set the same flag, which is read through
 * Quitted. Activation changes keep the tick that ActiveFor measures from and take the hint down
 * again.
 */
#include "installer/ProgramWaitWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "installer/InstallerClock.h"
#include "platform/FormRegistry.h"
#include "platform/QtText.h"

namespace {

WindowRecord ProgramWaitRecord() {
  WindowRecord r;
  r.width = 380;
  r.height = 98;
  r.frame = Frame::Document;
  r.title = "Install";
  r.closeBox = true;
  r.resizable = false;
  return r;
}

std::vector<ControlRow> ProgramWaitRows() {
  using W = ProgramWaitWindow;
  // The accessors below look the controls up by these names, so both must change together.
  return {
      {"label", "WaitLabel", "", 0, 20, 12, 340, 32, "Waiting for the program to finish.",
       Settings().Multiline().Alignment(Align::Left).Text({0, 0, 0}), "", {}},
      {"label", "HintLabel", "", 0, 20, 44, 340, 16, "Click this window once it has finished.",
       Settings().Hidden().Alignment(Align::Left).Text({0, 0, 0}), "", {}},
      {"push button", "QuitBtn", "", 0, 280, 66, 80, 20, "Quit", Settings().Cancel().Tab(0), "",
       {On(Event::Action, &W::QuitBtn_Action)}},
  };
}

const FormRegistration<ProgramWaitWindow> kProgramWaitWindowForm("setwell-wait", ProgramWaitRecord,
                                                                 ProgramWaitRows);

}  // namespace

ProgramWaitWindow::ProgramWaitWindow() : FormWindow(ProgramWaitRecord()) { BuildForm(ProgramWaitRows()); }

void ProgramWaitWindow::Dress(const std::string& title, const std::string& program) {
  setWindowTitle(ToQString(title));
  WaitLabel()->setText(ToQString("Waiting for \"" + program + "\" to finish."));
}

QLabel* ProgramWaitWindow::WaitLabel() const { return Control<QLabel>("WaitLabel"); }
QLabel* ProgramWaitWindow::HintLabel() const { return Control<QLabel>("HintLabel"); }
QPushButton* ProgramWaitWindow::QuitBtn() const { return Control<QPushButton>("QuitBtn"); }

void ProgramWaitWindow::QuitBtn_Action() { fQuitted = true; }

bool ProgramWaitWindow::ActiveFor(std::int64_t ticks) const {
  // While the window is inactive the -1 fails the first test. With fActiveSince at 100 and ticks
  // at 30, the result turns true at tick 130.
  return fActiveSince >= 0 && isActiveWindow() && TheInstallerClock().Ticks() - fActiveSince >= ticks;
}

void ProgramWaitWindow::AskForActivation(bool asked) {
  HintLabel()->setVisible(asked);
  // Held until the window is active: Qt then clears it.
  if (asked) QApplication::alert(this);
}

void ProgramWaitWindow::changeEvent(QEvent* event) {
  FormWindow::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  // Each activation starts the count anew: time spent active before a switch to another window
  // does not add up.
  fActiveSince = isActiveWindow() ? TheInstallerClock().Ticks() : -1;
  if (isActiveWindow()) AskForActivation(false);
}

// Closing the window is leaving the wait; the installer hides it itself.
void ProgramWaitWindow::closeEvent(QCloseEvent* event) {
  fQuitted = true;
  // Ignoring the event makes Qt keep the window open.
  event->ignore();
}
