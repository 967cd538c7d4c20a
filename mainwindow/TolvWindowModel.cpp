// A model run shown on the window: the two grids, the year labels, the
// withdrawal read-out and the charts.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "retirementcharts/GlobalChart.h"
#include "foundation/Colors.h"
#include "foundation/ViewConst.h"
#include "mainwindow/ModelTableGrid.h"
#include "mainwindow/TolvWindow.h"
#include "platform/QtText.h"

// Runs and shows one model pass. Sliders and window resizes pass false, so the returns already
// drawn stay and only the years are computed again; start-up passes true to draw new ones.
void TolvWindow::InitYearsToModel(bool resetReturns) {
  if (ViewConst::gIsQuitting) return;
  if (resetReturns) {
    // RandomizeReturns writes cells into the list, so the rows have to be rebuilt for the current
    // duration first.
    InitReturnListBox();
    RandomizeReturns();
  }
  fDetailSequence = DetailSequence();
  ComputeYears();
  ++fModelRunCount;
  ShowPurchaseSliderMaximum();
  ModelTableGrid::Show(*LinearIncomeGrid(), fIncomeTable,
                       {.columnScrollBar = nullptr,
                        .rowScrollBar = LinearIncomeScrollBarY(),
                        .columnWidth = 90,
                        .columnWidths = ModelTableGrid::WidthsOf(IncomeColumn::kColumns),
                        .rowHeight = 18,
                        .headerRowHeight = 55,
                        .headerTextSize = 10});
  ModelTableGrid::Show(*DetailGrid(), fDetailTable,
                       {.columnScrollBar = LinearDetailScrollBarX(),
                        .rowScrollBar = LinearDetailScrollBarY(),
                        .columnWidth = 75,
                        .columnWidths = ModelTableGrid::WidthsOf(DetailColumn::kColumns),
                        .rowHeight = 18,
                        .headerRowHeight = 40,
                        .headerTextSize = 8});
  ShowYearLabels();
  // This has to follow the filling of the detail grid, because the headline percentage is averaged
  // from that grid's cell texts.
  UpdateStaticLabels();
  UpdateWithdrawalPercent();
  DetailGrid()->Draw();
  LinearIncomeGrid()->Draw();
  GlobalChart::InitChart();
}

// The radios are read afresh for every run; they do not change during one.
TReturnSequence TolvWindow::DetailSequence() const {
  if (DetailLinearRadio()->isChecked()) return TReturnSequence::kLinear;
  if (DetailRandomRadio()->isChecked()) return TReturnSequence::kRandom;
  // Inverse is the fallback: it applies whenever neither of the other two radios is checked.
  return TReturnSequence::kInverse;
}

void TolvWindow::ShowYearLabels() {
  // The labels pair with fYearLabelTexts by index, so their order matters, and the text array may
  // not grow beyond these four without a label to match.
  QLabel* const labels[] = {Year25Label(), Year30Label(), Year35Label(), Year40Label()};
  for (std::size_t label = 0; label < fYearLabelTexts.size(); ++label) {
    labels[label]->setText(ToQString(fYearLabelTexts[label]));
  }
}

void TolvWindow::UpdateWithdrawalPercent() {
  fWithdrawalPercentAgeText = TolvModelerWithdrawalPercentYearEdit()->text().toStdString();
  // The qualified call runs the base model's routine; unqualified, this method would call itself.
  // The age text must be stored before it, and the texts and colour below are read after it.
  TolvModel::UpdateWithdrawalPercent();
  TolvModelerWithdrawalRateLabel()->setText(ToQString(fWithdrawalRateText));
  WithdrawalPercentRectangle()->SetFillColor(ViewConst::GetColor(fWithdrawalRateColour));
  // With fewer than 15 years the label keeps the summary labels' fallback.
  if (fWithdrawalPercent15YearText) WithdrawalPercent15YearLabel()->setText(ToQString(*fWithdrawalPercent15YearText));
}
