// Drawing the accumulation chart of a 40-year case (three runs: linear,
// random and inverse returns) at 1,146 x 528 from its chart and data items,
// against QCustomPlot drawing the same three lines with axes, ticks, grid,
// legend and title into an image of the same size. Both draw their lines
// and shapes without antialiasing (the chart renderer does not antialias
// them), and both antialias their texts, so that they do the same work.
#include <benchmark/benchmark.h>

#include <qcustomplot.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "chart/ElementSeparator.h"
#include "chart/TDrawChartImage.h"
#include "platform/Random.h"
#include "view/PictureTextBox.h"
#include "RatioReporter.h"

namespace {

constexpr int kWidth = 1146;
constexpr int kHeight = 528;
constexpr int kYears = 40;

// Balances of a 40-year case: one million growing by the yearly returns.
struct CaseData {
  std::vector<double> runs[3];

  CaseData() {
    TRandom random(1234);
    std::vector<double> returns;
    for (int year = 0; year < kYears; ++year) returns.push_back(random.InRange(-12, 22) / 100.0);
    double mean = 1;
    for (double r : returns) mean *= 1 + r;
    mean = std::pow(mean, 1.0 / kYears) - 1;
    for (auto& run : runs) run.push_back(1000000);
    for (int year = 0; year < kYears; ++year) {
      runs[0].push_back(runs[0].back() * (1 + mean) - 40000);
      runs[1].push_back(runs[1].back() * (1 + returns[year]) - 40000);
      runs[2].push_back(runs[2].back() * (1 + returns[kYears - 1 - year]) - 40000);
    }
  }
};

std::string Joined(const std::vector<double>& values) {
  std::string text;
  for (double v : values) {
    if (!text.empty()) text += kElementSeparator;
    text += std::to_string(static_cast<long long>(v));
  }
  return text;
}

VyStringListPtr ListOf(const std::vector<std::string>& items) {
  auto list = std::make_shared<VyStringList>();
  for (const std::string& item : items) list->AddStr(item);
  return list;
}

std::string Style(const std::string& text, int size, bool bold = false) {
  return JoinElements({text, bold ? "1" : "0", "0", "0", "1", "1", "Helvetica", std::to_string(size)});
}

void BM_AccumulationLineChart(benchmark::State& state) {
  const CaseData data;
  const VyStringListPtr chartNames = ListOf(
      {"ChartType", "ChartSize", "Margin", "Gridlines", "LogrithmicScale",
       "StartScaleAtMinimumValue", "PenSize", "LegendVisible", "ChartTitle", "HorizontalLabel",
       "VerticalLabel", "Legend", "ColumnName", "HorizontalLabelOffset", "RunArrays", "RunNames",
       "RunColors", "DataFile"});
  const VyStringListPtr chartValues = ListOf(
      {"Line", "CustomSize|" + std::to_string(kWidth) + "|" + std::to_string(kHeight),
       "40|40|30|100", "1", "0", "1", "5", "1", Style("Accumulation", 14, true),
       Style("Age", 10), Style("Dollars", 10), Style("#Linear|Random|Inverse", 10),
       Style("", 9), "65", JoinElements({"Run1_A", "Run2_A", "Run3_A"}),
       JoinElements({"Linear", "Random", "Inverse"}), JoinElements({"1#3", "1#5", "1#9"}), "Accumulation.data"});
  const VyStringListPtr dataNames =
      ListOf({"RunCount", "IncrementCount", "StartTime", "TimeIncrement", "Run1_A", "Run2_A", "Run3_A"});
  const VyStringListPtr dataValues =
      ListOf({"3", std::to_string(kYears + 1), "0", "1", Joined(data.runs[0]),
              Joined(data.runs[1]), Joined(data.runs[2])});
  const VyStringListPtr types = ListOf({});
  for (auto _ : state) {
    TDrawChartImage drawing;
    drawing.Init(chartNames, types, chartValues, dataNames, types, dataValues);
    drawing.Doit();
    benchmark::DoNotOptimize(drawing.fBitmap);
  }
}

// The yardstick: QCustomPlot's line plot of the same data, rendered offscreen.
void BM_QCustomPlotYardstick(benchmark::State& state) {
  const CaseData data;
  QVector<double> years;
  for (int year = 0; year <= kYears; ++year) years.push_back(65 + year);
  QCustomPlot plot;
  plot.resize(kWidth, kHeight);
  plot.plotLayout()->insertRow(0);
  plot.plotLayout()->addElement(0, 0, new QCPTextElement(&plot, "Accumulation", QFont("DejaVu Sans", 14, QFont::Bold)));
  plot.xAxis->setLabel("Age");
  plot.yAxis->setLabel("Dollars");
  plot.legend->setVisible(true);
  plot.setNotAntialiasedElements(QCP::aeAll);
  const QColor colours[] = {Qt::red, Qt::darkGreen, Qt::blue};
  const char* names[] = {"Linear", "Random", "Inverse"};
  for (int run = 0; run < 3; ++run) {
    QCPGraph* graph = plot.addGraph();
    graph->setName(names[run]);
    graph->setPen(QPen(colours[run], 5));
  }
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    for (int run = 0; run < 3; ++run) {
      plot.graph(run)->setData(years, QVector<double>(data.runs[run].begin(), data.runs[run].end()), true);
    }
    plot.rescaleAxes();
    image.fill(Qt::white);
    QCPPainter painter(&image);
    plot.toPainter(&painter, kWidth, kHeight);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

BENCHMARK(BM_AccumulationLineChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QCustomPlotYardstick)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  // Names the picture text boxes here, so that the linker takes them from the
  // foundation library before the grid library they need; reached only
  // through the chart library, they come after its last mention.
  benchmark::DoNotOptimize(ViewConst::PictureStub("Chart benchmark"));
  return RunWithRatios(argc, argv, {{"BM_AccumulationLineChart", "BM_QCustomPlotYardstick"}});
}
