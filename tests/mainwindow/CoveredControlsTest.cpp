// No control of a main-window page hides a label or field of the same page
// where the design does not mean it to. A control made later is drawn over
// those made before it, so a row added to a page's slice lies under every
// row the design makes after every page's own (the Detail page's Quick Edit
// button among them), wherever it stands in the slice. The overlaps the
// design means are listed below, each with why; every other overlap is
// derived from the form and named with both controls and the page, but
// where one of them lies outside what holds it, which the layout check
// names (tests/common/MainWindowLayout.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QFontMetrics>
#include <QLabel>
#include <QRect>
#include <QSize>
#include <QWidget>

#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "platform/FormWindow.h"
#include "platform/TabPanel.h"
#include "tests/common/MainWindowFormCheck.h"
#include "tests/common/MainWindowLayout.h"

// Helpers of this file, apart from the other files of the unity build.
namespace CoveredControlsTest {

using TolvWindowForm::Rows;

constexpr const char* kDesignedOverlapsName = "kDesignedOverlaps (tests/mainwindow/CoveredControlsTest.cpp)";

// A control the design lets others lie over, with those others and why.
struct DesignedOverlap {
  const char* covered;
  std::vector<std::string> over;
  const char* why;
};

const DesignedOverlap kDesignedOverlaps[] = {
    {"Label96",
     {"Rectangle106", "Label97"},
     "a copy of the caption \"Annual Amount\" that the design leaves under the cell showing it"},
    {"Label85",
     {"Rectangle104", "Label86"},
     "an earlier caption that the design leaves under the cell \"Other Income Age\""},
    {"Label77", {"Label78"}, "two lines of one caption, \"Annuity Purchase\" over \"Amount\", closer than a line"},
    {"IRRRandomRadio", {"IRRInverseRadio"}, "two buttons the design sets 2 units into each other, past the caption"},
};

// Kinds that lie behind what lies on them, whose cover the design never
// minds: containers under their contents, cells under their captions and
// under the cells beside them, the charts under the hover box, pictures.
const std::set<std::string> kBackdrops{"rectangle", "group box", "tab panel", "placard",
                                       "canvas",    "image well", "separator"};

bool MeantByTheDesign(const std::string& covered, const std::string& over) {
  return std::ranges::any_of(kDesignedOverlaps, [&](const DesignedOverlap& designed) {
    return designed.covered == covered && std::ranges::find(designed.over, over) != designed.over.end();
  });
}

// A control's containers from the designed area down, the control last.
std::vector<const QWidget*> Lineage(const FormWindow& form, const QWidget* control) {
  std::vector<const QWidget*> lineage;
  for (const QWidget* at = control; at && at != form.DesignedArea(); at = at->parentWidget())
    lineage.insert(lineage.begin(), at);
  return lineage;
}

// Whether the one is drawn over the other: neither holds the other, both lie
// on one page of every tab panel that holds them, and the one comes later
// among the children of the first container they do not share.
bool DrawnOver(const FormWindow& form, const QWidget* upper, const QWidget* lower) {
  const auto above = Lineage(form, upper), below = Lineage(form, lower);
  const auto [up, low] = std::ranges::mismatch(above, below);
  if (up == above.end() || low == below.end()) return false;
  const QWidget* shared = (*up)->parentWidget();
  if (qobject_cast<const TabPanel*>(shared)) return false;  // two pages of a panel
  const QObjectList& children = shared->children();
  return children.indexOf(const_cast<QWidget*>(*up)) > children.indexOf(const_cast<QWidget*>(*low));
}

// What a control draws, within its containers: a label on one line its text's
// line, midway down its height, over its whole width (a value may fill it),
// or its whole rectangle where it fills its background over another; every
// other control its whole rectangle.
QRect Drawn(const FormWindow& form, const QWidget* control, bool onTop) {
  QRect drawn = form.Bounds(control);
  for (const QWidget* container : Lineage(form, control)) drawn &= form.Bounds(container);
  const auto* label = qobject_cast<const QLabel*>(control);
  if (!label || label->wordWrap() || (onTop && label->autoFillBackground())) return drawn;
  const QRect box = form.Bounds(control);
  const int line = QFontMetrics(label->font()).height();
  return drawn & QRect(box.left(), box.top() + (box.height() - line) / 2, box.width(), line);
}

// A control drawn over a label or field of its page, and where.
struct Cover {
  std::string upper, lower;
  QRect where;
  bool operator==(const Cover& other) const { return upper == other.upper && lower == other.lower; }
};

// Every control drawn over a label or field by more than a unit each way
// (cells side by side lie on one another's one-unit borders), the design's
// own overlaps included, as the form is laid out now.
std::vector<Cover> Covers(const FormWindow& form, const Rows& rows) {
  std::vector<std::pair<const ControlRow*, const QWidget*>> controls;
  for (const ControlRow& row : rows)
    if (const auto* widget = form.Control<QWidget>(row.name)) controls.emplace_back(&row, widget);
  std::vector<Cover> covers;
  for (const auto& [low, lower] : controls) {
    if (kBackdrops.contains(low->kind)) continue;
    const QRect below = Drawn(form, lower, false);
    for (const auto& [up, upper] : controls) {
      const QRect where = Drawn(form, upper, true) & below;
      if (where.width() > 1 && where.height() > 1 && DrawnOver(form, upper, lower))
        covers.push_back({up->name, low->name, where});
    }
  }
  return covers;
}

const ControlRow& RowNamed(const Rows& rows, const std::string& name) {
  return *std::ranges::find(rows, name, &ControlRow::name);
}

// The page of TabPanel1 that a control lies on, from 1; 0 for none.
int PageOf(const FormWindow& form, const QWidget* control) {
  const auto* panel = form.Control<TabPanel>("TabPanel1");
  const auto lineage = Lineage(form, control);
  for (int page = 0; panel && lineage.size() > 1 && page < panel->PageCount(); ++page)
    if (lineage[1] == panel->Page(page)) return page + 1;
  return 0;
}

bool AmongTheLaterRows(const std::string& name) {
  Rows later;
  TolvWindowForm::kLaterSlice.add(later);
  return std::ranges::find(later, name, &ControlRow::name) != later.end();
}

std::string Described(const FormWindow& form, const Rows& rows, const Cover& cover, const std::string& laidOut) {
  const ControlRow& upper = RowNamed(rows, cover.upper);
  const ControlRow& lower = RowNamed(rows, cover.lower);
  const int page = PageOf(form, form.Control<QWidget>(cover.lower));
  const auto& row = TolvWindowForm::kPages[page - 1];
  const std::string later =
      AmongTheLaterRows(upper.name) && !AmongTheLaterRows(lower.name)
          ? std::string(", a row the design makes after every page's own (") + TolvWindowForm::kLaterSlice.addName +
                "), so that no row of the page's own slice lies over it"
          : "";
  return std::string(row.caption) + " (" + row.file + "): " + upper.name + ", a " + upper.kind + later + ", covers " +
         lower.name + ", a " + lower.kind + ", " + testing::PrintToString(cover.where) + " of what it shows, " +
         laidOut + ": a control made later is drawn over those made before it, so move the one added (with its "
         "cell) where nothing of the page lies, or, where the design means the overlap, list it in " +
         kDesignedOverlapsName + " with why\n";
}

// Whether a cover is the layout check's to name: one of the two controls,
// or a container of it, lies outside what holds it (past its page's edge,
// under the page's frame), which WindowPages.EveryControlLiesInItsContainerOnItsPage
// names with its remedy; once it stands inside, what it covers is judged.
bool LeftToTheLayoutCheck(const FormWindow& form, const std::vector<MainWindowLayout::Outside>& outside,
                          const Cover& cover) {
  return MainWindowLayout::OutsideOrWithinOne(outside, *form.Control<QWidget>(cover.upper)) ||
         MainWindowLayout::OutsideOrWithinOne(outside, *form.Control<QWidget>(cover.lower));
}

// The covers of the form built from the rows, each once, as the window shows
// the page and as the report prints it, and the faults among them: each the
// design does not mean and the layout check leaves to this one.
struct CoverCheck {
  std::vector<Cover> seen;
  std::string faults;
};

CoverCheck CheckCovers(const Rows& rows) {
  FormWindow form(TolvWindowForm::Record());
  if (std::string stopped = BuildMainWindowForm(form, rows); !stopped.empty()) return {{}, stopped};
  const std::vector<MainWindowLayout::Outside> outside = MainWindowLayout::ControlsOutside(rows);
  const WindowRecord record = TolvWindowForm::Record();
  const std::pair<QSize, std::string> layouts[] = {
      {{record.width, record.height}, "at the window's designed size"},
      {{TolvWindow::kReportWidth, TolvWindow::kReportHeight}, "at the size the report draws the page at"},
  };
  CoverCheck check;
  for (const auto& [size, laidOut] : layouts) {
    form.HoldAreaSize(size);
    for (const Cover& cover : Covers(form, rows)) {
      if (std::ranges::find(check.seen, cover) != check.seen.end()) continue;
      check.seen.push_back(cover);
      if (!MeantByTheDesign(cover.lower, cover.upper) && !LeftToTheLayoutCheck(form, outside, cover))
        check.faults += Described(form, rows, cover, laidOut);
    }
  }
  return check;
}

// The overlaps of kDesignedOverlaps that the covers seen no longer hold.
std::string OverlapsNoLongerMade(const std::vector<Cover>& seen) {
  std::string faults;
  for (const DesignedOverlap& designed : kDesignedOverlaps)
    for (const std::string& over : designed.over)
      if (std::ranges::find(seen, Cover{over, designed.covered, {}}) == seen.end())
        faults += std::string(designed.covered) + " and " + over + ", an overlap of " + kDesignedOverlapsName +
                  ", no longer overlap: take " + over + " out of its row\n";
  return faults;
}

TEST(CoveredControls, NoControlCoversALabelOrFieldOfItsPageButWhereTheDesignMeansIt) {
  const CoverCheck check = CheckCovers(TolvWindowForm::Table());
  if (const std::string faults = check.faults + OverlapsNoLongerMade(check.seen); !faults.empty())
    ADD_FAILURE() << faults;
}

// A caption cell added to a page of a table of its own (the window's panel
// and the Detail page's Quick Edit, a row made later, where no change to the
// pages reaches), as the page's recipe adds one, at each place: under Quick
// Edit it is hidden and named with the button and the page; beside the
// button, sharing a unit of its edge, or at the same place on another page,
// nothing of it is named; under the button and past the page's edge, it is
// left to the layout check, which names it.
TEST(CoveredControls, ACellAddedUnderAControlMadeLaterIsNamedWithItAndThePage) {
  struct Case {
    const char* where;
    int page;
    QRect cell;
    std::string faults;
  };
  const Case cases[] = {
      {"under Quick Edit", TolvWindowForm::kDetailPage, {1000, 57, 186, 20},
       "Detail (mainwindow/TolvWindowFormDetail.cpp): QuickEditBtn1, a push button, a row the design makes after "
       "every page's own (AddLaterRows), so that no row of the page's own slice lies over it, covers AddedCaption, "
       "a label, 101 x 14 at (1010, 60) of what it shows, at the window's designed size: a control made later is "
       "drawn over those made before it, so move the one added (with its cell) where nothing of the page lies, or, "
       "where the design means the overlap, list it in kDesignedOverlaps "
       "(tests/mainwindow/CoveredControlsTest.cpp) with why\n"},
      {"right of Quick Edit, its caption on the button's last unit", TolvWindowForm::kDetailPage,
       {1100, 57, 86, 20}, ""},
      {"at Quick Edit's place on the Return Strings page", TolvWindowForm::kReturnStringsPage, {1000, 57, 186, 20}, ""},
      {"under Quick Edit and past the page's edge", TolvWindowForm::kDetailPage, {1000, 57, 286, 20}, ""},
  };
  for (const Case& c : cases) {
    Rows rows;
    TolvWindowForm::AddWindowRows(rows);
    TolvWindowForm::PageRows page(rows, c.page);
    page.Add("rectangle", "AddedCell", "TabPanel1", c.cell.x(), c.cell.y(), c.cell.width(), c.cell.height());
    page.Add("label", "AddedCaption", "AddedCell", c.cell.x() + 10, c.cell.y(), c.cell.width() - 20, c.cell.height(),
             "Tax Rate");
    TolvWindowForm::AddDetailQuickEditButton(rows);
    EXPECT_EQ(CheckCovers(rows).faults, c.faults) << c.where;
  }
}

}  // namespace CoveredControlsTest
