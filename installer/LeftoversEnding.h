#pragma once
#include <chrono>
#include <vector>

#include "platform/FormWindow.h"
#include "platform/LeftoverProcesses.h"

class QLabel;
class QPushButton;
class QTextEdit;

// The window Setwell shows while what the person agreed to end of an
// earlier run's program ends: each was asked to end, and may be saving the
// person's work. It shows which still run and when what still runs will be
// ended at once; "End Them Now" ends it at once without waiting longer.
// Nothing else ends it: it goes once nothing of them runs.
class LeftoversEnding : public FormWindow {
  Q_OBJECT
public:
  LeftoversEnding();

  QLabel* WaitLabel() const;
  QTextEdit* ProcessList() const;
  QLabel* TimeLabel() const;
  QPushButton* EndNowBtn() const;

  void EndNowBtn_Action();

  // Shows what still runs and the time left before it is ended at once,
  // shown first at the first call, and lets the person act for a moment;
  // true once they chose to end it at once.
  bool Show(const std::vector<LeftoverProcesses::Process>& running, std::chrono::milliseconds left);

private:
  bool fEndNow = false;
};
