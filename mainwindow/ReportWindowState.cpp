#include "mainwindow/ReportWindowState.h"

#include <QRadioButton>
#include <QScrollBar>
#include <QSize>

#include "grid/VyGrid.h"
#include "mainwindow/TolvWindow.h"
#include "platform/FormListBox.h"
#include "platform/RadioButtons.h"

namespace {

// The model reads the Detail group; the modeler group mirrors it.
QRadioButton* ChosenSequence(const TolvWindow& window) {
  for (QRadioButton* radio : {window.DetailLinearRadio(), window.DetailRandomRadio(), window.DetailInverseRadio()})
    if (radio->isChecked()) return radio;
  return nullptr;
}

std::vector<std::pair<QScrollBar*, int>> TableScrolling(const QWidget& window) {
  std::vector<std::pair<QScrollBar*, int>> scrolling;
  for (QScrollBar* bar : ReportWindowState::TableScrollBars(window)) scrolling.emplace_back(bar, bar->value());
  return scrolling;
}

}  // namespace

ReportWindowState::ReportWindowState(TolvWindow& window)
    : fWindow(window),
      fStand(window),
      fSequence(ChosenSequence(window)),
      fRowHeight(window.ReturnListbox()->DefaultRowHeight()),
      fTableScrolling(TableScrolling(window)) {}

void ReportWindowState::Restore() {
  fWindow.HoldAreaSize(QSize());  // the pages follow the window again
  fStand.GiveBack();
  fWindow.ReturnListbox()->SetDefaultRowHeight(fRowHeight);
  // Selecting it raises its handler, which mirrors the other group and runs
  // the model once; one already selected raises nothing.
  if (fSequence) RadioButtons::SetValue(*fSequence, true);
  // Each bar's handler scrolls its grid.
  for (const auto& [bar, value] : fTableScrolling) bar->setValue(value);
}

std::vector<QScrollBar*> ReportWindowState::TableScrollBars(const QWidget& window) {
  std::vector<QScrollBar*> bars;
  for (const VyGrid* grid : window.findChildren<VyGrid*>())
    for (QScrollBar* bar : {grid->XScroller(), grid->YScroller()})
      if (bar) bars.push_back(bar);
  return bars;
}
