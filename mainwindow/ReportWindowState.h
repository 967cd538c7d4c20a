#pragma once
#include <QPoint>
#include <QSize>

class QRadioButton;
class TolvWindow;

// What printing the report changes for its pages, taken before and put back
// after, whether the report printed, was cancelled or failed: the window's
// size and place (a window manager may move a window grown past the screen),
// the return sequence chosen on the modeler and Detail pages, and the Return
// Strings list's row height.
class ReportWindowState {
public:
  explicit ReportWindowState(TolvWindow& window);
  ReportWindowState(const ReportWindowState&) = delete;
  ReportWindowState& operator=(const ReportWindowState&) = delete;

  // The size and place come back first, so that the model run a changed
  // sequence brings draws the charts at the window's own size.
  void Restore();

private:
  TolvWindow& fWindow;
  QSize fSize;
  QPoint fPlace;
  QRadioButton* fSequence;
  int fRowHeight;
};
