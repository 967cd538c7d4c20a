// The main window's control handlers: one click, one model run; the two
// sequence groups mirrored; the wheel moving the grids' bars; the age field,
// the page change, the randomise and Online Info buttons; the chart canvases.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "app/GlobalModule.h"
#include "retirementcharts/GlobalChart.h"
#include "foundation/ViewConst.h"
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "platform/Random.h"
#include "platform/TabPanel.h"
#include "tests/common/SampleCases.h"
#include "tests/fakes/FakeUIServices.h"

namespace {

namespace fs = std::filesystem;

class ControlHandlers : public ::testing::Test {
protected:
  void SetUp() override {
    // Seeded anew before each window is made, so every test draws the same returns whichever tests
    // ran before it.
    ViewConst::gRandom = std::make_unique<TRandom>(33);
    w = std::make_unique<TolvWindow>();
  }
  void TearDown() override {
    ViewConst::gIsQuitting = false;
    w.reset();
  }

  // Ann, 60, retiring at 65 with 400,000 saved; returns drawn for the years.
  void SampleCase(std::int64_t years = 30) {
    // The shared case comes first, since the two lines after it replace values of their own.
    // InitYearsToModel comes last, when the values it works from are in place.
    SampleCases::Ann(years);
    GlobalModule::fIRA1 = 400000;
    GlobalModule::fTotalIncomeGoal = 30000;
    w->InitYearsToModel(true);
  }

  // Counts by difference, so runs made while the case was set up do not matter. A run has to
  // happen before action returns to be counted; one put off to the event loop would be missed.
  int RunsDuring(const std::function<void()>& action) {
    const int before = w->fModelRunCount;
    action();
    return w->fModelRunCount - before;
  }

  std::unique_ptr<TolvWindow> w;
};

// A file that cannot be opened gives an empty string, which the caller's check for emptiness then
// reports as a case not written.
std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST_F(ControlHandlers, EitherSequenceGroupChecksTheOtherWithOneModelRun) {
  struct Case {
    QRadioButton* clicked;
    QRadioButton* mirror;
  };
  // The order matters: each click picks another sequence than the one before (inverse, random,
  // linear, random), because clicking a radio that is already checked would run nothing. The pairs
  // also start from both groups, so the mirroring is tried in both directions.
  const Case cases[] = {{w->DetailInverseRadio(), w->InverseRadio()},
                        {w->RandomRadio(), w->DetailRandomRadio()},
                        {w->LinearRadio(), w->DetailLinearRadio()},
                        {w->DetailRandomRadio(), w->RandomRadio()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicked->objectName().toStdString());
    // Exactly one run, although two radios change: checking the mirror must not set off a second
    // run of its own.
    EXPECT_EQ(RunsDuring([&] { c.clicked->click(); }), 1);
    EXPECT_TRUE(c.clicked->isChecked());
    EXPECT_TRUE(c.mirror->isChecked());
    EXPECT_EQ(RunsDuring([&] { c.clicked->click(); }), 0) << "a checked radio raises nothing";
  }
}

TEST_F(ControlHandlers, IrrSequenceRadioRefillsTheListWithoutAModelRun) {
  SampleCase(12);
  for (int year = 1; year <= 10; ++year) w->IRRListbox()->AddRow(std::to_string(year));  // as the start-up does
  // Returns of 1% to 12%, a different one for each year, so that another order shows in the first
  // row. Years count from 1 in this array.
  for (std::size_t year = 1; year <= 12; ++year) w->fReturnValues[year] = double(year) / 100;
  // Writing the array does not touch the list, so it is refilled by hand before its first row is
  // remembered.
  w->IRRListboxUpdate();
  const std::string randomFirst = w->IRRListbox()->Cell(0, 1);
  EXPECT_EQ(RunsDuring([&] { w->IRRInverseRadio()->click(); }), 0);
  EXPECT_NE(w->IRRListbox()->Cell(0, 1), randomFirst);
  EXPECT_EQ(RunsDuring([&] { w->IRRRandomRadio()->click(); }), 0);
  EXPECT_EQ(w->IRRListbox()->Cell(0, 1), randomFirst);
}

TEST_F(ControlHandlers, OnlyShowingTheModelerPageRunsTheModel) {
  for (int page = 0; page < w->TabPanel1()->PageCount(); ++page) {
    const bool modeler = page == TolvWindowForm::kTolvModelerPage - 1;
    // Setting the page already shown is no change and would run nothing. This can skip only page
    // 0, when the window opens on it; from then on the panel's value is always one behind page.
    if (w->TabPanel1()->Value() == page) continue;
    EXPECT_EQ(RunsDuring([&] { w->TabPanel1()->SetValue(page); }), modeler ? 1 : 0) << page;
  }
}

TEST_F(ControlHandlers, TypingAnAgeUpdatesTheReadOutWithoutAModelRun) {
  SampleCase();
  const std::string before = w->TolvModelerWithdrawalRateLabel()->text().toStdString();
  // setText counts as typing here because QLineEdit sends textChanged for text set by code too.
  EXPECT_EQ(RunsDuring([&] { w->TolvModelerWithdrawalPercentYearEdit()->setText("70"); }), 0);
  EXPECT_NE(w->TolvModelerWithdrawalRateLabel()->text().toStdString(), before);
}

TEST_F(ControlHandlers, SlidersStoreAndRunOnlyAfterStartUp) {
  SampleCase();
  GlobalModule::fChanged = false;
  EXPECT_EQ(RunsDuring([&] { w->GrowthSlider()->setValue(20); }), 0);
  EXPECT_FALSE(GlobalModule::fChanged);
  // Until this flag is set the slider's handler neither stores nor runs. The next value is 24 and
  // not 20 again, since a slider set to the value it already has sends no signal.
  w->fCtrlEnabled = true;
  EXPECT_EQ(RunsDuring([&] { w->GrowthSlider()->setValue(24); }), 1);
  // Four slider steps make one percent: 24 gives 6 here, and 8 gives 2 for the inflation rate
  // below.
  EXPECT_EQ(GlobalModule::fLivingBenefitGrowthRate, 6);
  EXPECT_TRUE(GlobalModule::fChanged);
  EXPECT_EQ(RunsDuring([&] { w->IncomeInflationRateSlider()->setValue(8); }), 1);
  EXPECT_EQ(GlobalModule::fIncomeInflationRate, 2);
}

TEST_F(ControlHandlers, EveryRandomiseButtonWritesTheOpenCaseAndRunsOnce) {
  SampleCase();
  const QTemporaryDir folder;  // of its own: tests run side by side
  const fs::path casePath = fs::path(folder.path().toStdString()) / "ControlHandlersCase.tolv";
  // Set after SampleCase, so a file found at this path comes from one of the buttons and not from
  // setting up the case.
  GlobalModule::fClientDataPath = casePath.string();
  std::string previous;
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
           w->Randomizer1Btn31(), w->BevelButton1(), w->BevelButton2(), w->BevelButton3(), w->BevelButton4(),
           w->BevelButton5()}) {
    SCOPED_TRACE(button->objectName().toStdString());
    // A copy, not a reference, taken before the click, or the comparison below would hold the new
    // returns against themselves.
    const auto returns = w->fReturnValues;
    EXPECT_EQ(RunsDuring([&] { button->click(); }), 1);
    EXPECT_NE(w->fReturnValues, returns);
    const std::string written = FileText(casePath);
    EXPECT_FALSE(written.empty());
    // Comparing with the text the previous button left shows that this one wrote the file again;
    // an old file alone would pass the check for emptiness.
    EXPECT_NE(written, previous);
    previous = written;
  }
}

TEST_F(ControlHandlers, OnlineInfoOpensOneSecureAddressAndChangesNothing) {
  // Stands in for the desktop's services until the end of the test, so the click records the
  // address instead of opening a browser.
  ScopedFakeUI ui;
  SampleCase();
  GlobalModule::fChanged = false;
  EXPECT_EQ(RunsDuring([&] { w->InfoBtn()->click(); }), 0);
  ASSERT_EQ(ui->fOpened.size(), 1u);
  // rfind with position 0 looks at the start alone, so this asks whether the address begins with
  // https.
  EXPECT_EQ(ui->fOpened[0].rfind("https://", 0), 0u);
  EXPECT_FALSE(GlobalModule::fChanged);
  EXPECT_TRUE(ui->fShown.empty());
}

// Where no browser could show the page, a message names its address.
TEST_F(ControlHandlers, OnlineInfoWithNoBrowserNamesTheAddress) {
  ScopedFakeUI ui;
  // The fake still records the address but answers that it could not be opened.
  ui->fOpenAnswer = false;
  w->InfoBtn()->click();
  ASSERT_EQ(ui->fOpened.size(), 1u);
  ASSERT_EQ(ui->fShown.size(), 1u);
  EXPECT_EQ(ui->fShown[0].what, "message");
  EXPECT_NE(ui->fShown[0].text.find(ui->fOpened[0]), std::string::npos) << ui->fShown[0].text;
}

// The wheel moves the bars (up is negative) and the bars scroll their grids.
TEST_F(ControlHandlers, WheelMovesTheGridBarsWithinTheirRange) {
  SampleCase(40);
  w->resize(1000, 700);
  QScrollBar* y = w->LinearDetailScrollBarY();
  QScrollBar* x = w->LinearDetailScrollBarX();
  // Fatal, because the steps below need the room: the bars are to reach 2 and 1 without being
  // stopped by their maximum.
  ASSERT_GT(y->maximum(), 2);
  ASSERT_GT(x->maximum(), 1);
  EventArgs up;
  up.deltaY = -1;
  EXPECT_FALSE(w->DetailGrid_MouseWheel(up));
  // The bar already stands at 0, so a turn up has nowhere to go and must not take it below.
  EXPECT_EQ(y->value(), 0);

  std::vector<std::string> order;
  QObject::connect(y, &QScrollBar::valueChanged, [&] { order.push_back("Y"); });
  QObject::connect(x, &QScrollBar::valueChanged, [&] { order.push_back("X"); });
  EventArgs down;
  down.deltaY = 2;
  down.deltaX = 1;
  EXPECT_FALSE(w->DetailGrid_MouseWheel(down));
  EXPECT_EQ(y->value(), 2);
  EXPECT_EQ(x->value(), 1);
  // One entry for each bar also means that neither was moved twice for the one turn.
  EXPECT_EQ(order, (std::vector<std::string>{"Y", "X"}));

  EventArgs far;
  far.deltaY = 1000;
  w->DetailGrid_MouseWheel(far);
  EXPECT_EQ(y->value(), y->maximum());

  EventArgs sideways;
  sideways.deltaX = 3;
  const int incomeBar = w->LinearIncomeScrollBarY()->value();
  EXPECT_FALSE(w->LinearIncomeGrid_MouseWheel(sideways));
  // This handler moves only a vertical bar, so a purely sideways turn leaves it where it was.
  EXPECT_EQ(w->LinearIncomeScrollBarY()->value(), incomeBar);
}

// What the grid shows changes only when its bar's handler redraws it.
TEST_F(ControlHandlers, ARealWheelTurnAndABarSetByCodeScrollTheGrid) {
  SampleCase(40);
  w->resize(1000, 700);
  const std::pair<VyGrid*, QScrollBar*> grids[] = {{w->LinearIncomeGrid(), w->LinearIncomeScrollBarY()},
                                                    {w->DetailGrid(), w->LinearDetailScrollBarY()}};
  for (const auto& [grid, bar] : grids) {
    SCOPED_TRACE(grid->objectName().toStdString());
    const QImage before = grid->grab().toImage();
    // Qt gives wheel angles in eighths of a degree, so -120 is one 15 degree notch towards the
    // user. It has to arrive as one step down, moving the bar from 0 to 1.
    QWheelEvent wheel(QPointF(20, 40), grid->mapToGlobal(QPointF(20, 40)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid, &wheel);
    EXPECT_EQ(bar->value(), 1);
    EXPECT_NE(grid->grab().toImage(), before);
  }
  // Taken afresh, since the wheel has already scrolled this grid: the difference below can then
  // come only from the horizontal bar.
  const QImage before = w->DetailGrid()->grab().toImage();
  w->LinearDetailScrollBarX()->setValue(2);
  EXPECT_NE(w->DetailGrid()->grab().toImage(), before);
}
