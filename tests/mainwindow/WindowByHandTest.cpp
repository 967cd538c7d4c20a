// The main window as a person drives it: pointer moves, presses, drags and
// keys go through the platform's input path to the shown window, not to the
// handlers. Printing that leaves the window as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "app/GlobalModule.h"
#include "charts/GlobalChart.h"
#include "foundation/ViewConst.h"
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "platform/AtomicFile.h"
#include "platform/FakeUIServices.h"
#include "platform/FormListBox.h"
#include "platform/Random.h"
#include "platform/TabPanel.h"
#include "tests/app/RecordingReportCanvas.h"
#include "tests/mainwindow/WindowTestSupport.h"

namespace {

constexpr int kHomePage = 2, kModelerPage = 6, kDetailPage = 7;

// Ann's pension case with Social Security from 67: every bar of the
// cash-flow chart has segments.
void SampleCase() {
  AnnsPensionCase();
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
    GlobalModule::ResetGlobals();
    GlobalChart::ResetGlobals();
    fSavedRandom = std::move(ViewConst::gRandom);
    ViewConst::gRandom = std::make_unique<TRandom>(52);
    QCursor::setPos(0, 0);  // away from the window, so that every move below is one
    w = std::make_unique<TolvWindow>();
    w->move(60, 80);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    SampleCase();
    GlobalModule::fShowHover = true;
    w->InitYearsToModel(true);
    w->InitControls();
    w->fCtrlEnabled = true;  // as at the end of the start-up
    ShowPage(kModelerPage);
  }
  void TearDown() override {
    SetAtomicWriteFaults({});
    w.reset();
    ViewConst::gRandom = std::move(fSavedRandom);
    GlobalChart::ResetGlobals();
    GlobalModule::ResetGlobals();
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
    EXPECT_TRUE(QTest::qWaitFor([this] { return !w->CashFlowStatusTimer()->isActive(); }, 5000));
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

  std::unique_ptr<TolvWindow> w;
  std::unique_ptr<TRandom> fSavedRandom;
  PointerWatch fPointer;
};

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
  ShowPage(kHomePage);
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
    GlobalModule::fPrintPageOrder = "Home|Tolv Random|Detail Linear";
    ui->fModalScripts.push_back(FakeUI::Press("OkBtn"));
    ui->fPrintAnswer = ending != kCancelled;
    QTest::mouseClick(w->PrintReportBtn(), Qt::LeftButton);

    EXPECT_GT(manager.fMoves, 0) << "the print's window grew past the screen";
    EXPECT_EQ(std::pair(w->width(), w->height()), std::pair(size.width(), size.height()));
    EXPECT_EQ(std::pair(w->x(), w->y()), std::pair(place.x(), place.y()));
    EXPECT_EQ(w->TabPanel1()->Value(), kHomePage);
    EXPECT_TRUE(w->InverseRadio()->isChecked());
    EXPECT_TRUE(w->DetailInverseRadio()->isChecked());
    EXPECT_EQ(w->fDetailSequence, TReturnSequence::kInverse) << "the last model run is the chosen sequence's";
    EXPECT_EQ(w->ReturnListbox()->DefaultRowHeight(), 16);
  }
  TolvWindow::ReportCanvasMaker() = defaultMaker;
}

}  // namespace
