// Drawing the Detail table at 40 years (a header row and 40 rows, a header
// column and 16 value columns) into a 1,146 x 500 canvas: the grid rebuilds
// its shapes and paints them, against a QTableView holding the same texts
// rendered into an image of the same size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <cstdlib>
#include <string>

#include "RatioReporter.h"
#include "grid/GridControls.h"
#include "grid/TGrid.h"
#include "platform/Fonts.h"

namespace {

// At 67 by 20 pixels a cell, 17 columns take 1,139 of the 1,146 pixels across, while 41 rows take
// 820 and run past the 500 down.
constexpr int kWidth = 1146;
constexpr int kHeight = 500;
constexpr int kColumns = 16;
constexpr int kRows = 40;
constexpr int kColumnWidth = 67;
constexpr int kRowHeight = 20;
constexpr int kTextSize = 12;

// Fixed answers for the grid: the origin stays at 0, 0, and scrolling, invalidating and resizing
// do nothing, so painting happens only where the benchmark calls refreshCanvas.
class ImageCanvas : public GridCanvas {
public:
  std::int64_t Width() const override { return kWidth; }
  std::int64_t Height() const override { return kHeight; }
  void Scroll(std::int64_t, std::int64_t) override {}
  void Invalidate(bool) override {}
  std::int64_t Left() const override { return 0; }
  std::int64_t Top() const override { return 0; }
  void SetSize(std::int64_t, std::int64_t) override {}
};

std::string HeaderText(int column) { return "Column " + std::to_string(column); }

// A whole-dollar text with "," separators, as the Detail table shows them.
std::string MoneyText(int column, int row) {
  // Gives 1,000 to 900,999, so four to six digits and one comma. Column 1, row 1: 1000 + 112648 =
  // 113648, shown as "113,648".
  const std::string digits = std::to_string(1000 + (column * 7919 + row * 104729) % 900000);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits remains; i > 0 keeps a six-digit text from
    // starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

// Index 0 is the header row or column, so the values start at 1, 1; the corner cell 0, 0 is left
// unset.
void FillGrid(TGrid& grid, ImageCanvas& canvas) {
  grid.IGrid(nullptr, nullptr, &canvas, kColumns, kRows, true, kColumnWidth, kRowHeight, nullptr, nullptr,
             nullptr);
  grid.fFixedHeaderRow = true;
  grid.fFixedHeaderColumn = true;
  for (int column = 1; column <= kColumns; ++column) grid.fCellValue.Set(column, 0, HeaderText(column));
  for (int row = 1; row <= kRows; ++row) {
    grid.fCellValue.Set(0, row, std::to_string(row));
    for (int column = 1; column <= kColumns; ++column)
      grid.fCellValue.Set(column, row, MoneyText(column, row));
  }
}

void BM_GridDrawAndPaint(benchmark::State& state) {
  // Declared before the grid, which is handed its address, so that it is destroyed after the grid.
  ImageCanvas canvas;
  TGrid grid;
  FillGrid(grid, canvas);
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    // Draw comes first in each pass, as refreshCanvas paints the shapes it builds.
    grid.Draw(false);
    QPainter g(&image);
    grid.refreshCanvas(g, 0, 0, kWidth, kHeight);
  }
  // Read once after the loop: the shapes left by the last Draw, not a sum over the passes.
  state.counters["shapes"] = static_cast<double>(grid.fObjects->size());
}

// The yardstick: the same table in Qt's own table view.
void BM_QTableViewRender(benchmark::State& state) {
  // Qt keeps headers apart from the cells, so the grid's column 1 and row 1 become section 0 here.
  // The model owns the items it is given.
  QStandardItemModel model(kRows, kColumns);
  for (int column = 1; column <= kColumns; ++column)
    model.setHorizontalHeaderItem(column - 1, new QStandardItem(QString::fromStdString(HeaderText(column))));
  for (int row = 1; row <= kRows; ++row) {
    model.setVerticalHeaderItem(row - 1, new QStandardItem(QString::number(row)));
    for (int column = 1; column <= kColumns; ++column) {
      auto* item = new QStandardItem(QString::fromStdString(MoneyText(column, row)));
      item->setTextAlignment(Qt::AlignCenter);
      model.setItem(row - 1, column - 1, item);
    }
  }
  QTableView view;
  view.setFont(Fonts::Make("Monaco", kTextSize));
  view.setModel(&model);
  view.horizontalHeader()->setDefaultSectionSize(kColumnWidth);
  view.verticalHeader()->setDefaultSectionSize(kRowHeight);
  // Makes the row header as wide as a value column, like the grid's header column.
  view.verticalHeader()->setFixedWidth(kColumnWidth);
  view.resize(kWidth, kHeight);
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter g(&image);
    view.render(&g);
  }
}

}  // namespace

BENCHMARK(BM_GridDrawAndPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTableViewRender)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Must precede QApplication, which picks its platform then; the 0 lets a value already in the
  // environment win.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  // The names must match the registered functions: for an unknown one Value returns 0 and the
  // ratio line is left out.
  return RunWithRatios(argc, argv, {{"BM_GridDrawAndPaint", "BM_QTableViewRender"}});
}
