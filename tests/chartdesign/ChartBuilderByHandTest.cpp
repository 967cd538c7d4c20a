// The chart builder as a person drives it, opened by the chart object on a
// folder that holds Tolv's four retirement charts: keys and clicks on the
// shown builder, the preview as the screen shows it afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "ChartBuilderFixture.h"
#include "chart/ChartDesignRegistry.h"
#include "chartdesign/ChartDesignOpeners.h"
#include "retirementcharts/RetirementChartTexts.h"
#include "tests/common/ModalByHand.h"
#include "tests/common/ScreenPixels.h"
#include "tests/common/TestChild.h"
#include "tests/common/XServerChild.h"

namespace {

using namespace ChartBuilderFixture;

// Tolv's four retirement charts as the main window writes them, at the
// canvas sizes of its design, with data of six runs of thirty years.
void WriteRetirementCharts(const ChartFolder& folder) {
  const ChartCanvasSize sizes[] = {{1146, 528}, {1146, 526}, {747, 229}, {747, 250}};
  std::vector<std::string> runs;
  for (int run = 1; run <= 6; ++run) {
    RetirementChartTexts::RunText text;
    for (int year = 0; year < 30; ++year) text.Add(std::to_string(run * 10000 + year * (run % 2 ? 900 : -300)));
    runs.push_back(text.Text());
  }
  for (const RetirementChart chart : kRetirementCharts) {
    PutFile(folder / RetirementChartTexts::DefinitionFileName(chart),
            RetirementChartTexts::DefinitionText(chart, sizes[static_cast<int>(chart)], "Ann", 65));
    PutFile(folder / RetirementChartTexts::DataFileName(chart), RetirementChartTexts::DataText(30, runs));
  }
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  int fPaints = 0;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++fPaints;
    return false;
  }
};

// The builder as the screen shows it now: the window's pixels as last
// painted, read back, not painted afresh as a grab of the widget would be.
QImage OnScreen(QWidget& window) {
  return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage CanvasOnScreen(TChartBuilder& b) {
  return OnScreen(b).copy(QRect(b.Image()->mapTo(&b, QPoint(0, 0)), b.Image()->size()));
}

void SaveScreen(TChartBuilder& b, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "chart-builder";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(OnScreen(b).save(QString::fromStdString((folder / (name + ".png")).string())));
}

// A click in the middle of a button, or on a radio button's or check box's mark.
void ClickOn(QWidget* control) {
  const bool mark = qobject_cast<QRadioButton*>(control) || qobject_cast<QCheckBox*>(control);
  QTest::mouseClick(control, Qt::LeftButton, {}, mark ? QPoint(7, control->height() / 2) : control->rect().center());
}

class ChartBuilderByHand : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterChartDesignDialogs();
    WriteRetirementCharts(folder);
    chart.Init(folder.Path());
  }
  void TearDown() override { ChartDesignRegistry::Register(nullptr); }

  // Opens the chart in the builder as the chart object does; the person's
  // part runs on the shown builder, and must end it.
  std::string Edit(const std::string& name, std::function<void(TChartBuilder&)> person) {
    ui->fModalScripts.push_back([person](QWidget& window) {
      auto& builder = dynamic_cast<TChartBuilder&>(window);
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&builder));
      person(builder);
    });
    std::string edited = name;
    chart.EditChartFile(edited);
    return edited;
  }

  void MinimisedBuilderKeepsItsDesign();

  ScopedFakeUI ui;
  ChartFolder folder;
  VyChart chart;
};

// Each edit is followed by a paint of the preview canvas, and the screen
// then shows the edit's new picture.
TEST_F(ChartBuilderByHand, ThePreviewOnTheScreenFollowsEveryEdit) {
  struct Step {
    const char* what;
    std::function<void(TChartBuilder&)> act;
  };
  const Step steps[] = {
      {"title typed", [](TChartBuilder& b) { QTest::keyClicks(b.ChartTitleEdit(), " 2024"); }},
      {"title style's bold switched",
       [this](TChartBuilder& b) {
         ui->fModalScripts.push_back([](QWidget& style) {
           ClickOn(style.findChild<QCheckBox*>("BoldCheckBox"));
           ClickOn(style.findChild<QPushButton*>("OKBtn"));
         });
         ClickOn(b.ChartTitleStyleBtn());
       }},
      {"Column type", [](TChartBuilder& b) { ClickOn(b.ColumnBtn()); }},
      {"Landscape size", [](TChartBuilder& b) { ClickOn(b.LandscapeRadio()); }},
      {"Sizable size", [](TChartBuilder& b) { ClickOn(b.SizableRadio()); }},
  };
  Edit("AccumulationGraph.chrt", [&](TChartBuilder& b) {
    PaintCounter canvas(*b.Image());
    QApplication::processEvents();
    SaveScreen(b, "AccumulationOpened");
    ASSERT_EQ(CanvasOnScreen(b), b.fChartPicture->Image().convertToFormat(QImage::Format_RGB32));
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      const int paints = canvas.fPaints;
      const QImage before = CanvasOnScreen(b);
      step.act(b);
      EXPECT_TRUE(QTest::qWaitFor([&] { return canvas.fPaints > paints; }, 2000)) << "the canvas was not repainted";
      QApplication::processEvents();
      SaveScreen(b, std::string("Accumulation after ") + step.what);
      const QImage shown = CanvasOnScreen(b);
      EXPECT_EQ(shown, b.fChartPicture->Image().convertToFormat(QImage::Format_RGB32));
      EXPECT_NE(shown, before) << "the preview did not change";
    }
    ClickOn(b.CancelBtn());
  });
}

// The preview at a screen's device pixel ratio, which only a new application
// reads: the test runs itself again in child processes at QT_SCALE_FACTOR 2
// and 1.5. A chart smaller than the canvas is copied into the preview as a
// chart object draws it at that ratio, and the canvas shows the preview
// pixel for pixel.
TEST_F(ChartBuilderByHand, ThePreviewIsDrawnAtTheScreensPixels) {
  const std::string factor = TestChild::ScaleFactor();
  if (factor.empty()) {
    for (const char* scale : {"2", "1.5"}) TestChild::RunThisTestAtScale(scale);
    return;
  }
  PutFile(folder / "Small.chrt", RetirementChartTexts::DefinitionText(RetirementChart::Accumulation, {340, 300}, "Ann", 65));
  Edit("Small.chrt", [&](TChartBuilder& b) {
    QApplication::processEvents();
    const double ratio = b.devicePixelRatioF();
    ASSERT_NE(ratio, 1);
    const QImage& preview = b.fChartPicture->Image();
    EXPECT_EQ(b.fChartPicture->Ratio(), ratio);
    EXPECT_EQ(preview.size(), QSize(int(std::ceil(343 * ratio)), int(std::ceil(343 * ratio))));
    EXPECT_EQ(b.PixelWidthLabel()->text(), "Pixel Width: 340");

    VyChart direct;  // not made the current chart, which the builder draws through
    direct.fPixelRatio = ratio;
    const DataItems items = Definition(b);
    const QImage chart = direct.DrawChart(items.names, items.types, items.values, b.fDataFileNames, b.fDataFileTypes,
                                          b.fDataFileValues)->Image();
    EXPECT_EQ(chart.size(), QSize(int(std::ceil(340 * ratio)), int(std::ceil(300 * ratio))));
    EXPECT_TRUE(preview.copy(QRect(QPoint(0, 0), chart.size())) == chart);

    const QImage shown = b.grab().toImage();
    EXPECT_TRUE(ScreenPixels::ShowsPixelForPixel(shown, b, *b.Image(), preview));
    // Stretched from half the pixels, no block would differ inside.
    if (ratio == 2) {
      EXPECT_GT(ScreenPixels::DifferingBlocks(shown, ScreenPixels::WidgetPixels(shown, b, *b.Image())), 300);
    }
    const std::filesystem::path pictures = std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "chart-builder" / ("ratio-" + factor);
    std::filesystem::create_directories(pictures);
    EXPECT_TRUE(shown.save(QString::fromStdString((pictures / "SmallAccumulation.png").string())));
    ClickOn(b.CancelBtn());
  });
}

// Open and OK, nothing changed: every chart keeps its bytes, also Tolv's
// own charts whose type or size the builder does not offer and the items it
// does not write, and charts of every type and size it saved itself.
TEST_F(ChartBuilderByHand, OpenAndOKLeavesEveryChartByteForByte) {
  std::vector<std::string> charts = FilesWithExtension(folder, ".chrt");
  ASSERT_EQ(charts.size(), 4u);
  for (const char* type : {"Line", "Table", "Column", "Area", "TableVariable", "ColumnVariable", "Pie"}) {
    for (const char* size : {"Portrait", "Landscape", "Sizable"}) {
      const std::string name = std::string(type) + size + ".chrt";
      WriteChartItems(folder, name,
                      {{"ChartType", type}, {"ChartSize", size}, {"LegendVisible", "1"},
                       {"DataFile", "AccumulationGraph.data"}, {"RunArrays", "Run1_A$|~Run2_A"}});
      charts.push_back(name);
    }
  }
  for (const std::string& name : charts) {
    const std::string before = Slurp(folder / name);
    EXPECT_EQ(Edit(name, [](TChartBuilder& b) { ClickOn(b.OKBtn()); }), name);
    EXPECT_EQ(Slurp(folder / name), before) << name;
  }
  EXPECT_TRUE(ui->fShown.size() == charts.size()) << "no message, no name asked";
}

// A type or size the builder does not offer stays in the file through other
// edits, until the person picks a type or a size.
TEST_F(ChartBuilderByHand, AChartTypeOrSizeNotOfferedIsKeptUntilOneIsPicked) {
  using Stored = std::pair<std::string, std::string>;  // ChartType, ChartSize
  const std::string chartFile = folder / "CashFlowGraph.chrt";
  auto stored = [&] {
    const std::vector<std::string> values = ReadFile(chartFile).Values();
    return std::pair(values.at(0), values.at(2));
  };
  ASSERT_EQ(stored(), Stored("AreaBar", "CustomSize|747|229"));
  Edit("CashFlowGraph.chrt", [](TChartBuilder& b) {
    EXPECT_EQ(b.PixelWidthLabel()->text(), "Pixel Width: 747") << "the preview draws the chart as stored";
    QTest::keyClicks(b.ChartTitleEdit(), " NOW");
    ClickOn(b.OKBtn());
  });
  EXPECT_EQ(stored(), Stored("AreaBar", "CustomSize|747|229"));
  EXPECT_EQ(ReadFile(chartFile).Values().at(3).substr(0, 13), "CASH FLOW NOW");

  Edit("CashFlowGraph.chrt", [](TChartBuilder& b) {
    ClickOn(b.LandscapeRadio());
    ClickOn(b.OKBtn());
  });
  EXPECT_EQ(stored(), Stored("AreaBar", "Landscape"));

  Edit("CashFlowGraph.chrt", [](TChartBuilder& b) {
    ClickOn(b.LineBtn());
    ClickOn(b.OKBtn());
  });
  EXPECT_EQ(stored(), Stored("Line", "Landscape"));
}

// A minimised builder stays open, modal, with its design, comes back when
// the application is raised and saves on OK.
void ChartBuilderByHand::MinimisedBuilderKeepsItsDesign() {
  QWidget application;  // the window the builder was opened from
  application.resize(400, 300);
  application.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&application));
  if (XServerChild::UnderX()) {
    ASSERT_TRUE(XServerChild::WaitForFrame(application)) << "no window manager";
  }

  ModalByHand::ScopedQtUI qtUI;
  bool ended = false, cameBack = false;
  ModalByHand::AtNextModal([&](QWidget& window) {
    auto& b = dynamic_cast<TChartBuilder&>(window);
    EXPECT_FALSE(b.windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint));
    QTest::keyClicks(b.ChartTitleEdit(), " BY HAND");
    ClickOn(b.ColumnBtn());
    ASSERT_TRUE(ModalByHand::Minimise(b));
    QTimer::singleShot(300, &b, [&, builder = &b] {
      TChartBuilder& b = *builder;
      EXPECT_FALSE(ended) << "the minimise ended the builder";
      ASSERT_TRUE(ModalByHand::RaiseApplication(application, b)) << "the builder did not come back";
      cameBack = true;
      EXPECT_EQ(b.ChartTitleEdit()->text(), "ACCUMULATION BY HAND");
      EXPECT_TRUE(b.ColumnBtn()->isChecked());
      EXPECT_EQ(QApplication::activeModalWidget(), &b) << "still modal";
      ClickOn(b.OKBtn());
    });
  });
  std::string name = "AccumulationGraph.chrt";
  chart.EditChartFile(name);
  ended = true;
  EXPECT_TRUE(cameBack);
  EXPECT_EQ(name, "AccumulationGraph.chrt") << "closed with OK";
  const std::vector<std::string> values = ReadFile(folder / name).Values();
  EXPECT_EQ(values.at(0), "Column");
  EXPECT_EQ(values.at(3).substr(0, 20), "ACCUMULATION BY HAND");
}

TEST_F(ChartBuilderByHand, AMinimisedBuilderStaysOpenAndComesBackWithItsDesign) { MinimisedBuilderKeepsItsDesign(); }

TEST_F(ChartBuilderByHand, UnderAWindowManagerTheMinimisedBuilderComesBack) {
  if (XServerChild::UnderX()) return MinimisedBuilderKeepsItsDesign();
  const std::string why = XServerChild::RunThisTest(true);
  if (!why.empty()) GTEST_SKIP() << why;
}

}  // namespace
