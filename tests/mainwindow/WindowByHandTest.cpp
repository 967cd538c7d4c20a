// The main window as a person drives it: pointer moves, presses, drags and
// keys go through the platform's input path to the shown window, not to the
// handlers. The hover read-out over the cash-flow chart, the four modeler
// sliders, the mirrored sequence buttons, and printing that leaves the
// window as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QTest>
#include <QTimer>

#include "app/Disclosure.h"
#include "app/GlobalModule.h"
#include "grid/TGrid.h"
#include "grid/VyGrid.h"
#include "retirementcharts/GlobalChart.h"
#include "foundation/ViewConst.h"
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "platform/AtomicFile.h"
#include "platform/FormListBox.h"
#include "platform/Random.h"
#include "platform/TabPanel.h"
#include "platform/WidgetDrawing.h"
#include "tests/app/RecordingReportCanvas.h"
#include "tests/common/ScreenPixels.h"
#include "tests/common/TestChild.h"
#include "tests/common/WindowWaits.h"
#include "tests/common/XServerChild.h"
#include "tests/common/SampleCases.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/mainwindow/WindowTestSupport.h"

namespace {

// TabPanel1's values while these pages show.
constexpr int kHomeTab = TolvWindowForm::PanelValue(TolvWindowForm::kHomePage),
              kModelerTab = TolvWindowForm::PanelValue(TolvWindowForm::kTolvModelerPage),
              kDetailTab = TolvWindowForm::PanelValue(TolvWindowForm::kDetailPage),
              kDisclosureTab = TolvWindowForm::PanelValue(TolvWindowForm::kDisclosurePage);

void SavePicture(QWidget& widget, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "mainwindow";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(widget.grab().save(QString::fromStdString((folder / name).string())));
}

// Ann's pension case with Social Security from 67: every bar of the
// cash-flow chart has segments.
void SampleCase() {
  SampleCases::AnnsPension();
  GlobalModule::fSocialSecurityAge1 = 67;
  GlobalModule::fSocialSecurityAmount1 = 24000;
  GlobalModule::fSocialSecurityEndAge1 = 99;
}

// The last pointer move the application received, wherever it went.
class PointerWatch : public QObject {
public:
  PointerWatch() { qApp->installEventFilter(this); }
  ~PointerWatch() override { qApp->removeEventFilter(this); }
  QPoint fLast{-1, -1};

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseMove) fLast = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    return false;
  }
};

class WindowByHand : public ::testing::Test {
protected:
  void SetUp() override {
    ViewConst::gRandom = std::make_unique<TRandom>(52);
    QCursor::setPos(0, 0);  // away from the window, so that every move below is one
    w = std::make_unique<TolvWindow>();
    w->move(60, 80);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get())) << WindowWaits::NotExposed(w.get());
    SampleCase();
    GlobalModule::fShowHover = true;
    w->InitYearsToModel(true);
    w->InitControls();
    w->fCtrlEnabled = true;  // as at the end of the start-up
    ShowPage(kModelerTab);
  }
  void TearDown() override {
    SetAtomicWriteFaults({});
    w.reset();
  }

  // A click on the page's tab.
  void ShowPage(int page) {
    auto* tabs = w->TabPanel1()->findChild<QTabBar*>();
    ASSERT_TRUE(tabs);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    ASSERT_EQ(w->TabPanel1()->Value(), page);
  }

  // What the cash-flow chart answers at a point of its canvas.
  static std::string ChartText(QPoint at) {
    return GlobalChart::fVyChartCashFlow->MousePosLabel(GlobalChart::fChartPathCashFlow, at.x(), at.y());
  }

  // The middle of the first bar segment at least 6 pixels wide on a line
  // across the chart's Social Security segments, from a third of its width.
  QPoint PointOnABar() const {
    const int y = w->CashFlowCanvas()->height() - 90;
    for (int x = w->CashFlowCanvas()->width() / 3, start = -1; x < w->CashFlowCanvas()->width(); ++x) {
      const bool on = !ChartText({x, y}).empty();
      if (on && start < 0) start = x;
      if (!on) start = -1;
      if (start >= 0 && x - start == 5) return {start + 3, y};
    }
    ADD_FAILURE() << "no bar segment found";
    return {};
  }

  // Moves the pointer and waits until the window has had the move: offscreen
  // at once, under an X server when the server's events have come.
  void MovePointer(QWidget* widget, QPoint at) {
    const QPoint global = widget->mapToGlobal(at);
    QTest::mouseMove(widget, at);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fPointer.fLast == global; }, 5000)) << "the move never came";
  }
  void WaitForReadOut() {
    EXPECT_TRUE(QTest::qWaitFor([this] { return !w->CashFlowStatusTimer()->isActive(); }, 5000))
        << "the read-out's timer of " << w->CashFlowStatusTimer()->interval() << " ms had not fired after 5 s: a hang";
    QApplication::processEvents();
  }
  bool PlacardShown() const { return w->HoverBox()->isVisible(); }
  std::string PlacardText() const { return w->HoverLabel()->text().toStdString(); }

  // Press on the thumb, move there in one-pixel steps, release: what a hand
  // dragging a scroll bar's thumb does.
  std::vector<int> DragThumb(QScrollBar& bar, int toX) {
    QPoint at = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
    std::vector<int> positions{bar.sliderPosition()};
    QTest::mousePress(&bar, Qt::LeftButton, {}, at);
    while (at.x() != toX) {
      at.rx() += at.x() < toX ? 1 : -1;
      QTest::mouseMove(&bar, at);
      positions.push_back(bar.sliderPosition());
    }
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, at);
    return positions;
  }

  void HoverFollowsThePointer();

  std::unique_ptr<TolvWindow> w;
  PointerWatch fPointer;
};

// ---- The hover read-out ----

// Over a bar the placard shows with its corner on the pointer and stays
// while the pointer moves on the bar; off the bars and outside the canvas
// it hides.
void WindowByHand::HoverFollowsThePointer() {
  Canvas* canvas = w->CashFlowCanvas();
  const QPoint bar = PointOnABar();
  const std::string barText = "Age " + ChartText(bar);

  MovePointer(canvas, bar);
  WaitForReadOut();
  ASSERT_TRUE(PlacardShown()) << "the placard under the pointer took it from the canvas";
  EXPECT_EQ(PlacardText(), barText);
  EXPECT_EQ(w->Bounds(w->HoverBox()).topLeft(), bar + QPoint(40, 141)) << "its corner on the pointer";
  EXPECT_EQ(QApplication::widgetAt(canvas->mapToGlobal(bar + QPoint(3, 3))), canvas)
      << "the pointer stays over the canvas through the placard";

  for (const QPoint step : {QPoint(1, 0), QPoint(1, 1), QPoint(0, -1)}) {
    MovePointer(canvas, bar + step);
    EXPECT_TRUE(PlacardShown()) << "at once after the move";
    WaitForReadOut();
    EXPECT_TRUE(PlacardShown()) << "after the read-out";
    EXPECT_EQ(w->Bounds(w->HoverBox()).topLeft(), bar + step + QPoint(40, 141));
  }

  MovePointer(canvas, {3, 3});  // the chart's corner: no bar
  WaitForReadOut();
  EXPECT_FALSE(PlacardShown()) << "off the bars";
  EXPECT_EQ(PlacardText(), "Age ");

  MovePointer(canvas, bar);
  WaitForReadOut();
  ASSERT_TRUE(PlacardShown());
  MovePointer(w->QuickEditBtn(), {5, 5});  // off the canvas, on the page
  EXPECT_FALSE(PlacardShown()) << "left the canvas";
  EXPECT_FALSE(w->CashFlowStatusTimer()->isActive());
}

TEST_F(WindowByHand, PlacardAppearsOverABarStaysWhileThePointerMovesOnItAndHidesOffItOrOutside) {
  HoverFollowsThePointer();
  MovePointer(w->CashFlowCanvas(), PointOnABar());
  WaitForReadOut();
  SavePicture(*w, "TolvModelerHoverPlacard.png");
}

// Offscreen, Qt itself turns a pointer warp into the window's moves and
// crossings; under an X server the server makes them from its real pointer.
// This test runs itself again in a child process on a fresh Xvfb server, and
// is skipped when Xvfb is not installed.
TEST_F(WindowByHand, UnderAnXServerThePlacardFollowsTheRealPointer) {
  if (XServerChild::UnderX()) {
    HoverFollowsThePointer();
    return;
  }
  const std::string why = XServerChild::RunThisTest(false);
  if (!why.empty()) GTEST_SKIP() << why;
}

TEST_F(WindowByHand, AfterAFailedChartWriteTheReadOutShowsNothing) {
  Canvas* canvas = w->CashFlowCanvas();
  const QPoint bar = PointOnABar();
  MovePointer(canvas, bar);
  WaitForReadOut();
  ASSERT_TRUE(PlacardShown());

  // The next model run (an arrow click on a slider that changes the figures)
  // cannot write its charts: last run's files stay on disk, and the read-out
  // must not name them.
  SetAtomicWriteFaults({.failAtRename = true});
  QScrollBar& inflation = *w->IncomeInflationRateSlider();
  const int runs = w->fModelRunCount;
  QTest::mouseClick(&inflation, Qt::LeftButton, {}, QPoint(inflation.width() - 4, inflation.height() / 2));
  ASSERT_EQ(w->fModelRunCount, runs + 1);
  MovePointer(canvas, bar + QPoint(1, 0));
  WaitForReadOut();
  EXPECT_FALSE(PlacardShown());
  EXPECT_EQ(PlacardText(), "Age ");

  SetAtomicWriteFaults({});
  QTest::mouseClick(&inflation, Qt::LeftButton, {}, QPoint(4, inflation.height() / 2));
  MovePointer(canvas, bar);
  WaitForReadOut();
  EXPECT_TRUE(PlacardShown()) << "a run that wrote its charts reads them again";
}

// ---- The charts at the screen's pixels ----

// The read-outs at points of the cash-flow chart: on a bar, above and below
// on it, on later bars, between two bars and on the chart's corner.
std::vector<QPoint> ReadOutPoints(QPoint bar) {
  return {bar, bar + QPoint(0, -30), bar + QPoint(0, 40), bar + QPoint(68, 0), bar + QPoint(-119, 10),
          bar + QPoint(8, 0), {3, 3}};
}

// A line of text a read-out: the point, whether the placard shows, where it
// stands and what it says.
std::string ReadOutLine(QPoint at, bool shown, QPoint placard, const std::string& text) {
  return std::to_string(at.x()) + "," + std::to_string(at.y()) + (shown ? " shown at " : " hidden at ") +
         std::to_string(placard.x()) + "," + std::to_string(placard.y()) + ": " + text + "\n";
}

// The widths of the runs of pixels of one colour on a row of the picture,
// from x on.
std::vector<int> RunWidths(const QImage& image, int y, int x, QRgb colour) {
  std::vector<int> widths;
  for (int run = 0; x < image.width(); ++x) {
    const bool on = image.pixel(x, y) == colour;
    if (on) ++run;
    if ((!on || x + 1 == image.width()) && run > 0) widths.push_back(std::exchange(run, 0));
  }
  return widths;
}

// The test runs at the ratio 1 of the offscreen screen, then runs itself
// again in a child process at QT_SCALE_FACTOR 2 and 1.5 (which only a new
// application reads), handing down the read-outs it saw. At each ratio each
// chart picture is made at its canvas's size times the ratio and the screen
// shows it pixel for pixel; a bar segment of the cash-flow chart is one width
// on the screen; the placard says the same at the same point of the window.
TEST_F(WindowByHand, EachChartIsDrawnAtTheScreensPixelsAndTheReadOutStaysInWindowUnits) {
  const double ratio = w->devicePixelRatioF();
  const std::string factor = TestChild::ScaleFactor();
  const std::filesystem::path folder =
      std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "mainwindow" / ("ratio-" + (factor.empty() ? "1" : factor));
  std::filesystem::create_directories(folder);
  const struct {
    int page;
    Canvas* canvas;
    const PicturePtr& picture;
    const char* name;
  } charts[] = {{4, w->AccumulationCanvas(), GlobalChart::fPictureAccumulation, "Accumulation"},
                {5, w->DistributionCanvas(), GlobalChart::fPictureDistribution, "Distribution"},
                {kModelerTab, w->CashFlowCanvas(), GlobalChart::fPictureCashFlow, "CashFlow"},
                {kModelerTab, w->AssetsCanvas(), GlobalChart::fPictureAssets, "Assets"}};
  for (const auto& chart : charts) {
    SCOPED_TRACE(chart.name);
    ShowPage(chart.page);
    QApplication::processEvents();
    ASSERT_TRUE(chart.picture);
    EXPECT_EQ(chart.picture->Ratio(), ratio);
    EXPECT_EQ(chart.picture->Image().size(),
              QSize(int(std::ceil(chart.canvas->width() * ratio)), int(std::ceil(chart.canvas->height() * ratio))));
    const QImage screen = w->grab().toImage();
    EXPECT_TRUE(ScreenPixels::ShowsPixelForPixel(screen, *w, *chart.canvas, chart.picture->Image()));
    // Stretched from half the pixels, no block would differ inside.
    if (ratio == 2) {
      EXPECT_GT(ScreenPixels::DifferingBlocks(screen, ScreenPixels::WidgetPixels(screen, *w, *chart.canvas)), 500);
    }
    EXPECT_TRUE(screen.save(QString::fromStdString((folder / (std::string(chart.name) + ".png")).string())));
  }

  // Two units above the axis of the cash-flow chart every bar shows its
  // pension (black, the lowest segment), one bar every 17 units.
  const QImage screen = w->grab().toImage();
  const QRect canvas = ScreenPixels::WidgetPixels(screen, *w, *w->CashFlowCanvas());
  const int axis = w->CashFlowCanvas()->height() - 30 - 25;
  const std::vector<int> bars = RunWidths(screen, canvas.top() + int((axis - 2) * ratio), canvas.left() + int(100 * ratio),
                                          qRgb(0, 0, 0));
  ASSERT_GE(bars.size(), 20u);
  EXPECT_EQ(std::set<int>(bars.begin(), bars.end()).size(), 1u) << "bars of several widths";

  // The moves go to the window: the offscreen platform's pointer warp
  // misplaces the pointer under a scale factor (Qt 6.4).
  std::string readOuts;
  for (const QPoint at : ReadOutPoints(PointOnABar())) {
    QTest::mouseMove(w->windowHandle(), w->CashFlowCanvas()->mapTo(w.get(), at));
    WaitForReadOut();
    readOuts += ReadOutLine(at, PlacardShown(), w->Bounds(w->HoverBox()).topLeft(), PlacardText());
  }
  if (!factor.empty()) {
    EXPECT_EQ(readOuts, qEnvironmentVariable("TOLV_READ_OUTS").toStdString());
    return;
  }
  EXPECT_EQ(ratio, 1);
  EXPECT_NE(readOuts.find("shown"), std::string::npos) << readOuts;
  EXPECT_NE(readOuts.find("hidden"), std::string::npos) << readOuts;
  for (const char* scale : {"2", "1.5"}) TestChild::RunThisTestAtScale(scale, {{"TOLV_READ_OUTS", readOuts}});
}

// ---- The modeler sliders ----

struct SliderCase {
  QScrollBar* (TolvWindow::*bar)() const;
  const double* caseValue;
  double lowest, highest;  // case values at the ends of the track
  int line, page;
};

const SliderCase kSliders[] = {
    {&TolvWindow::PurchaseSlider, &GlobalModule::fLivingBenefitPurchaseAmount, 0, 500000, 10000, 10000},
    {&TolvWindow::GrowthSlider, &GlobalModule::fLivingBenefitGrowthRate, 0, 15, 1, 1},
    {&TolvWindow::WithdrawalSlider, &GlobalModule::fLivingBenefitWithdrawalRate, 3, 10, 1, 1},
    {&TolvWindow::IncomeInflationRateSlider, &GlobalModule::fIncomeInflationRate, 0, 6, 1, 1},
};

// Dragged across its whole track, a slider's thumb passes through nearly a
// position per pixel (or every value of a short range), the case value
// follows the thumb in its order, and every release runs the model once.
TEST_F(WindowByHand, EachSliderFollowsItsThumbAcrossTheWholeTrack) {
  for (const SliderCase& slider : kSliders) {
    QScrollBar& bar = *(w.get()->*slider.bar)();
    SCOPED_TRACE(bar.objectName().toStdString());
    const QRect groove = ScrollBarPart(bar, QStyle::SC_ScrollBarGroove);
    DragThumb(bar, groove.right() + 5);  // to the end, past the arrow
    EXPECT_EQ(bar.value(), bar.maximum());
    EXPECT_EQ(*slider.caseValue, slider.highest);

    int runs = w->fModelRunCount;
    const std::vector<int> positions = DragThumb(bar, groove.left() - 5);
    EXPECT_TRUE(std::is_sorted(positions.rbegin(), positions.rend())) << "the thumb follows the pointer";
    const std::size_t stops = std::set<int>(positions.begin(), positions.end()).size();
    EXPECT_GE(stops, std::min<std::size_t>(bar.maximum() - bar.minimum() + 1, 36)) << "positions on the way";
    EXPECT_EQ(bar.value(), bar.minimum());
    EXPECT_EQ(*slider.caseValue, slider.lowest);
    EXPECT_EQ(w->fModelRunCount, runs + 1) << "one run, on the release";

    // Releases at a quarter and at the middle of the track.
    double last = *slider.caseValue;
    for (const double share : {0.25, 0.5}) {
      runs = w->fModelRunCount;
      DragThumb(bar, groove.left() + int(share * groove.width()));
      EXPECT_EQ(w->fModelRunCount, runs + 1) << share;
      EXPECT_GT(*slider.caseValue, last) << share;
      EXPECT_LT(*slider.caseValue, slider.highest) << share;
      if (slider.caseValue == &GlobalModule::fLivingBenefitPurchaseAmount) {
        EXPECT_EQ(std::fmod(*slider.caseValue, 5000), 0) << "a whole multiple of 5000: " << *slider.caseValue;
      }
      last = *slider.caseValue;
    }
  }
  SavePicture(*w->Rectangle103(), "AnnuitySlidersMiddle.png");
  SavePicture(*w->Rectangle102(), "InflationSliderMiddle.png");
}

// Arrows move a line step, the track beside the thumb a page step, each
// click one model run: on the purchase bar, whose steps are 10000, and on
// the shortest bar, the inflation's (the other two step as it does).
TEST_F(WindowByHand, ArrowsAndTrackClicksStepAsTheScaleSays) {
  for (const SliderCase& slider : {kSliders[0], kSliders[3]}) {
    QScrollBar& bar = *(w.get()->*slider.bar)();
    SCOPED_TRACE(bar.objectName().toStdString());
    if (bar.value() == bar.minimum()) DragThumb(bar, ScrollBarPart(bar, QStyle::SC_ScrollBarGroove).center().x());
    const int middle = bar.value();
    const int y = bar.height() / 2;
    const auto beside = [&bar, y](int dx) {
      const QRect thumb = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider);
      return QPoint(dx < 0 ? thumb.left() + dx : thumb.right() + dx, y);
    };
    const struct {
      const char* what;
      QPoint at;
      int change;
    } clicks[] = {{"right arrow", {bar.width() - 4, y}, slider.line},
                  {"left arrow", {3, y}, -slider.line},
                  {"track right of the thumb", beside(3), slider.page},
                  {"track left of the thumb", beside(-3), -slider.page}};
    for (const auto& click : clicks) {
      const int before = bar.value(), runs = w->fModelRunCount;
      QTest::mouseClick(&bar, Qt::LeftButton, {}, click.at);
      EXPECT_EQ(bar.value(), before + click.change) << click.what;
      EXPECT_EQ(w->fModelRunCount, runs + 1) << click.what;
    }
    EXPECT_EQ(bar.value(), middle);
  }
}

// The thumb is a few pixels and dark against its light track.
TEST_F(WindowByHand, TheThumbIsSmallAndStandsOutFromTheTrack) {
  for (const SliderCase& slider : kSliders) {
    QScrollBar& bar = *(w.get()->*slider.bar)();
    SCOPED_TRACE(bar.objectName().toStdString());
    DragThumb(bar, ScrollBarPart(bar, QStyle::SC_ScrollBarGroove).center().x());
    const QRect thumb = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider);
    const QRect groove = ScrollBarPart(bar, QStyle::SC_ScrollBarGroove);
    EXPECT_LE(thumb.width(), 8);
    EXPECT_GE(groove.width() - thumb.width(), groove.width() * 4 / 5) << "travel";
    const QImage image = bar.grab().toImage();
    const int y = bar.height() / 2;
    const int thumbLightness = image.pixelColor(thumb.center().x(), y).lightness();
    const int trackX = thumb.center().x() > groove.center().x() ? groove.left() + 2 : groove.right() - 2;
    const int trackLightness = image.pixelColor(trackX, y).lightness();
    EXPECT_GE(trackLightness - thumbLightness, 80) << thumbLightness << " against " << trackLightness;
  }
}

// ---- The sliders from the keyboard ----

// Presses Tab on whatever has the focus until the widget has it; false when
// a round of the window's controls never gives it.
bool TabTo(QWidget& widget) {
  for (int press = 0; press < 60 && !widget.hasFocus(); ++press) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  return widget.hasFocus();
}

class SlidersByKeys : public WindowByHand {
protected:
  void SetUp() override {
    WindowByHand::SetUp();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get())) << WindowWaits::NotActive(w.get());
    w->QuickEditBtn()->setFocus(Qt::TabFocusReason);
    GlobalModule::fChanged = false;
  }

  // One key on the focused slider: the one model run a click on an arrow
  // makes, the case marked changed.
  void Press(QScrollBar& bar, Qt::Key key) {
    GlobalModule::fChanged = false;
    const int runs = w->fModelRunCount;
    QTest::keyClick(&bar, key);
    EXPECT_EQ(w->fModelRunCount, runs + 1) << "one model run a key";
    EXPECT_TRUE(GlobalModule::fChanged);
  }
};

TEST_F(SlidersByKeys, TabReachesEveryScrollBarOfTheModelerAndDetailPages) {
  for (const SliderCase& slider : kSliders) {
    QScrollBar& bar = *(w.get()->*slider.bar)();
    EXPECT_TRUE(TabTo(bar)) << bar.objectName().toStdString();
  }
  ShowPage(kDetailTab);
  for (QScrollBar* bar : {w->LinearDetailScrollBarX(), w->LinearDetailScrollBarY()}) {
    EXPECT_TRUE(TabTo(*bar)) << bar->objectName().toStdString();
  }
}

// The advisor's trial: eight presses of Right on the growth slider take the
// annuity's growth from 5% to 7%, and Left takes it back.
TEST_F(SlidersByKeys, EightRightsTakeTheGrowthRateFromFiveToSevenPercent) {
  GlobalModule::fLivingBenefitGrowthRate = 5;
  w->InitYearsToModel(false);
  w->InitControls();
  QScrollBar& bar = *w->GrowthSlider();
  ASSERT_TRUE(TabTo(bar));
  ASSERT_EQ(w->TolvAnnuityBaseGrowthRateLabel()->text(), "5.00%");
  const int runs = w->fModelRunCount;
  for (int press = 0; press < 8; ++press) Press(bar, Qt::Key_Right);
  EXPECT_EQ(bar.value(), 28);
  EXPECT_EQ(GlobalModule::fLivingBenefitGrowthRate, 7);
  EXPECT_EQ(w->TolvAnnuityBaseGrowthRateLabel()->text(), "7.00%");
  EXPECT_EQ(w->fModelRunCount, runs + 8);
  for (int press = 0; press < 8; ++press) Press(bar, Qt::Key_Left);
  EXPECT_EQ(GlobalModule::fLivingBenefitGrowthRate, 5);
  EXPECT_EQ(w->TolvAnnuityBaseGrowthRateLabel()->text(), "5.00%");
}

// Home and End go to the ends, where the case and the label hold the
// scale's ends; Right and Up step up as the right arrow does, Left and Down
// down, Page Up and Page Down by the page step.
TEST_F(SlidersByKeys, EachSliderStepsByItsKeysAsItsArrowsDo) {
  struct Ends {
    QLabel* (TolvWindow::*label)() const;
    const char* atHome;
    const char* atEnd;
    double positionsAUnit;  // of the case value, on the steps taken here
  };
  const Ends ends[] = {{&TolvWindow::TolvAnnuityPurchaseAmountLabel, "$", "$500,000", 1},
                       {&TolvWindow::TolvAnnuityBaseGrowthRateLabel, ".00%", "15.00%", 4},
                       {&TolvWindow::TolvAnnuityWithdrawalRateLabel, "3.00%", "10.00%", 20},
                       {&TolvWindow::TolvIncomeInflationRateLabel, ".00%", "6.00%", 4}};
  for (std::size_t i = 0; i < std::size(kSliders); ++i) {
    const SliderCase& slider = kSliders[i];
    QScrollBar& bar = *(w.get()->*slider.bar)();
    SCOPED_TRACE(bar.objectName().toStdString());
    ASSERT_TRUE(TabTo(bar));
    Press(bar, Qt::Key_End);
    EXPECT_EQ(bar.value(), bar.maximum());
    EXPECT_EQ(*slider.caseValue, slider.highest);
    EXPECT_EQ((w.get()->*ends[i].label)()->text().toStdString(), ends[i].atEnd);
    Press(bar, Qt::Key_Home);
    EXPECT_EQ(bar.value(), bar.minimum());
    EXPECT_EQ(*slider.caseValue, slider.lowest);
    EXPECT_EQ((w.get()->*ends[i].label)()->text().toStdString(), ends[i].atHome);
    const struct {
      Qt::Key key;
      int change;
    } steps[] = {{Qt::Key_PageUp, slider.page}, {Qt::Key_Right, slider.line}, {Qt::Key_Up, slider.line},
                 {Qt::Key_Left, -slider.line}, {Qt::Key_Down, -slider.line}, {Qt::Key_PageDown, -slider.page}};
    for (const auto& step : steps) {
      const int before = bar.value();
      const std::string label = (w.get()->*ends[i].label)()->text().toStdString();
      Press(bar, step.key);
      EXPECT_EQ(bar.value(), before + step.change) << QTest::toString(step.key);
      EXPECT_EQ(*slider.caseValue, bar.value() / ends[i].positionsAUnit) << QTest::toString(step.key);
      EXPECT_NE((w.get()->*ends[i].label)()->text().toStdString(), label) << QTest::toString(step.key);
    }
    EXPECT_EQ(*slider.caseValue, slider.lowest) << "back where the keys started";
  }
}

// A slider with the focus is framed in the palette's highlight along its
// edges, inside it unchanged, at the ratios 1, 2 and 1.5 (each ratio in a
// process of its own), and not on paper; the pictures go to
// test-output/mainwindow/ratio-*/.
TEST_F(SlidersByKeys, AFocusedSliderIsFramedInTheHighlightAtEveryRatio) {
  QScrollBar& bar = *w->GrowthSlider();
  const QImage unfocused = bar.grab().toImage();
  ASSERT_TRUE(TabTo(bar));
  const QImage focused = bar.grab().toImage();
  const std::string factor = TestChild::ScaleFactor();
  const std::filesystem::path folder =
      std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "mainwindow" / ("ratio-" + (factor.empty() ? "1" : factor));
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(w->Rectangle103()->grab().save(QString::fromStdString((folder / "FocusedGrowthSlider.png").string())));

  const QColor highlight = bar.palette().highlight().color();
  const int right = focused.width() - 1, bottom = focused.height() - 1;
  const struct {
    const char* edge;
    QPoint at;
  } edges[] = {{"top", {right / 2, 0}}, {"bottom", {right / 2, bottom}}, {"left", {0, bottom / 2}},
               {"right", {right, bottom / 2}}};
  for (const auto& edge : edges) EXPECT_EQ(focused.pixelColor(edge.at), highlight) << edge.edge;
  const QRect thumb = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider);
  const QPoint inside(int(thumb.center().x() * focused.devicePixelRatio()), bottom / 2);
  EXPECT_EQ(focused.pixelColor(inside), unfocused.pixelColor(inside)) << "the thumb is as it was";
  if (!factor.empty()) return;

  // Drawn onto a sheet, as the printed report draws the page, it shows no focus.
  QImage sheet(bar.size(), QImage::Format_ARGB32);
  sheet.fill(Qt::white);
  {
    QPainter painter(&sheet);
    RenderWidgetAsDrawing(bar, painter, QPoint(), QRegion(), QWidget::DrawChildren, 1);
  }
  for (const auto& edge : edges) EXPECT_NE(sheet.pixelColor(edge.at), highlight) << edge.edge << " on paper";
  for (const char* scale : {"2", "1.5"}) TestChild::RunThisTestAtScale(scale);
}

// On the Disclosure page the screen shows the mark on the text as soon as Tab
// reaches it from the page tabs, and none once it has scrolled and Shift+Tab
// took the focus back to the tabs, which show it then.
TEST_F(SlidersByKeys, TheDisclosureTextShowsTheFocusOnTheScreenWhileItHasIt) {
  w->DisclosureEdit()->setPlainText(QString::fromStdString(GlobalModule::DefaultDisclosure()));
  ShowPage(kDisclosureTab);
  auto& tabs = static_cast<QTabBar&>(*w->TabPanel1()->Tabs());
  QWidget& viewport = *w->DisclosureEdit()->viewport();
  const auto band = [this](QWidget& widget, const QRect& area) {
    return ScreenPixels::HighlightPixels(ScreenPixels::Shown(*w), *w, widget, area);
  };
  const long viewportOutline = 2L * (viewport.width() + viewport.height());
  tabs.setFocus(Qt::TabFocusReason);
  EXPECT_EQ(band(viewport, viewport.rect()), 0);
  QTest::keyClick(&tabs, Qt::Key_Tab);
  ASSERT_TRUE(w->DisclosureEdit()->hasFocus());
  EXPECT_GE(band(viewport, viewport.rect()), viewportOutline);
  const int top = w->DisclosureEdit()->verticalScrollBar()->value();
  QTest::keyClick(w->DisclosureEdit(), Qt::Key_PageDown);
  EXPECT_GT(w->DisclosureEdit()->verticalScrollBar()->value(), top);
  EXPECT_GE(band(viewport, viewport.rect()), viewportOutline);
  QTest::keyClick(w->DisclosureEdit(), Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_TRUE(tabs.hasFocus());
  EXPECT_EQ(band(viewport, viewport.rect()), 0) << "a mark left on the text";
  const QRect tab = tabs.tabRect(tabs.currentIndex());
  EXPECT_GE(band(tabs, tab), 2L * (tab.width() + tab.height()));
}

// ---- The model's tables from the keyboard ----

// The first data row and column the grid shows.
std::pair<std::int64_t, std::int64_t> TopRowLeftColumn(VyGrid& grid) {
  std::int64_t top = 0, left = 0;
  grid.fGrid->TopRowLeftColumn(top, left);
  return {top, left};
}

// The row keys on a focused table: each moves its row bar as the bar's own
// arrows, track and ends do, the table shows from the row the bar says, and
// the focus stays.
void RowKeysScroll(VyGrid& grid, QScrollBar& bar) {
  const int page = bar.pageStep();
  const int last = bar.maximum();
  ASSERT_GT(last, page + 1) << "the case's years fill more than a page";
  const QImage before = grid.grab().toImage();
  const struct {
    Qt::Key key;
    int value;
  } steps[] = {{Qt::Key_PageDown, page}, {Qt::Key_Down, page + 1}, {Qt::Key_Up, page}, {Qt::Key_End, last},
               {Qt::Key_PageUp, last - page}, {Qt::Key_Home, 0}, {Qt::Key_PageDown, page}};
  for (const auto& step : steps) {
    QTest::keyClick(&grid, step.key);
    EXPECT_EQ(bar.value(), step.value) << QTest::toString(step.key);
    EXPECT_EQ(TopRowLeftColumn(grid).first, step.value + 1) << QTest::toString(step.key);
  }
  EXPECT_NE(grid.grab().toImage(), before) << "the table is drawn from its new first row";
  EXPECT_TRUE(grid.hasFocus());
}

class TablesByKeys : public SlidersByKeys {};

// The pages walked by keys: from the Distribution page with the focus on the
// page tabs, Right twice reaches Detail, the focus staying on the tabs; the
// TolvModeler page passed on the way still runs the model. A click on its
// tab gives its income table the focus, which its keys then scroll.
TEST_F(TablesByKeys, ThePageTabsKeepTheFocusAcrossTheModelerAndItsTabClickedFocusesTheIncomeTable) {
  ShowPage(kModelerTab - 1);
  QWidget& tabs = *w->TabPanel1()->Tabs();
  tabs.setFocus(Qt::TabFocusReason);
  const int modelled = w->fModelRunCount;
  QTest::keyClick(&tabs, Qt::Key_Right);
  EXPECT_EQ(w->TabPanel1()->Value(), kModelerTab);
  EXPECT_TRUE(tabs.hasFocus());
  EXPECT_EQ(w->fModelRunCount, modelled + 1) << "the TolvModeler page runs the model";
  QTest::keyClick(&tabs, Qt::Key_Right);
  EXPECT_EQ(w->TabPanel1()->Value(), kDetailTab);
  EXPECT_TRUE(tabs.hasFocus());

  ShowPage(kModelerTab);
  VyGrid& grid = *w->LinearIncomeGrid();
  ASSERT_TRUE(grid.hasFocus());
  RowKeysScroll(grid, *w->LinearIncomeScrollBarY());
  SavePicture(*w->DesignedArea(), "TolvModeler-income-paged-down.png");
  const int runs = w->fModelRunCount;
  QTest::keyClick(&grid, Qt::Key_Right);  // the table has no column bar
  EXPECT_EQ(TopRowLeftColumn(grid).second, 1);
  EXPECT_EQ(w->fModelRunCount, runs) << "scrolling runs no model";
  EXPECT_FALSE(GlobalModule::fChanged) << "nor changes the case";
}

// The detail table between its two scroll bars: rows, and sideways by one
// column a key.
TEST_F(TablesByKeys, TheDetailTableScrollsItsRowsAndColumnsByKeys) {
  ShowPage(kDetailTab);
  VyGrid& grid = *w->DetailGrid();
  ASSERT_TRUE(TabTo(grid));
  RowKeysScroll(grid, *w->LinearDetailScrollBarY());
  QScrollBar& columns = *w->LinearDetailScrollBarX();
  ASSERT_GT(columns.maximum(), 1);
  // The case hides some columns, which the column bar does not count.
  std::vector<std::int64_t> shown;
  for (std::int64_t column = 1; column <= grid.ColumnCount(); ++column)
    if (grid.ColumnVisible(column)) shown.push_back(column);
  const std::pair<Qt::Key, int> steps[] = {{Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_Left, 1}};
  for (const auto& [key, value] : steps) {
    QTest::keyClick(&grid, key);
    EXPECT_EQ(columns.value(), value) << QTest::toString(key);
    EXPECT_EQ(TopRowLeftColumn(grid).second, shown.at(value)) << QTest::toString(key);
  }
  SavePicture(*w->DesignedArea(), "Detail-scrolled-by-keys.png");
}

// The model's two tables show the focus on the screen, by at least their
// outline's pixels, and not on paper: their page drawn onto a sheet as the
// report draws it is the same whether the table has the focus or not.
TEST_F(SlidersByKeys, AFocusedTableShowsTheFocusOnTheScreenAndNotOnPaper) {
  const auto sheet = [this] {
    QApplication::processEvents();
    QImage image(w->TabPanel1()->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    RenderWidgetAsDrawing(*w->TabPanel1(), painter, QPoint(), QRegion(), QWidget::DrawChildren, 1);
    return image;
  };
  const auto screen = [](QWidget& grid) {
    QApplication::processEvents();
    return grid.grab().toImage();
  };
  for (const auto& [page, grid] : {std::pair{kModelerTab, w->LinearIncomeGrid()}, {kDetailTab, w->DetailGrid()}}) {
    SCOPED_TRACE(grid->objectName().toStdString());
    ShowPage(page);
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    const QImage unfocusedSheet = sheet(), unfocused = screen(*grid);
    grid->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(grid->hasFocus());
    const QImage focused = screen(*grid);
    EXPECT_GE(ScreenPixels::DifferingPixels(focused, unfocused), 2L * (focused.width() + focused.height()));
    const std::filesystem::path picture = std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "mainwindow" /
                                          ("Focused" + grid->objectName().toStdString() + ".png");
    std::filesystem::create_directories(picture.parent_path());
    EXPECT_TRUE(w->TabPanel1()->grab().save(QString::fromStdString(picture.string())));
    EXPECT_TRUE(sheet() == unfocusedSheet) << "the focus shows on paper";
    // Scrolled, it shows its mark along its edges only: the screen shows a
    // fresh picture of it, no band left among its rows.
    grid->YScroller()->setValue(grid->YScroller()->value() + 3);
    QApplication::processEvents();
    const QImage shown = w->screen()->grabWindow(w->winId()).toImage();
    const QImage fresh = screen(*grid).convertToFormat(shown.format());
    EXPECT_TRUE(shown.copy(ScreenPixels::WidgetPixels(shown, *w, *grid)) == fresh) << "a band left behind";
  }
}

// ---- The sequence buttons ----

TEST_F(WindowByHand, ASequenceClickOnEitherPageSelectsItOnBothWithOneModelRun) {
  int runs = w->fModelRunCount;
  QTest::mouseClick(w->RandomRadio(), Qt::LeftButton, {}, QPoint(8, w->RandomRadio()->height() / 2));
  EXPECT_TRUE(w->DetailRandomRadio()->isChecked());
  EXPECT_EQ(w->fDetailSequence, TReturnSequence::kRandom);
  EXPECT_EQ(w->fModelRunCount, runs + 1);

  ShowPage(kDetailTab);
  runs = w->fModelRunCount;
  QTest::mouseClick(w->DetailInverseRadio(), Qt::LeftButton, {}, QPoint(8, w->DetailInverseRadio()->height() / 2));
  EXPECT_TRUE(w->InverseRadio()->isChecked());
  EXPECT_FALSE(w->RandomRadio()->isChecked());
  EXPECT_EQ(w->fDetailSequence, TReturnSequence::kInverse);
  EXPECT_EQ(w->fModelRunCount, runs + 1);

  // The arrow keys move within a group as clicks do.
  runs = w->fModelRunCount;
  w->DetailInverseRadio()->setFocus();
  QTest::keyClick(w->DetailInverseRadio(), Qt::Key_Left);
  EXPECT_TRUE(w->DetailRandomRadio()->isChecked());
  EXPECT_TRUE(w->RandomRadio()->isChecked());
  EXPECT_EQ(w->fModelRunCount, runs + 1);
}

// Tab and Shift+Tab enter the Detail page's sequence buttons at the chosen
// one, also when it was chosen on the TolvModeler page, so that Space there
// changes nothing unseen.
TEST_F(SlidersByKeys, TabEntersTheSequenceButtonsAtTheChosenOne) {
  QTest::mouseClick(w->RandomRadio(), Qt::LeftButton, {}, QPoint(8, w->RandomRadio()->height() / 2));
  ShowPage(kDetailTab);
  ASSERT_TRUE(w->DetailRandomRadio()->isChecked());
  QWidget& tabs = *w->TabPanel1()->Tabs();
  for (const auto& [key, modifiers] :
       {std::pair{Qt::Key_Tab, Qt::NoModifier}, std::pair{Qt::Key_Backtab, Qt::ShiftModifier}}) {
    tabs.setFocus(Qt::TabFocusReason);
    QWidget* focus = &tabs;
    for (int press = 0; press < 10 && !qobject_cast<QRadioButton*>(focus); ++press) {
      QTest::keyClick(focus, key, modifiers);
      focus = QApplication::focusWidget();
    }
    EXPECT_EQ(focus, w->DetailRandomRadio()) << QTest::toString(key);
  }
}

// ---- Printing ----

// Moves a window that grows taller than its screen to the screen's top, as a
// desktop's window manager does.
class FittingWindowManager : public QObject {
public:
  explicit FittingWindowManager(QWidget& window) : fWindow(window) { window.installEventFilter(this); }
  ~FittingWindowManager() override { fWindow.removeEventFilter(this); }
  int fMoves = 0;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize && fWindow.height() > kScreenHeight && fWindow.y() != 0) {
      fWindow.move(fWindow.x(), 0);
      ++fMoves;
    }
    return false;
  }

private:
  static constexpr int kScreenHeight = 768;
  QWidget& fWindow;
};

class FailingJob : public RecordingReportCanvas {
public:
  bool Finish() override { return false; }
};

TEST_F(WindowByHand, PrintingPutsBackTheWindowAndTheSequenceAlsoWhenCancelledOrFailed) {
  ScopedFakeUI ui;
  QTest::mouseClick(w->InverseRadio(), Qt::LeftButton, {}, QPoint(8, w->InverseRadio()->height() / 2));
  ShowPage(kHomeTab);
  w->resize(1250, 700);
  QApplication::processEvents();
  const QSize size = w->size();
  const QPoint place = w->pos();
  const TolvWindow::ReportCanvasFactory defaultMaker = TolvWindow::ReportCanvasMaker();
  FittingWindowManager manager(*w);

  enum Ending { kPrinted, kCancelled, kFailed };
  for (const Ending ending : {kPrinted, kCancelled, kFailed}) {
    SCOPED_TRACE(ending == kPrinted ? "printed" : ending == kCancelled ? "cancelled" : "failed");
    manager.fMoves = 0;
    TolvWindow::ReportCanvasMaker() = [ending](QPrinter&) -> std::unique_ptr<ReportCanvas> {
      if (ending == kFailed) return std::make_unique<FailingJob>();
      return std::make_unique<RecordingReportCanvas>();
    };
    GlobalModule::fPrintPageOrder = "Tolv Random";
    ui->fModalScripts.push_back(FakeUI::Press("OkBtn"));
    ui->fPrintAnswer = ending != kCancelled;
    QTest::mouseClick(w->PrintReportBtn(), Qt::LeftButton);

    EXPECT_GT(manager.fMoves, 0) << "the print's window grew past the screen";
    EXPECT_EQ(std::pair(w->width(), w->height()), std::pair(size.width(), size.height()));
    EXPECT_EQ(std::pair(w->x(), w->y()), std::pair(place.x(), place.y()));
    EXPECT_EQ(w->TabPanel1()->Value(), kHomeTab);
    EXPECT_TRUE(w->InverseRadio()->isChecked());
    EXPECT_TRUE(w->DetailInverseRadio()->isChecked());
    EXPECT_EQ(w->fDetailSequence, TReturnSequence::kInverse) << "the last model run is the chosen sequence's";
    EXPECT_EQ(w->ReturnListbox()->DefaultRowHeight(), 16);
  }
  TolvWindow::ReportCanvasMaker() = defaultMaker;
}

}  // namespace
