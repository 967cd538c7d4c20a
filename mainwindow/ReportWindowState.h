#pragma once
#include <utility>
#include <vector>

#include "platform/WindowStand.h"

class QRadioButton;
class QScrollBar;
class QWidget;
class TolvWindow;

// What printing the report changes for its pages, taken before and put back
// after, whether the report printed, was cancelled or failed: the pages laid
// out at the report's own size, the window as the person left it (WindowStand),
// the return sequence chosen on the modeler and Detail pages, the Return
// Strings list's row height, and where the advisor had scrolled each table
// (the sheets show every table from its start).
class ReportWindowState {
public:
  explicit ReportWindowState(TolvWindow& window);
  ReportWindowState(const ReportWindowState&) = delete;
  ReportWindowState& operator=(const ReportWindowState&) = delete;

  // The window's size comes back first, so that the model run a changed
  // sequence brings draws the charts at the window's own size; the tables'
  // scroll positions last, since a model run puts them back to the start.
  void Restore();

  // The scroll bars of the window's grids (a table scrolls only through them).
  static std::vector<QScrollBar*> TableScrollBars(const QWidget& window);

private:
  TolvWindow& fWindow;
  WindowStand fStand;
  QRadioButton* fSequence;
  int fRowHeight;
  std::vector<std::pair<QScrollBar*, int>> fTableScrolling;
};
