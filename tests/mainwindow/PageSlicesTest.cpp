// The Home, Return Strings, Glossary, Accumulation and Distribution pages of
// the main window: sample rows typed from the page designs, the shape of their
// slices, their stacking order and their places when the window grows.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "tests/mainwindow/RowsDrawnLast.h"
#include "tests/mainwindow/WindowTestSupport.h"

namespace {

// Checks the built window against the rows that describe it, and against a hand-typed set of
// samples, so that a wrong row and a wrong build both show. The samples are looked up by name,
// first in the form's table and then in a live TolvWindow, and the two must agree with the typed
// values. The other tests take the rows of these pages' slices as the truth for places and
// stacking, then grow the window or read its pixels. Each test builds its own TolvWindow, so
// nothing carries over between them.
struct Sample {
  const char* name;
  const char* kind;
  const char* container;
  int page;  // of TabPanel1 (of GlossaryTabPanel for its lists), from 1
  // In window coordinates, not relative to the container: Label1 is typed at 60, 41 although its
  // Rectangle1 starts at 40, 38, which puts it 20, 3 inside.
  QRect bounds;
  const char* text;
  char align = '-';  // label alignment: 'L', 'C', 'R'; '-' for other kinds
  // Read for rectangles only; one typed without a fill is expected to be kGrey.
  std::optional<QColor> fill = std::nullopt;
  int border = 1;  // rectangles
  // For labels: whether the label paints its own background, compared with autoFillBackground.
  bool opaque = false;
};

// The fills the samples name; kWhite is also the text color expected of Label1, and kBlue the
// pixel color looked for in the column.
const QColor kBlue(0, 128, 255), kWhite(255, 255, 255), kGrey(204, 204, 204);

// The samples' pages are named as the form names them (its pages in this
// file's own namespace, apart from the other files of the unity build).
namespace PageSlicesTest {
using namespace TolvWindowForm;

// The container is the direct parent, so a label lying in a cell names its rectangle, while one
// standing straight on the page, such as SSClient2AmountLabel, names TabPanel1. Trailing fields
// may be left out; a label that is opaque must spell out fill and border to reach the last one,
// hence its "{}, 1, true".
const Sample kSamples[] = {
    // Home: header bars and the middle column.
    {"Rectangle1", "rectangle", "TabPanel1", kHomePage, {40, 38, 510, 25}, "", '-', kBlue, 0},
    {"Label1", "label", "Rectangle1", kHomePage, {60, 41, 470, 20}, "INCOME SOURCES", 'C'},
    {"Label3", "label", "Rectangle2", kHomePage, {709, 40, 457, 20}, "ASSETS", 'C'},
    {"Rectangle3", "rectangle", "TabPanel1", kHomePage, {537, 38, 152, 584}, "", '-', kBlue, 0},
    {"ImageWell1", "image well", "Rectangle3", kHomePage, {548, 62, 130, 130}, ""},
    {"AdvisorInfoBtn", "push button", "Rectangle3", kHomePage, {548, 299, 130, 30}, "Advisor Info"},
    {"Randomizer1Btn31", "push button", "Rectangle3", kHomePage, {548, 330, 130, 30}, "Randomizer"},
    // Home: income sources.
    {"ClientNamesLabel", "label", "Rectangle6", kHomePage, {53, 82, 350, 20}, "Client Name(s)", 'C'},
    {"Rectangle9", "rectangle", "TabPanel1", kHomePage, {40, 120, 252, 47}, "", '-', kWhite},
    {"CurrentAgeClient2AgeLabel", "label", "Rectangle9", kHomePage, {240, 144, 35, 20}, "Age 2", 'L'},
    {"ReliablePercentLabel", "label", "Rectangle13", kHomePage, {466, 144, 43, 20}, "60%", 'L'},
    {"HomeIncomeInflationRateLabel", "label", "Rectangle58", kHomePage, {311, 199, 207, 20}, "5.00%", 'C', {}, 1, true},
    {"SSClient1COLALabel", "label", "Rectangle17", kHomePage, {427, 257, 98, 20}, "0.00%", 'C'},
    {"SSClient2AmountLabel", "label", "TabPanel1", kHomePage, {304, 271, 96, 24}, "$0", 'L'},
    {"PensionClient1AmountLabel", "label", "Rectangle23", kHomePage, {304, 322, 97, 20}, "$0", 'L'},
    {"Label28", "label", "Rectangle28", kHomePage, {53, 361, 226, 20}, "Annuity SPIA/DIA Income Age", 'C'},
    {"AnnuityClient2COLALabel", "label", "TabPanel1", kHomePage, {427, 404, 96, 20}, "0.00%", 'C'},
    {"Rectangle35", "rectangle", "TabPanel1", kHomePage, {40, 510, 498, 47}, "", '-', kWhite},
    {"ContributionsClient1YearsLabel", "label", "Rectangle35", kHomePage, {350, 517, 35, 20}, "0", 'L'},
    {"Label36", "label", "Rectangle39", kHomePage, {423, 491, 105, 20}, "Total", 'C'},
    {"PVClient2AmountLabel", "label", "Rectangle40", kHomePage, {440, 602, 90, 20}, "$0", 'C'},
    {"Label37", "label", "Rectangle41", kHomePage, {52, 556, 282, 20}, "Present Value of Future Contributions", 'L'},
    // Home: assets, returns, living benefit and advisor.
    {"StartIncomeAgeClient1Label12423111", "label", "Rectangle42", kHomePage, {698, 106, 118, 20}, "Non-Qualified", 'L'},
    {"Label40", "label", "Rectangle43", kHomePage, {698, 63, 105, 20}, "Assets", 'C'},
    {"TotalAssetsLabel", "label", "Rectangle44", kHomePage, {1060, 152, 95, 20}, "$0", 'L'},
    {"Rectangle47", "rectangle", "TabPanel1", kHomePage, {873, 174, 128, 39}, "", '-', kGrey},
    {"LowRangeLabel", "label", "Rectangle49", kHomePage, {1109, 174, 51, 20}, "-10.00", 'R'},
    {"HomeLBGrowthRateLabel", "label", "Rectangle54", kHomePage, {811, 298, 74, 20}, "5.00%", 'C', {}, 1, true},
    {"Label57", "label", "Rectangle59", kHomePage, {701, 329, 119, 20}, "Roll-Up Rate Type:", 'L'},
    {"AdjustIncomeRateLabel", "label", "Rectangle34", kHomePage, {1102, 374, 64, 20}, "Rate", 'C'},
    {"AdvisorBusinessLabel", "label", "Rectangle61", kHomePage, {959, 526, 212, 20}, "Advisor Name", 'C'},
    {"AdvisorEmailLabel", "label", "Rectangle68", kHomePage, {959, 602, 212, 20}, "Email Address", 'C'},
    {"RollupTypeLabel", "label", "Rectangle132", kHomePage, {852, 329, 129, 20}, "Compound", 'C'},
    // Return Strings and Glossary.
    {"ReturnListbox", "list box", "TabPanel1", kReturnStringsPage, {40, 46, 500, 569}, ""},
    {"GlossaryTabPanel", "tab panel", "TabPanel1", kGlossaryPage, {40, 38, 1146, 577}, ""},
    {"DetailListbox", "list box", "GlossaryTabPanel", 6, {60, 76, 1106, 519}, ""},
    // Accumulation and Distribution.
    {"Rectangle69", "rectangle", "TabPanel1", kAccumulationPage, {154, 38, 186, 20}, "", '-', kGrey},
    {"Label22", "label", "Rectangle71", kAccumulationPage, {352, 38, 160, 20}, "Withdrawal Percentage", 'C'},
    {"DateLabel116", "label", "Rectangle72", kAccumulationPage, {359, 57, 146, 20}, "0%", 'C'},
    {"AccumulationAverageReturnLabel", "label", "Rectangle76", kAccumulationPage, {890, 57, 146, 20}, "3.01%", 'C'},
    {"Label69", "label", "Rectangle79", kDistributionPage, {339, 38, 182, 20}, "Withdrawal % Year 15", 'C'},
    {"Rectangle80", "rectangle", "TabPanel1", kDistributionPage, {339, 57, 182, 20}, "", '-', kWhite},
    {"WithdrawalPercent15YearLabel", "label", "Rectangle80", kDistributionPage, {339, 57, 182, 20}, "3.01%", 'C'},
    {"DistributionEndValueLabel", "label", "Rectangle82", kDistributionPage, {705, 57, 146, 20}, "$0", 'C'},
};

}  // namespace PageSlicesTest

char AlignmentOf(const QLabel& label) {
  // A label's alignment also carries vertical flags; without the mask a left-aligned, vertically
  // centered label would equal none of the values below.
  const Qt::Alignment h = label.alignment() & Qt::AlignHorizontal_Mask;
  // '?' is used by no sample, so a justified label, or one with no horizontal flag, fails the
  // comparison instead of passing as left.
  return h == Qt::AlignLeft ? 'L' : h == Qt::AlignRight ? 'R' : h == Qt::AlignHCenter ? 'C' : '?';
}

// A control that is neither a label nor a push button gives "", which is what the samples of
// rectangles, lists, panels and the image well carry as text.
std::string TextOf(QObject* control) {
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text().toStdString();
  if (auto* button = qobject_cast<QPushButton*>(control)) return button->text().toStdString();
  return {};
}

// The result points into rows, so the caller must keep that table alive and unchanged while using
// it. The first of two rows with one name wins; an unknown name gives nullptr.
const ControlRow* RowNamed(const TolvWindowForm::Rows& rows, const std::string& name) {
  for (const ControlRow& row : rows)
    if (row.name == name) return &row;
  return nullptr;
}

// The rows of the slices of these pages.
TolvWindowForm::Rows SliceRows() {
  TolvWindowForm::Rows rows;
  // The loop deduces one function type for the whole list, so a slice added here needs the same
  // signature as the others. All of them fill the same table, one page after the other.
  for (auto add : {TolvWindowForm::AddHomeRows, TolvWindowForm::AddReturnStringsRows, TolvWindowForm::AddGlossaryRows,
                   TolvWindowForm::AddAccumulationRows, TolvWindowForm::AddDistributionRows})
    add(rows);
  return rows;
}

// A control's place among its container's children: later ones are drawn
// over earlier ones.
int StackIndex(const TolvWindow& w, const char* name) {
  // The control is used without a null check, so the name must exist in the window.
  const QWidget* control = w.Control<QWidget>(name);
  // The index counts among the children of one parent, so two results can be compared only for
  // controls with the same parent. The cast is there because children() holds non-const pointers;
  // the control is only searched for, not changed.
  return static_cast<int>(control->parentWidget()->children().indexOf(const_cast<QWidget*>(control)));
}

}  // namespace

TEST(PageSlices, SampleRowsAreAsDesigned) {
  TolvWindow w;
  // The whole form's table, not just these slices; it is kept in a local because RowNamed returns
  // pointers into it.
  const TolvWindowForm::Rows rows = TolvWindowForm::Table();
  for (const Sample& s : PageSlicesTest::kSamples) {
    SCOPED_TRACE(s.name);
    const ControlRow* row = RowNamed(rows, s.name);
    // An ASSERT, since the row is read right after; a missing row ends the test, while a wrong
    // value lets the remaining samples run.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->kind, s.kind);
    EXPECT_EQ(row->parent, s.container);
    auto* control = w.Control<QWidget>(s.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(w.Bounds(control), s.bounds);
    EXPECT_EQ(TextOf(control), s.text);
    const std::string container = s.container;
    // Samples count pages from 1 and Page() from 0, so DetailListbox on page 6 must have Page(5)
    // of the Glossary's panel as its parent. For any other container the parent is the named
    // control itself.
    QWidget* expectedParent = container == "GlossaryTabPanel" ? w.GlossaryTabPanel()->Page(s.page - 1)
                              : container == "TabPanel1"      ? w.TabPanel1()->Page(s.page - 1)
                                                              : w.Control<QWidget>(container);
    EXPECT_EQ(control->parentWidget(), expectedParent);
    // For the Glossary's lists the page number counts that inner panel's pages, so it can't be
    // compared with a page of the main panel.
    if (container != "GlossaryTabPanel") {
      EXPECT_EQ(MainPageOf(w, control), s.page);
    }
    // A label typed with '-' would skip its background check along with its alignment.
    if (auto* label = qobject_cast<QLabel*>(control); label && s.align != '-') {
      EXPECT_EQ(AlignmentOf(*label), s.align);
      EXPECT_EQ(label->autoFillBackground(), s.opaque);
    }
    if (auto* rectangle = qobject_cast<FormRectangle*>(control)) {
      EXPECT_EQ(rectangle->FillColor(), s.fill.value_or(kGrey));
      EXPECT_EQ(rectangle->BorderWidth(), s.border);
    }
  }
  // The samples have no column for text color or for a page's caption, so these two are checked by
  // hand.
  EXPECT_EQ(w.Label1()->palette().color(QPalette::WindowText), kWhite);
  EXPECT_EQ(w.GlossaryTabPanel()->Caption(6), "Reference Calcs");
}

TEST(PageSlices, ValueLabelsShowTheirTextAsItStands) {
  TolvWindow w;
  w.ClientNamesLabel()->setText("<b>A</b>");
  // The format is the telling check: text() returns the string as set in either case, but a label
  // left on Qt's automatic format would take the tags for markup and show a bold A.
  EXPECT_EQ(w.ClientNamesLabel()->textFormat(), Qt::PlainText);
  EXPECT_EQ(w.ClientNamesLabel()->text(), "<b>A</b>");
}

// Where each control stands: where its row puts it, in window coordinates,
// whatever holds it. That each lies on its own page, within what holds it:
// WindowPages.ThePanelShowsEveryPageAndEachSliceLiesOnItsPage and
// WindowPages.EveryControlLiesInItsContainerOnItsPage.
TEST(PageSlices, EveryControlStandsWhereItsRowPutsIt) {
  TolvWindow w;
  // The loop keeps the returned table alive because it binds to it directly; taking the rows from
  // a member call on that temporary could leave them dangling.
  for (const ControlRow& row : SliceRows()) {
    const QRect placed(row.left, row.top, row.width, row.height);
    // A mismatch is reported and the loop goes on, so one run lists all the misplaced controls
    // with both rectangles.
    if (const QRect bounds = w.Bounds(w.Control<QWidget>(row.name)); bounds != placed)
      ADD_FAILURE() << row.name << " stands at " << testing::PrintToString(bounds) << ", where its row puts it at "
                    << testing::PrintToString(placed) << " in window coordinates";
  }
}

TEST(PageSlices, LaterControlsLieOverEarlierOnes) {
  TolvWindow w;
  // Both names must be children of one parent, or the two indexes say nothing about who covers
  // whom.
  const auto below = [&w](const char* lower, const char* upper) {
    EXPECT_LT(StackIndex(w, lower), StackIndex(w, upper)) << lower << " under " << upper;
  };
  // The first three pairs chain up, so Rectangle1 also lies under Rectangle4 without a check of
  // its own.
  below("Rectangle1", "Rectangle2");
  below("Rectangle2", "Rectangle3");  // the column covers the start of the "ASSETS" bar
  below("Rectangle3", "Rectangle4");  // the cells' borders lie over the column
  below("Rectangle3", "Rectangle42");
  // This label is a child of the page, not of Rectangle17. A child is drawn over its parent
  // anyway, but between siblings only the order keeps the text from being covered.
  below("Rectangle17", "SSClient2AmountLabel");
  below("Rectangle29", "AnnuityClient2COLALabel");
  below("Rectangle34", "Rectangle42");
  below("HomeLBWithdrawalRateLabel", "Rectangle58");
  below("Rectangle58", "Rectangle59");
  below("PVClient2AmountLabel", "PVClient1AmountLabel");
  TolvWindowForm::Rows home;
  // Only the Home slice is filled in, because the rule is about the end of this slice and rows of
  // later pages would stand after it.
  TolvWindowForm::AddHomeRows(home);
  // The design makes the roll-up type's cell last, over the cells around it.
  const RowsDrawnLast::PageEnd& end = *RowsDrawnLast::EndOf("Home");
  // The names standing after the closing cell, joined by ", " for the message; it can stay empty
  // while the check below still fails, which the message words separately.
  std::string after;
  for (const std::string& name : RowsDrawnLast::StandingAfter(home, end)) after += (after.empty() ? "" : ", ") + name;
  if (!RowsDrawnLast::EndsInPlace(home, end))
    ADD_FAILURE() << "The Home page's slice, AddHomeRows (mainwindow/TolvWindowFormHome.cpp), ends with Rectangle132 "
                     "and RollupTypeLabel, which the design draws over the cells around them; a control added to "
                     "the page goes before Rectangle132, and its line in TOLV_WINDOW_CONTROLS_HOME "
                     "(mainwindow/TolvWindowControls.h) before X(FormRectangle, Rectangle132). After them stand: "
                  << (after.empty() ? "nothing, but the two are not the slice's last rows" : after);
  // The rows' order was checked above; this looks at the built window, where the closing cell must
  // lie over its neighbors.
  for (const char* cell : {"Rectangle45", "Rectangle68"}) below(cell, "Rectangle132");
}

TEST(PageSlices, HomePageDrawsTheBordersOverTheBlueColumn) {
  TolvWindow w;
  // The page must be the one in front and the window shown, with its events handled, before the
  // grab, since hidden widgets aren't drawn into it.
  w.TabPanel1()->SetValue(TolvWindowForm::PanelValue(TolvWindowForm::kHomePage));
  w.show();
  QApplication::processEvents();
  const QImage area = w.DesignedArea()->grab().toImage();
  // The column is typed at left 537 and width 152, so its outermost pixels are at x 537 and 537 +
  // 152 - 1 = 688. It has no border of its own, so black there comes from cells drawn over it.
  EXPECT_EQ(area.pixelColor(537, 260), QColor(0, 0, 0));
  EXPECT_EQ(area.pixelColor(688, 100), QColor(0, 0, 0));
  // x 543 lies inside the column but left of the image well, which starts at 548, so nothing but
  // the fill shows.
  EXPECT_EQ(area.pixelColor(543, 100), kBlue);
  EXPECT_EQ(area.pixelColor(680, 50), kBlue);  // the column over the start of the "ASSETS" bar
}

TEST(PageSlices, GrowingTheWindowMovesOnlyTheLists) {
  TolvWindow w;
  w.show();
  w.SetSize(1426, 855);
  // Lets the resize reach the controls before their places are read.
  QApplication::processEvents();
  for (const ControlRow& row : SliceRows()) {
    // These are the kinds that grow; their new bounds are spelled out below.
    if (row.kind == "list box" || row.kind == "tab panel") continue;
    EXPECT_EQ(w.Bounds(w.Control<QWidget>(row.name)), QRect(row.left, row.top, row.width, row.height)) << row.name;
  }
  // From 500 x 569 to 500 x 769: this list takes the 200 pixels of extra height and keeps its
  // width.
  EXPECT_EQ(w.Bounds(w.ReturnListbox()), QRect(40, 46, 500, 769));
  // This panel grows both ways, from 1146 x 577 to 1346 x 777.
  EXPECT_EQ(w.Bounds(w.GlossaryTabPanel()), QRect(40, 38, 1346, 777));
  // DetailListbox, designed at 1106 x 519, gains 200 each way like the Glossary's panel around it,
  // so its right margin stays 20: 60 + 1306 = 1366 against 40 + 1346 = 1386.
  for (FormListBox* list : {w.HomeListbox(), w.ReturnStringsListbox(), w.AccumulationListbox(),
                            w.DistributionListbox(), w.TolvModelerListbox(), w.DetailListbox(),
                            w.ReferenceCalcsListbox()})
    EXPECT_EQ(w.Bounds(list), QRect(60, 76, 1306, 719)) << list->objectName().toStdString();
}
