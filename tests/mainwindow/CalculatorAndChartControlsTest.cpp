// The calculator, chart, modeler and slide controls that complete the main
// window's pages: their rows as the design gives them, the anchors, the
// hover box, the timer, the pictures, and a picture of the Reference Calcs page.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "app/GlobalModule.h"
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "model/ReturnSequences.h"
#include "platform/ResourcePictures.h"

namespace {

// One expected control. The rows serve two tests: one compares kind, container, page and place
// with the built window, the other takes the names and places to see what a resize moves.
struct TypedRow {
  // Looked up through Find, so it must match the control's name in the window exactly.
  const char* name;
  // A key of the map in ClassOfKind; a spelling that is not there makes the lookup throw.
  const char* kind;
  const char* container;  // "" for a page of TabPanel1
  // Page() counts from 0, so the test subtracts one before asking for the page.
  int page;               // from 1
  // Measured from the same origin for nested and top controls alike, not from the container:
  // HoverLabel is listed at 40,321 although it sits only 6,7 inside HoverBox at 34,314.
  QRect bounds;
};

// Typed from the design's tables, in creation order (the timer has no
// place), the pages named as the form names them (in this file's own
// namespace, apart from the other files of the unity build).
namespace CalculatorAndChartControlsTest {
using namespace TolvWindowForm;

// Some rows share a place on purpose: Label85 and Label86 have equal bounds, but the first sits
// directly on the page and the second inside Rectangle104, which lies over the first. The
// container column is what tells such pairs apart.
const TypedRow kRows[] = {
      {"Label95", "label", "Rectangle137", kDetailPage, {53, 76, 189, 20}},
      {"Rectangle138", "rectangle", "", kDetailPage, {261, 76, 115, 20}},
      {"InvestmentRateOfReturnLabel", "label", "Rectangle138", kDetailPage, {281, 76, 75, 19}},
      {"Rectangle105", "rectangle", "", kHomePage, {40, 445, 498, 47}},
      {"OtherIncomeClient1Label", "label", "Rectangle105", kHomePage, {50, 452, 170, 20}},
      {"OtherIncomeClient2Label", "label", "Rectangle105", kHomePage, {50, 469, 170, 20}},
      {"OtherIncomeClient1AgeLabel", "label", "Rectangle105", kHomePage, {240, 452, 35, 20}},
      {"OtherIncomeClient2AgeLabel", "label", "Rectangle105", kHomePage, {240, 469, 35, 20}},
      {"OtherIncomeClient1AmountLabel", "label", "Rectangle105", kHomePage, {304, 452, 99, 20}},
      {"OtherIncomeClient2AmountLabel", "label", "Rectangle105", kHomePage, {304, 469, 99, 20}},
      {"Label96", "label", "", kHomePage, {303, 426, 100, 20}},
      {"Rectangle106", "rectangle", "", kHomePage, {291, 426, 247, 20}},
      {"Label97", "label", "Rectangle106", kHomePage, {304, 426, 100, 20}},
      {"Label85", "label", "", kHomePage, {53, 426, 226, 20}},
      {"Rectangle104", "rectangle", "", kHomePage, {40, 426, 252, 20}},
      {"Label86", "label", "Rectangle104", kHomePage, {53, 426, 226, 20}},
      {"GroupBox3", "group box", "", kReferenceCalcsPage, {47, 38, 343, 288}},
      {"IRRListbox", "list box", "GroupBox3", kReferenceCalcsPage, {67, 74, 225, 190}},
      {"IRRRandomRadio", "radio button", "GroupBox3", kReferenceCalcsPage, {223, 281, 80, 20}},
      {"IRRInverseRadio", "radio button", "GroupBox3", kReferenceCalcsPage, {301, 281, 71, 20}},
      {"Label114", "label", "GroupBox3", kReferenceCalcsPage, {306, 74, 66, 20}},
      {"Label115", "label", "GroupBox3", kReferenceCalcsPage, {306, 92, 66, 20}},
      {"ForYearsLabel", "label", "GroupBox3", kReferenceCalcsPage, {306, 109, 66, 20}},
      {"BevelButton5", "bevel button", "GroupBox3", kReferenceCalcsPage, {67, 272, 144, 37}},
      {"Rectangle140", "rectangle", "GroupBox3", kReferenceCalcsPage, {307, 136, 65, 29}},
      {"AverageReturnLabel", "label", "Rectangle140", kReferenceCalcsPage, {319, 141, 42, 21}},
      {"GroupBox4", "group box", "", kReferenceCalcsPage, {47, 338, 343, 213}},
      {"Label98", "label", "GroupBox4", kReferenceCalcsPage, {67, 374, 139, 20}},
      {"InitialIncomeBaseEdit", "text field", "GroupBox4", kReferenceCalcsPage, {218, 373, 152, 22}},
      {"Label99", "label", "GroupBox4", kReferenceCalcsPage, {67, 407, 139, 20}},
      {"CurrentIncomeBaseEdit", "text field", "GroupBox4", kReferenceCalcsPage, {218, 406, 152, 22}},
      {"Label100", "label", "GroupBox4", kReferenceCalcsPage, {67, 440, 139, 20}},
      {"NumberOfYearsEdit", "text field", "GroupBox4", kReferenceCalcsPage, {218, 439, 152, 22}},
      {"Label101", "label", "GroupBox4", kReferenceCalcsPage, {67, 472, 139, 20}},
      {"ReturnLabel", "label", "GroupBox4", kReferenceCalcsPage, {218, 472, 139, 20}},
      {"RecalculateBtn", "push button", "GroupBox4", kReferenceCalcsPage, {154, 504, 130, 30}},
      {"GroupBox5", "group box", "", kReferenceCalcsPage, {402, 38, 343, 513}},
      {"FutureCurrentIncomeBaseEdit", "text field", "GroupBox5", kReferenceCalcsPage, {594, 74, 131, 22}},
      {"Label102", "label", "GroupBox5", kReferenceCalcsPage, {422, 75, 139, 20}},
      {"FutureNumberOfYearsEdit", "text field", "GroupBox5", kReferenceCalcsPage, {594, 141, 131, 22}},
      {"Label104", "label", "GroupBox5", kReferenceCalcsPage, {422, 142, 139, 20}},
      {"RollUpRateEdit", "text field", "GroupBox5", kReferenceCalcsPage, {594, 108, 36, 22}},
      {"Label103", "label", "GroupBox5", kReferenceCalcsPage, {422, 109, 139, 20}},
      {"Label106", "label", "GroupBox5", kReferenceCalcsPage, {422, 175, 139, 20}},
      {"CompoundFutureBaseLabel", "label", "GroupBox5", kReferenceCalcsPage, {594, 200, 139, 20}},
      {"Label107", "label", "GroupBox5", kReferenceCalcsPage, {438, 200, 74, 20}},
      {"SimpleFutureBaseLabel", "label", "GroupBox5", kReferenceCalcsPage, {594, 225, 139, 20}},
      {"Label108", "label", "GroupBox5", kReferenceCalcsPage, {438, 225, 74, 20}},
      {"Label109", "label", "GroupBox5", kReferenceCalcsPage, {641, 259, 15, 20}},
      {"AnnuityWithdrawalRateEdit", "text field", "GroupBox5", kReferenceCalcsPage, {594, 257, 36, 22}},
      {"Label110", "label", "GroupBox5", kReferenceCalcsPage, {422, 258, 160, 20}},
      {"Label105", "label", "GroupBox5", kReferenceCalcsPage, {641, 110, 15, 20}},
      {"Label111", "label", "GroupBox5", kReferenceCalcsPage, {422, 291, 208, 20}},
      {"Label112", "label", "GroupBox5", kReferenceCalcsPage, {438, 316, 74, 20}},
      {"Label113", "label", "GroupBox5", kReferenceCalcsPage, {438, 341, 74, 20}},
      {"SimplePaymentLabel", "label", "GroupBox5", kReferenceCalcsPage, {594, 341, 139, 20}},
      {"CompoundPaymentLabel", "label", "GroupBox5", kReferenceCalcsPage, {594, 316, 139, 20}},
      {"RecalculateFutureIncomeBtn", "push button", "GroupBox5", kReferenceCalcsPage, {508, 373, 130, 30}},
      {"LinearDetailScrollBarX", "scroll bar", "", kDetailPage, {40, 600, 1131, 15}},
      {"VerticalRectangle", "rectangle", "", kHomePage, {1184, 38, 2, 584}},
      {"HorizontalRectangle", "rectangle", "", kHomePage, {40, 621, 1146, 2}},
      {"Rectangle33", "rectangle", "", kHomePage, {688, 348, 252, 20}},
      {"Label51", "label", "Rectangle33", kHomePage, {698, 348, 232, 20}},
      {"QuickEditBtn1", "push button", "", kDetailPage, {1006, 57, 105, 30}},
      {"Rectangle107", "rectangle", "", kHomePage, {1000, 193, 94, 20}},
      {"Label48", "label", "Rectangle107", kHomePage, {1011, 195, 73, 16}},
      {"Rectangle108", "rectangle", "", kHomePage, {1093, 193, 92, 20}},
      {"HighRangeLabel", "label", "Rectangle108", kHomePage, {1109, 193, 51, 20}},
      {"Rectangle120", "rectangle", "", kTolvModelerPage, {1113, 38, 88, 62}},
      {"TolvModelerYearXLabel", "label", "Rectangle120", kTolvModelerPage, {1118, 70, 40, 17}},
      {"TolvModelerWithdrawalPercentYearEdit", "text field", "Rectangle120", kTolvModelerPage, {1165, 69, 30, 20}},
      {"TolvModelerWithdrawalLabel", "label", "Rectangle120", kTolvModelerPage, {1114, 42, 83, 22}},
      {"WithdrawalPercentRectangle", "rectangle", "", kTolvModelerPage, {1113, 98, 88, 31}},
      {"TolvModelerWithdrawalRateLabel", "label", "WithdrawalPercentRectangle", kTolvModelerPage, {1117, 104, 80, 18}},
      {"CashFlowCanvas", "canvas", "", kTolvModelerPage, {40, 141, 747, 229}},
      {"AccumulationCanvas", "canvas", "", kAccumulationPage, {40, 86, 1146, 528}},
      {"DistributionCanvas", "canvas", "", kDistributionPage, {40, 86, 1146, 526}},
      {"AssetsCanvas", "canvas", "", kTolvModelerPage, {40, 382, 747, 250}},
      {"BevelButton1", "bevel button", "", kAccumulationPage, {533, 39, 144, 37}},
      {"BevelButton2", "bevel button", "", kReturnStringsPage, {552, 46, 144, 37}},
      {"BevelButton3", "bevel button", "", kDistributionPage, {533, 39, 144, 37}},
      {"BevelButton4", "bevel button", "", kTolvModelerPage, {537, 38, 144, 37}},
      {"Rectangle121", "rectangle", "", kTolvModelerPage, {530, 98, 100, 31}},
      {"Label117", "label", "Rectangle121", kTolvModelerPage, {547, 98, 73, 16}},
      {"Label118", "label", "Rectangle121", kTolvModelerPage, {547, 112, 73, 16}},
      {"Rectangle139", "rectangle", "", kHomePage, {939, 348, 246, 20}},
      {"Label52", "label", "Rectangle139", kHomePage, {952, 347, 133, 20}},
      {"Label53", "label", "Rectangle139", kHomePage, {1120, 350, 55, 15}},
      {"SlideImageWell", "image well", "", kPresentationPage, {40, 38, 1054, 577}},
      {"PreviousBtn", "push button", "", kPresentationPage, {1106, 38, 80, 20}},
      {"NextBtn", "push button", "", kPresentationPage, {1106, 70, 80, 20}},
      {"LinearIncomeGrid", "grid control", "", kTolvModelerPage, {799, 196, 374, 436}},
      {"Label119", "label", "", kHomePage, {698, 214, 411, 15}},
      {"HoverBox", "placard", "", kTolvModelerPage, {34, 314, 230, 35}},
      {"HoverLabel", "label", "HoverBox", kTolvModelerPage, {40, 321, 220, 20}},
};

}  // namespace CalculatorAndChartControlsTest

// Turns a kind from the table into the class name that inherits() is asked about. Label, image
// well and placard all map to QLabel, so the kind check cannot tell those three apart; a subclass
// of the named class passes too.
const char* ClassOfKind(const std::string& kind) {
  static const std::map<std::string, const char*> kClasses{
      {"label", "QLabel"},           {"rectangle", "FormRectangle"},  {"group box", "QGroupBox"},
      {"list box", "FormListBox"},   {"radio button", "QRadioButton"}, {"bevel button", "FormBevelButton"},
      {"push button", "QPushButton"}, {"text field", "QLineEdit"},     {"scroll bar", "QScrollBar"},
      {"canvas", "Canvas"},          {"grid control", "VyGrid"},      {"image well", "QLabel"},
      {"placard", "QLabel"}};
  // at() throws std::out_of_range for an unknown kind instead of returning null, so a new kind in
  // kRows needs an entry here first.
  return kClasses.at(kind);
}

// Notes every event of these controls that reaches its method.
class EventNotingWindow : public TolvWindow {
public:
  // The overrides note the event and do not call the base method, so the window's own handlers
  // stay out of these tests and a click has no effect beyond its entry in the list.
  void IRRRandomRadio_Action() override { Note("IRRRandomRadio"); }
  void IRRInverseRadio_Action() override { Note("IRRInverseRadio"); }
  void BevelButton1_Action() override { Note("BevelButton1"); }
  void BevelButton2_Action() override { Note("BevelButton2"); }
  void BevelButton3_Action() override { Note("BevelButton3"); }
  void BevelButton4_Action() override { Note("BevelButton4"); }
  void BevelButton5_Action() override { Note("BevelButton5"); }
  void RecalculateBtn_Action() override { Note("RecalculateBtn"); }
  void RecalculateFutureIncomeBtn_Action() override { Note("RecalculateFutureIncomeBtn"); }
  void LinearDetailScrollBarX_ValueChanged() override { Note("LinearDetailScrollBarX"); }
  void QuickEditBtn1_Action() override { Note("QuickEditBtn1"); }
  void TolvModelerWithdrawalPercentYearEdit_TextChange() override { Note("TolvModelerWithdrawalPercentYearEdit"); }
  void CashFlowCanvas_Paint(EventArgs&) override { Note("CashFlowCanvas paint"); }
  void CashFlowCanvas_MouseExit() override { Note("CashFlowCanvas exit"); }
  // The position goes into the note, so a comparison of the list also proves that the mouse
  // coordinates arrive unchanged.
  void CashFlowCanvas_MouseMove(EventArgs& args) override {
    Note("CashFlowCanvas move " + std::to_string(args.x) + "," + std::to_string(args.y));
  }
  void AccumulationCanvas_Paint(EventArgs&) override { Note("AccumulationCanvas paint"); }
  void DistributionCanvas_Paint(EventArgs&) override { Note("DistributionCanvas paint"); }
  void AssetsCanvas_Paint(EventArgs&) override { Note("AssetsCanvas paint"); }
  void PreviousBtn_Action() override { Note("PreviousBtn"); }
  void NextBtn_Action() override { Note("NextBtn"); }
  // Notes the converted wheel steps. It returns true to report the wheel as handled, and the test
  // then expects the Qt event to be accepted.
  bool LinearIncomeGrid_MouseWheel(EventArgs& args) override {
    Note("LinearIncomeGrid " + std::to_string(args.deltaX) + "," + std::to_string(args.deltaY));
    return true;
  }
  void CashFlowStatusTimer_Action() override { Note("CashFlowStatusTimer"); }

  // Appends in order of arrival, so comparing fEvents checks the sequence and the number of events
  // as well as their names.
  void Note(const std::string& what) { fEvents.push_back(what); }
  std::vector<std::string> fEvents;
};

// Gives null both for a name that is not found and for an object that is no widget. A QTimer is of
// the second sort, which is why the timer is fetched by its own accessor and has no row.
QWidget* Widget(const TolvWindow& w, const char* name) { return qobject_cast<QWidget*>(w.Find(name)); }

}  // namespace

TEST(CalculatorAndChartControls, EveryRowHasItsKindContainerPageAndPlace) {
  TolvWindow w;
  for (const TypedRow& row : CalculatorAndChartControlsTest::kRows) {
    QWidget* control = Widget(w, row.name);
    // Stops the test here, since the checks below dereference the control.
    ASSERT_NE(control, nullptr) << row.name;
    EXPECT_TRUE(control->inherits(ClassOfKind(row.kind))) << row.name << " " << row.kind;
    QWidget* page = w.TabPanel1()->Page(row.page - 1);
    // An empty container name means that the page itself must be the direct parent.
    QWidget* container = *row.container ? Widget(w, row.container) : page;
    EXPECT_EQ(control->parentWidget(), container) << row.name;
    // The parent check covers one level only. This one follows the whole chain, as for
    // AverageReturnLabel, which lies in Rectangle140, in GroupBox3, on its page.
    EXPECT_TRUE(page->isAncestorOf(control)) << row.name;
    EXPECT_EQ(w.Bounds(control), row.bounds) << row.name;
  }
  QTimer* timer = w.CashFlowStatusTimer();
  ASSERT_NE(timer, nullptr);
  // As a child of the window the timer is deleted along with it, so it cannot fire into a
  // destroyed window.
  EXPECT_EQ(timer->parent(), &w);
}

TEST(CalculatorAndChartControls, StartStateOfRadiosHoverBoxAndTimer) {
  EventNotingWindow w;
  EXPECT_TRUE(w.fEvents.empty());  // building runs no handler
  w.show();
  // The page of the hover box has to be the one on show: isVisible() is false for anything on a
  // hidden page, and the hover box checks below would then pass without proving anything.
  w.TabPanel1()->SetValue(TolvWindowForm::PanelValue(TolvWindowForm::kTolvModelerPage));
  // Lets the pending show and paint events arrive now, so that their notes are dropped by the
  // clear below and do not turn up among the radio events.
  QApplication::processEvents();
  w.fEvents.clear();  // the canvases painted
  EXPECT_TRUE(w.IRRRandomRadio()->isChecked());
  EXPECT_FALSE(w.IRRInverseRadio()->isChecked());
  EXPECT_FALSE(w.HoverBox()->isVisible());
  EXPECT_FALSE(w.HoverLabel()->isVisible());
  // The counterpart to the two checks above: a control on the same page is visible, so the hover
  // box is hidden by its own state and not by its page.
  EXPECT_TRUE(w.CashFlowCanvas()->isVisible());
  EXPECT_FALSE(w.CashFlowStatusTimer()->isActive());
  EXPECT_EQ(w.CashFlowStatusTimer()->interval(), 100);

  // Checking one radio unchecks the other, as both share a parent. The list below has one entry
  // for each change, so the radio that goes off must not report an action.
  w.IRRInverseRadio()->setChecked(true);
  EXPECT_FALSE(w.IRRRandomRadio()->isChecked());
  w.IRRRandomRadio()->click();
  EXPECT_FALSE(w.IRRInverseRadio()->isChecked());
  EXPECT_EQ(w.fEvents, (std::vector<std::string>{"IRRInverseRadio", "IRRRandomRadio"}));

  // The hover label moves and shows with its box.
  w.HoverBox()->move(100, 50);
  // The label was never shown by itself; being a child, it appears with its box. Its position is
  // relative to the box and so survives the move: 40 - 34 = 6 and 321 - 314 = 7.
  w.HoverBox()->show();
  EXPECT_TRUE(w.HoverLabel()->isVisible());
  EXPECT_EQ(w.HoverLabel()->pos(), QPoint(6, 7));
}

// The window is never shown here. Clicks, value changes, grabs and sent events all work on a
// hidden window, which keeps stray paint events out of the exact list compared below.
TEST(CalculatorAndChartControls, EveryEventReachesItsMethod) {
  EventNotingWindow w;
  // click() does nothing on a disabled button, so this also requires that all ten start enabled.
  // The order of this list is the order of the first ten expected notes.
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
           w.BevelButton1(), w.BevelButton2(), w.BevelButton3(), w.BevelButton4(), w.BevelButton5(),
           w.RecalculateBtn(), w.RecalculateFutureIncomeBtn(), w.QuickEditBtn1(), w.PreviousBtn(), w.NextBtn()})
    button->click();
  // A scroll bar signals only a real change, so the value must differ from its starting 0.
  w.LinearDetailScrollBarX()->setValue(5);
  w.TolvModelerWithdrawalPercentYearEdit()->setText("70");
  // grab() renders the canvas into a picture and thereby forces a paint, even in a window that is
  // not on screen.
  for (Canvas* canvas : {w.CashFlowCanvas(), w.AccumulationCanvas(), w.DistributionCanvas(), w.AssetsCanvas()})
    canvas->grab();
  // The first position is local to the canvas and is the one expected in the note; the global one
  // is derived from it so that the two agree.
  QMouseEvent move(QEvent::MouseMove, QPointF(12, 34), w.CashFlowCanvas()->mapToGlobal(QPointF(12, 34)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w.CashFlowCanvas(), &move);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(w.CashFlowCanvas(), &leave);
  const QPointF at(30, 40);
  // Qt reports 120 units for one notch of a common wheel, positive when turned away from the user.
  // Two notches towards the user give -240, which must reach the method as a deltaY of 2: divided
  // by 120 and with the sign turned.
  QWheelEvent wheel(at, w.LinearIncomeGrid()->mapToGlobal(at), QPoint(), QPoint(0, -2 * 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w.LinearIncomeGrid(), &wheel);
  EXPECT_TRUE(wheel.isAccepted());

  // The whole list is compared at once, so a missing, doubled or misplaced event fails just as a
  // wrong name does.
  EXPECT_EQ(w.fEvents, (std::vector<std::string>{
                           "BevelButton1", "BevelButton2", "BevelButton3", "BevelButton4", "BevelButton5",
                           "RecalculateBtn", "RecalculateFutureIncomeBtn", "QuickEditBtn1", "PreviousBtn", "NextBtn",
                           "LinearDetailScrollBarX", "TolvModelerWithdrawalPercentYearEdit", "CashFlowCanvas paint",
                           "AccumulationCanvas paint", "DistributionCanvas paint", "AssetsCanvas paint",
                           "CashFlowCanvas move 12,34", "CashFlowCanvas exit", "LinearIncomeGrid 0,2"}));

  // The timer fires once it is switched on.
  w.fEvents.clear();
  // Single shot, because a repeating timer of 1 ms could fire more than once before the loop ends
  // and leave extra entries. start(1) also replaces the interval of 100 ms.
  w.CashFlowStatusTimer()->setSingleShot(true);
  w.CashFlowStatusTimer()->start(1);
  // The loop ends at the first noted event; the limit of 5 s only keeps a timer that never fires
  // from blocking the run.
  QElapsedTimer waited;
  waited.start();
  while (w.fEvents.empty() && waited.elapsed() < 5000) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_EQ(w.fEvents, std::vector<std::string>{"CashFlowStatusTimer"})
      << "the events heard within 5 s of a timer of 1 ms, where only a hang hears none";
}

// Siblings are stacked in creation order with the latest on top, so a rectangle created after a
// label hides it. Creating the two in the other order would bring the covered label to the front.
TEST(CalculatorAndChartControls, CoveredLabelsLieUnderTheirRectangles) {
  TolvWindow w;
  for (const auto& [covered, cover] : {std::pair{"Label85", "Rectangle104"}, std::pair{"Label96", "Rectangle106"}}) {
    QWidget* label = Widget(w, covered);
    QWidget* page = label->parentWidget();
    // The label's parent is the page, so its geometry is already in the coordinates childAt()
    // expects. For Label85 the point asked for is 165,435.
    QWidget* top = page->childAt(label->geometry().center());
    ASSERT_NE(top, nullptr) << covered;
    // childAt() returns the innermost child, so the hit may be a label inside the covering
    // rectangle, such as Label86 in Rectangle104, instead of the rectangle itself.
    EXPECT_TRUE(top == Widget(w, cover) || top->parentWidget() == Widget(w, cover)) << covered;
  }
}

TEST(CalculatorAndChartControls, SettingsOfTheOnlyControlsOfTheirKind) {
  TolvWindow w;
  FormListBox* list = w.IRRListbox();
  EXPECT_EQ(list->columnCount(), 3);
  // The three widths add up to 225, the full width of the list box in the table.
  EXPECT_EQ(list->ColumnWidths(), "50,100,75");
  EXPECT_EQ(list->ListCount(), 0);
  EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  // With sorting off the rows keep the order in which they are added. Sorted as text, year 10
  // would come before year 2.
  EXPECT_FALSE(list->isSortingEnabled());

  QScrollBar* bar = w.LinearDetailScrollBarX();
  EXPECT_EQ(bar->orientation(), Qt::Horizontal);
  // Minimum, maximum, value, single step and page step are put in one vector so that a failure
  // prints all five together.
  EXPECT_EQ(std::vector<int>({bar->minimum(), bar->maximum(), bar->value(), bar->singleStep(), bar->pageStep()}),
            std::vector<int>({0, 100, 0, 1, 20}));
  // Without tracking, dragging the slider reports its value on release and not at each step on the
  // way; setValue() still reports at once.
  EXPECT_FALSE(bar->hasTracking());

  EXPECT_EQ(w.SlideImageWell()->toolTip(), "Slide1");
  // Equal sizes mean that the well holds the picture unscaled.
  EXPECT_EQ(w.SlideImageWell()->pixmap().size(), ResourcePictures::Get("Slide1").size());
  // Checked first because a picture that failed to load has no size worth comparing with the icon
  // sizes below.
  EXPECT_FALSE(ResourcePictures::Get("randomizer").isNull());
  for (FormBevelButton* button : {w.BevelButton1(), w.BevelButton2(), w.BevelButton3(), w.BevelButton4(),
                                  w.BevelButton5()}) {
    EXPECT_EQ(button->iconSize(), ResourcePictures::Get("randomizer").size()) << button->objectName().toStdString();
    EXPECT_TRUE(button->text().isEmpty());
  }

  EXPECT_EQ(w.Label117()->palette().color(QPalette::WindowText), QColor(255, 255, 255));
  EXPECT_EQ(w.Rectangle121()->FillColor(), QColor(0, 128, 255));
  // The mask drops the vertical flags, which are part of the same value and would otherwise spoil
  // the comparison.
  EXPECT_EQ(w.HighRangeLabel()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_TRUE(w.ReturnLabel()->autoFillBackground());
  EXPECT_FALSE(w.Label86()->autoFillBackground());
}

TEST(CalculatorAndChartControls, EnlargingTheWindowMovesAndGrowsOnlyTheAnchoredControls) {
  TolvWindow w;
  std::map<std::string, QRect> before;
  // Recorded before the resize, as the expected place of the controls that have no anchor to
  // follow.
  for (const TypedRow& row : CalculatorAndChartControlsTest::kRows) before[row.name] = w.Bounds(Widget(w, row.name));
  const int dx = 200, dy = 120;
  w.SetSize(1226 + dx, 655 + dy);
  // An offset on x or y is a control that moves with the right or bottom edge; one on width or
  // height is a control that stretches. AssetsCanvas does both: its top goes from 382 to 502 and
  // its width from 747 to 947, while its height stays 250.
  const std::map<std::string, QRect> moved{
      {"CashFlowCanvas", {40, 141, 747 + dx, 229 + dy}},
      {"AccumulationCanvas", {40, 86, 1146 + dx, 528 + dy}},
      {"DistributionCanvas", {40, 86, 1146 + dx, 526 + dy}},
      {"SlideImageWell", {40, 38, 1054 + dx, 577 + dy}},
      {"AssetsCanvas", {40, 382 + dy, 747 + dx, 250}},
      {"LinearIncomeGrid", {799 + dx, 196, 374, 436 + dy}},
      {"LinearDetailScrollBarX", {40, 600 + dy, 1131 + dx, 15}},
      {"PreviousBtn", {1106 + dx, 38, 80, 20}},
      {"NextBtn", {1106 + dx, 70, 80, 20}},
  };
  for (const TypedRow& row : CalculatorAndChartControlsTest::kRows) {
    const auto found = moved.find(row.name);
    // A control without an entry in moved must stay exactly where it was, so giving another
    // control an anchor means adding it to that map.
    const QRect expected = found == moved.end() ? before[row.name] : found->second;
    EXPECT_EQ(w.Bounds(Widget(w, row.name)), expected) << row.name;
  }
  // The gap between the two canvases must outlast the resize. QRect::bottom() is the last row
  // inside, hence the extra 1: 502 - 489 - 1 = 12, the same as 382 - (141 + 229) before it.
  EXPECT_EQ(w.Bounds(w.AssetsCanvas()).top() - w.Bounds(w.CashFlowCanvas()).bottom() - 1, 12);
}

// The order differs from creation order, in which FutureNumberOfYearsEdit comes before
// RollUpRateEdit, so Qt's default tab chain would not give this result.
TEST(CalculatorAndChartControls, TabInTheFutureIncomeBoxFollowsTheTabNumbers) {
  TolvWindow w;
  w.show();
  w.TabPanel1()->SetValue(TolvWindowForm::PanelValue(TolvWindowForm::kReferenceCalcsPage));
  // Qt has a focus widget only while a window is active. Without this and the event processing
  // after it, focusWidget() could be null and the lines below would dereference it.
  QApplication::setActiveWindow(&w);
  QApplication::processEvents();
  w.FutureCurrentIncomeBaseEdit()->setFocus();
  std::vector<std::string> visited{QApplication::focusWidget()->objectName().toStdString()};
  for (int i = 0; i < 3; ++i) {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // Sent to whichever field has the focus at that moment, so each round starts from where the
    // last one ended; three presses visit four fields.
    QApplication::sendEvent(QApplication::focusWidget(), &tab);
    visited.push_back(QApplication::focusWidget()->objectName().toStdString());
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"FutureCurrentIncomeBaseEdit", "RollUpRateEdit",
                                               "FutureNumberOfYearsEdit", "AnnuityWithdrawalRateEdit"}));
}

// Checks only that a picture can be rendered and written. Its contents are not compared with
// anything and are meant to be looked at.
TEST(CalculatorAndChartControls, PictureOfTheReferenceCalcsPage) {
  TolvWindow w;
  // The IRR list as the start-up sets it and a case of ten years fills it.
  const char* headings[] = {"YEAR", "RETURNS", "IRR"};
  for (int column = 0; column < 3; ++column) w.IRRListbox()->SetHeading(column, headings[column]);
  for (int row = 1; row <= 10; ++row) w.IRRListbox()->AddRow(std::to_string(row));
  // A static shared by the whole test program, unlike the members of the window set below, hence
  // the ResetGlobals call once the list is filled.
  GlobalModule::fDuration = 10;
  const double returns[] = {7, -3, 12, 5, 0, -10, 20, 8, 1, 4};
  // The window's array is indexed by year from 1 while the local one starts at 0: year 1 takes 7
  // and year 10 takes 4, and slot 0 is left alone.
  for (int year = 1; year <= 10; ++year) w.fReturnValues[std::size_t(year)] = returns[year - 1];
  w.fAverageReturn = ReturnSequences::AnnualisedReturn(w, 10, 10, false);
  w.InitReturnListBox();
  w.RandomListBoxInit();
  GlobalModule::ResetGlobals();
  w.TabPanel1()->SetValue(TolvWindowForm::PanelValue(TolvWindowForm::kReferenceCalcsPage));
  const std::filesystem::path folder = std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "mainwindow";
  // Creates missing parent folders too and is content if the folder already exists, so repeated
  // runs work; save() would not create it.
  std::filesystem::create_directories(folder);
  // Renders the window without showing it, with the page chosen above in front.
  const QImage page = w.grab().toImage();
  ASSERT_FALSE(page.isNull());
  EXPECT_TRUE(page.save(QString::fromStdString((folder / "ReferenceCalcs-ten-years.png").string())));
}
