// Repainting a view that holds 10,000 shapes (a 50 x 50 table of cells, each
// a framed background, two grid lines and a number) into a 1,000 x 700
// canvas, against the same page and shapes drawn directly with QPainter;
// and the cell backgrounds alone against plain fills.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <string>

#include "RatioReporter.h"
#include "platform/Fonts.h"
#include "view/TView.h"

namespace {

constexpr int kCanvasWidth = 1000;
constexpr int kCanvasHeight = 700;
constexpr int kColumns = 50;
constexpr int kRows = 50;
// The divisions leave no remainder: 1000 / 50 = 20 and 700 / 50 = 14, so the table of cells covers
// the canvas exactly. Sizes that don't divide evenly would leave an undrawn strip at the right or
// bottom.
constexpr int kCellWidth = kCanvasWidth / kColumns;
constexpr int kCellHeight = kCanvasHeight / kRows;
constexpr int kTextSize = 9;

// The parity of column + row gives a checkerboard, so cells sharing an edge differ in colour.
QColor CellColour(int column, int row) { return (column + row) % 2 ? QColor(230, 230, 255) : QColor(255, 255, 230); }

// Makes four drawing calls per cell, 50 x 50 x 4 = 10,000 in all. The colours are fields of the
// view, so they are set before the call they are meant for.
void FillView(TView& view) {
  view.IView(nullptr, nullptr, nullptr, kCanvasWidth, kCanvasHeight);
  view.fTextFont = "Monaco";
  view.fTextSize = kTextSize;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const int left = column * kCellWidth;
      const int top = row * kCellHeight;
      view.fFillColor = CellColour(column, row);
      view.fPenColor = view.fFillColor;
      // The order here is top, left, bottom, right, with the last pixel row and column included:
      // row 0, column 1 gives 0, 20, 13, 39. The pen equals the fill, so the frame doesn't stand
      // out.
      view.FrameRect(top, left, top + kCellHeight - 1, left + kCellWidth - 1);
      view.fPenColor = QColor(128, 128, 128);
      // Line takes x before y, unlike FrameRect. This one runs down the cell's last pixel column,
      // x = 19 in column 0, and the next along its last pixel row.
      view.Line(left + kCellWidth - 1, top, left + kCellWidth - 1, top + kCellHeight - 1);
      view.Line(left, top + kCellHeight - 1, left + kCellWidth - 1, top + kCellHeight - 1);
      view.fPenColor = QColor(0, 0, 0);
      // The remainder keeps the text to two digits at most: row 2, column 3 is cell 103 and shows
      // 3.
      view.TextOut(left + 2, top + 1, std::to_string((row * kColumns + column) % 100));
    }
  }
}

// The view is filled once before the loop, so the time covers repainting and not the building of
// shapes.
void BM_ViewRepaint(benchmark::State& state) {
  TView view;
  FillView(view);
  QImage canvas(kCanvasWidth, kCanvasHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter g(&canvas);
    view.refreshCanvas(g, 0, 0, kCanvasWidth, kCanvasHeight);
  }
  state.counters["shapes"] = static_cast<double>(view.fObjects->size());
}

// The yardstick: the same page copy and shapes with the cheapest plain QPainter calls.
void BM_QPainterYardstick(benchmark::State& state) {
  QImage page(kCanvasWidth, kCanvasHeight, QImage::Format_ARGB32);
  page.fill(Qt::white);
  std::vector<QString> texts;
  // The strings are made outside the timed loop, row by row, which is the order the index row *
  // kColumns + column relies on below.
  for (int i = 0; i < kRows * kColumns; ++i) texts.push_back(QString::number(i % 100));
  const QFont font = Fonts::Make("Monaco", kTextSize);
  QImage canvas(kCanvasWidth, kCanvasHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter g(&canvas);
    g.drawImage(QPoint(0, 0), page);
    // Each pass has a new painter, so the hint and the font must be set again every time.
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setFont(font);
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        const double left = column * kCellWidth;
        const double top = row * kCellHeight;
        g.fillRect(QRectF(left, top, kCellWidth, kCellHeight), CellColour(column, row));
        g.setPen(QColor(128, 128, 128));
        // Half a pixel back from the cell's edge is the centre of its last pixel: 0 + 20 - 0.5 =
        // 19.5. An antialiased line one unit wide then covers pixel column 19 alone instead of
        // blurring over two.
        const double right = left + kCellWidth - 0.5;
        const double bottom = top + kCellHeight - 0.5;
        g.drawLine(QPointF(right, top + 0.5), QPointF(right, bottom));
        g.drawLine(QPointF(left + 0.5, bottom), QPointF(right, bottom));
        g.setPen(QColor(0, 0, 0));
        // The point given to drawText is on the baseline, hence the added (9 + 6) / 2 = 7 in whole
        // numbers: the first row's text stands on y = 8.
        g.drawText(QPointF(left + 2, top + 1 + (kTextSize + 6) / 2), texts[static_cast<std::size_t>(row * kColumns + column)]);
      }
    }
  }
}

// The cell backgrounds alone (20 x 14 pixels, even spans), against the same
// rectangles filled directly with Qt's plain fill of whole pixels.
void BM_ViewRectangles(benchmark::State& state) {
  TView view;
  view.IView(nullptr, nullptr, nullptr, kCanvasWidth, kCanvasHeight);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      view.fFillColor = CellColour(column, row);
      // Odd columns have a pen equal to the fill; even columns get a grey frame.
      // BM_QPainterRectangles must keep the same split for the two to stay comparable.
      view.fPenColor = column % 2 ? view.fFillColor : QColor(128, 128, 128);  // half of them framed
      view.FrameRect(row * kCellHeight, column * kCellWidth, (row + 1) * kCellHeight - 1, (column + 1) * kCellWidth - 1);
    }
  }
  QImage canvas(kCanvasWidth, kCanvasHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter g(&canvas);
    view.refreshCanvas(g, 0, 0, kCanvasWidth, kCanvasHeight);
  }
}

void BM_QPainterRectangles(benchmark::State& state) {
  QImage page(kCanvasWidth, kCanvasHeight, QImage::Format_ARGB32);
  page.fill(Qt::white);
  QImage canvas(kCanvasWidth, kCanvasHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter g(&canvas);
    g.drawImage(QPoint(0, 0), page);
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        const QRect cell(column * kCellWidth, row * kCellHeight, kCellWidth, kCellHeight);
        if (column % 2) {
          g.fillRect(cell, CellColour(column, row));
          continue;
        }
        // The frame is made of two fills: the whole 20 x 14 cell in grey, then the inner 18 x 12
        // in the cell's colour, which leaves a border one pixel wide.
        g.fillRect(cell, QColor(128, 128, 128));
        g.fillRect(cell.adjusted(1, 1, -1, -1), CellColour(column, row));
      }
    }
  }
}

BENCHMARK(BM_ViewRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterYardstick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewRectangles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterRectangles)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The last argument 0 keeps a platform already set in the environment. This must come before the
  // QGuiApplication, which picks its platform plugin when constructed.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  // Only the repaint pair is passed on for a ratio; the two rectangle benchmarks are registered
  // but not paired here.
  return RunWithRatios(argc, argv, {{"BM_ViewRepaint", "BM_QPainterYardstick"}});
}
