#pragma once
#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "installer/ProgramOfTheRun.h"
#include "platform/FormWindow.h"
#include "platform/LeftoverProcesses.h"

class QCloseEvent;
class QLabel;
class QPushButton;
class QTextEdit;

// The question before what an earlier run's program left running is ended
// ("Programs Left Running"): the person decides about what may be their
// own by now knowing what they decide. Each process is named whole (its
// command line, and the title of each window it shows), every one of them:
// the box grows with its list, and the list scrolls where the box would
// pass the screen. It says that ending them may lose work not saved in
// them. Quit, the default and the cancel button, and the window's close
// (its close button, Alt+F4), installs nothing and leaves them; Try Again
// looks again once the person has closed them; End Them ends them, each
// given its time to save (LeftoversEnding shows that).
class LeftoversQuestion : public FormWindow {
  Q_OBJECT
public:
  LeftoversQuestion();

  // Names the program, and lists the processes with the titles of their
  // windows (by process).
  void Dress(const std::string& program, const std::vector<LeftoverProcesses::Process>& running,
             const std::map<pid_t, std::vector<std::string>>& titles);

  QLabel* AskLabel() const;
  QTextEdit* ProcessList() const;
  QLabel* RiskLabel() const;
  QPushButton* TryAgainBtn() const;
  QPushButton* QuitBtn() const;
  QPushButton* EndBtn() const;

  void TryAgainBtn_Action();
  void QuitBtn_Action();
  void EndBtn_Action();

  // What the person answered: Quit unless they chose otherwise.
  ProgramOfTheRun::Answer Answered() const;

  // The processes as the list shows them: a line each, its pid, its
  // command line and the titles of its windows.
  static std::string Listed(const std::vector<LeftoverProcesses::Process>& running,
                            const std::map<pid_t, std::vector<std::string>>& titles);

  // The person's part where an earlier run's program left something
  // running: this question (the windows' titles asked of the display), the
  // ending shown while it goes (LeftoversEnding), and the time each process
  // is given to end once asked.
  static ProgramOfTheRun::Person ThePerson(std::chrono::milliseconds patience);

protected:
  void closeEvent(QCloseEvent* event) override;
};
