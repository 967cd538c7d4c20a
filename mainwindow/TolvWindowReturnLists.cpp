#include "mainwindow/TolvWindow.h"

#include "app/CaseFile.h"
#include "app/GlobalModule.h"
#include "foundation/NumberText.h"
#include "foundation/ViewConst.h"
#include "model/ReturnSequences.h"
#include "platform/Graphics.h"
#include "platform/QtText.h"
#include "platform/Random.h"

namespace {

// The rows of the IRR list: years 1 to 10.
constexpr int kIrrRows = 10;

// A return that lies within a point of the average.
const QColor kNearAverage(136, 255, 136);

std::int64_t ReturnListYears() { return ReturnSequences::SequenceYears(GlobalModule::fDuration); }

}  // namespace

void TolvWindow::InitReturnListBox() {
  FormListBox* list = ReturnListbox();
  list->DeleteAllRows();
  for (std::int64_t year = 1; year <= ReturnListYears(); ++year) list->AddRow(GlobalsVy::Int2Str(year));
}

// Columns 1 and 2 of the return list: the random returns top down and the
// same texts bottom up.
void TolvWindow::FillReturnColumns(std::int64_t years) {
  FormListBox* list = ReturnListbox();
  for (std::int64_t year = 1; year <= years; ++year) {
    const std::string text = ReturnSequences::ReturnText(fReturnValues[std::size_t(year)]);
    list->SetCell(int(year - 1), 1, text);
    list->SetCell(int(years - year), 2, text);
  }
}

void TolvWindow::FillAverageColumn(std::int64_t years) {
  const std::string text = ReturnSequences::AverageText(fAverageReturn);
  for (std::int64_t row = 0; row < years; ++row) ReturnListbox()->SetCell(int(row), 3, text);
}

void TolvWindow::RandomizeReturns() {
  const std::int64_t years = ReturnListYears();
  ReturnSequences::DrawReturns(*this, years, GlobalModule::fLowRange, GlobalModule::fHighRange,
                               *ViewConst::gRandom);
  FillReturnColumns(years);
  if (years > 9) {
    FillAverageColumn(years);
    IRRListboxUpdate();
  }
  if (!GlobalModule::fClientDataPath.empty()) GlobalModule::ClientDataWrite();
}

void TolvWindow::RandomListBoxInit() {
  const std::int64_t years = ReturnListYears();
  if (years <= 0) return;
  FillReturnColumns(years);
  FillAverageColumn(years);
  IRRListboxUpdate();
}

// Returns within a point of the average are marked in both return columns;
// the list still draws its own selection over them.
bool TolvWindow::ReturnListbox_CellBackgroundPaint(Graphics& g, int row, int column) {
  if (ReturnSequences::PaintsReturnCell(*this, ReturnListYears(), row, column)) {
    g.SetForeColor(kNearAverage);
    g.FillRect(0, 0, g.Width(), g.Height());
  }
  return false;
}

void TolvWindow::IRRRandomRadio_Action() { IRRListboxUpdate(); }

void TolvWindow::IRRInverseRadio_Action() { IRRListboxUpdate(); }

void TolvWindow::IRRListboxUpdate() {
  const std::int64_t years = ReturnListYears();
  if (years <= 0) return;
  FormListBox* list = IRRListbox();
  for (int row = 0; row < kIrrRows; ++row) {
    const bool inverse = !IRRRandomRadio()->isChecked();
    const ReturnSequences::TIrrRow irr = ReturnSequences::IrrRow(*this, years, row + 1, inverse);
    list->SetCell(row, 1, irr.returnText);
    list->SetCell(row, 2, irr.irrText);
  }
  ForYearsLabel()->setText(ToQString(GlobalsVy::Int2Str(years) + " Years"));
  AverageReturnLabel()->setText(ToQString(ReturnSequences::AverageText(fAverageReturn)));
}
