// The chart canvases draw the charts' pictures stretched to their size, and
// the cash-flow canvas's hover read-out places and fills its placard once per
// timer period.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include "app/GlobalModule.h"
#include "retirementcharts/GlobalChart.h"
#include "foundation/ViewConst.h"
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "platform/Picture.h"
#include "platform/Random.h"
#include "platform/TabPanel.h"
#include "tests/common/SampleCases.h"
#include "tests/mainwindow/WindowTestSupport.h"

namespace {

// A cash-flow chart that answers one text and records where it was asked.
class ScriptedChart : public VyChart {
public:
  // The point is noted before the failure is raised, so a read that throws still counts as asked.
  // The first argument is ignored, because the answer is scripted.
  std::string MousePosLabel(const std::string&, std::int64_t x, std::int64_t y) override {
    fAsked.emplace_back(int(x), int(y));
    if (fFails) throw std::runtime_error("chart file unreadable");
    return fAnswer;
  }
  std::string fAnswer = "67 Social Security $18,000";
  bool fFails = false;
  std::vector<std::pair<int, int>> fAsked;
};

// Keeps events flowing for at least ms milliseconds. A plain sleep would not do: a QTimer fires
// from the event loop, so the read-out could not come while the thread slept.
void Wait(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Past the read-out's delay, and until the timer has fired on a busy machine.
void WaitForReadOut(const QTimer& timer) {
  Wait(150);
  // A second clock, so the 5 s allowance starts after the first 150 ms. The loop ends as soon as
  // the timer is inactive, and a timer that never stops fails the check below instead of hanging
  // the test.
  QElapsedTimer waited;
  waited.start();
  while (timer.isActive() && waited.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_FALSE(timer.isActive()) << "the read-out's timer of " << timer.interval() << " ms had not fired 5 s after "
                                 << "its time: a hang";
}

class ChartCanvases : public ::testing::Test {
protected:
  void SetUp() override {
    GlobalModule::fShowHover = true;
    w = std::make_unique<TolvWindow>();
    // The form's constants count pages from 1 and the panel counts from 0, hence the - 1.
    w->TabPanel1()->SetValue(TolvWindowForm::kTolvModelerPage - 1);
    w->show();
    auto chart = std::make_unique<ScriptedChart>();
    fChart = chart.get();
    // The global takes ownership and fChart only watches. This comes after the page change because
    // showing the modeler page runs the model, and a chart rebuild there could destroy the
    // scripted chart and leave fChart dangling.
    GlobalChart::fVyChartCashFlow = std::move(chart);
    GlobalChart::fCashFlowFilesWritten = true;
  }
  void TearDown() override {
    // One test ends with the quitting flag set. It is a global, so without this it would carry
    // over into the next test.
    ViewConst::gIsQuitting = false;
    w.reset();
  }

  // sendEvent calls the canvas's handler directly and returns when it is done, so no real pointer
  // is needed and the event loop gets no turn between two moves in a row.
  void Move(int x, int y) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), w->CashFlowCanvas()->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w->CashFlowCanvas(), &move);
  }
  void Leave() {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w->CashFlowCanvas(), &leave);
  }
  std::string Label() const { return w->HoverLabel()->text().toStdString(); }

  std::unique_ptr<TolvWindow> w;
  ScriptedChart* fChart = nullptr;
};

// A picture of two colours side by side, to see it stretched.
PicturePtr HalvesPicture(int width, int height) {
  PicturePtr picture = Picture::Make(width, height);
  picture->Image().fill(Qt::blue);
  // The split is at width / 2: for a 40 by 10 picture, columns 0 to 19 stay blue and 20 to 39 turn
  // red, in every row.
  for (int y = 0; y < height; ++y)
    for (int x = width / 2; x < width; ++x) picture->SetPixel(x, y, qRgb(255, 0, 0));
  return picture;
}

}  // namespace

TEST_F(ChartCanvases, SeveralMovesGiveOneReadOutForTheLastPoint) {
  Move(10, 10);
  Move(50, 60);
  Move(120, 80);
  EXPECT_TRUE(fChart->fAsked.empty()) << "a move reads nothing";
  WaitForReadOut(*w->CashFlowStatusTimer());
  ASSERT_EQ(fChart->fAsked, (std::vector<std::pair<int, int>>{{120, 80}}));
  EXPECT_TRUE(w->HoverBox()->isVisible());
  // The placard's corner lies 40 right of and 141 below the point asked about: (120, 80) gives
  // (160, 221).
  EXPECT_EQ(w->Bounds(w->HoverBox()).topLeft(), QPoint(120 + 40, 80 + 141));
  EXPECT_EQ(w->Bounds(w->HoverBox()).size(), QSize(230, 35));
  EXPECT_EQ(Label(), "Age 67 Social Security $18,000");
  Leave();
  EXPECT_FALSE(w->HoverBox()->isVisible());
}

TEST_F(ChartCanvases, NoSegmentOrAnUnreadableChartHidesThePlacard) {
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "unreadable" : "between bars");
    // Shown by hand first, so the check below sees the read-out hide the placard and not merely a
    // box that was never shown.
    w->HoverBox()->setVisible(true);
    fChart->fAnswer = "";
    fChart->fFails = fails;
    Move(30, 40);
    WaitForReadOut(*w->CashFlowStatusTimer());
    EXPECT_FALSE(w->HoverBox()->isVisible());
    EXPECT_EQ(Label(), "Age ");
  }
}

TEST_F(ChartCanvases, NothingIsReadWhenOffQuittingOrLeftBeforeTheTimer) {
  GlobalModule::fShowHover = false;
  Move(10, 10);
  EXPECT_FALSE(w->CashFlowStatusTimer()->isActive()) << "hover option off";
  Wait(150);
  EXPECT_TRUE(fChart->fAsked.empty()) << "hover option off";

  GlobalModule::fShowHover = true;
  Move(10, 10);
  Leave();
  EXPECT_FALSE(w->CashFlowStatusTimer()->isActive());
  Wait(150);
  EXPECT_TRUE(fChart->fAsked.empty()) << "left before the timer fired";
  EXPECT_FALSE(w->HoverBox()->isVisible());

  ViewConst::gIsQuitting = true;
  Move(10, 10);
  // Called by hand, as if a timer started earlier had fired just now: the handler itself has to
  // refuse the read.
  w->CashFlowStatusTimer_Action();
  EXPECT_TRUE(fChart->fAsked.empty()) << "quitting";
  EXPECT_FALSE(w->CashFlowStatusTimer()->isActive());
}

TEST_F(ChartCanvases, EachCanvasShowsItsPictureStretchedAndNothingWhileQuitting) {
  struct Shown {
    Canvas* canvas;
    // A reference to the global, so that assigning through it below swaps the picture the canvas
    // paints and not a copy of the pointer.
    PicturePtr& picture;
  };
  const Shown canvases[] = {{w->CashFlowCanvas(), GlobalChart::fPictureCashFlow},
                            {w->AssetsCanvas(), GlobalChart::fPictureAssets},
                            {w->AccumulationCanvas(), GlobalChart::fPictureAccumulation},
                            {w->DistributionCanvas(), GlobalChart::fPictureDistribution}};
  for (const Shown& shown : canvases) {
    SCOPED_TRACE(shown.canvas->objectName().toStdString());
    shown.picture = HalvesPicture(40, 10);  // another size than the canvas's
    const QImage image = shown.canvas->grab().toImage();
    const int right = image.width() - 1, bottom = image.height() - 1;
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::blue));
    // Red starts at half the picture's width, so stretching puts the edge at half the canvas's.
    // The checks stay 2 pixels off it, as scaling may blend the colours there; the corners show
    // that both width and height are filled.
    EXPECT_EQ(image.pixelColor(image.width() / 2 - 2, bottom), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(image.width() / 2 + 2, 0), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(right, bottom), QColor(Qt::red));

    ViewConst::gIsQuitting = true;
    const QImage quitting = shown.canvas->grab().toImage();
    EXPECT_NE(quitting.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_NE(quitting.pixelColor(right, bottom), QColor(Qt::red));
    // Cleared inside the loop, or the next canvas would paint nothing when its picture is
    // expected.
    ViewConst::gIsQuitting = false;
  }
}

// The grab of the page is left in the test output for a look; its returns
// come from a fixed seed, so the picture is the same every run.
TEST(ChartPage, TheModelerPageShowsItsChartsAfterAModelRun) {
  ViewConst::gRandom = std::make_unique<TRandom>(41);
  {
    using namespace GlobalModule;
    TolvWindow w;
    w.resize(1280, 800);
    w.TabPanel1()->SetValue(TolvWindowForm::kTolvModelerPage - 1);
    w.show();
    SampleCases::AnnsPension();
    w.InitYearsToModel(true);
    QApplication::processEvents();
    // Fatal, because the pointer is dereferenced below.
    ASSERT_TRUE(GlobalChart::fPictureCashFlow);
    const QImage canvas = w.CashFlowCanvas()->grab().toImage();
    EXPECT_EQ(canvas.pixel(canvas.width() / 2, canvas.height() / 2),
              GlobalChart::fPictureCashFlow->Pixel(canvas.width() / 2, canvas.height() / 2));
    const std::filesystem::path folder = std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "mainwindow";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(w.grab().save(QString::fromStdString((folder / "TolvModelerPageCharts.png").string())));
  }
}
