/*
 * Builds a plain form from the main window's rows, has each control that reaches past its
 * container measured, and turns the results into lines a failing test can print. ControlsOutside
 * drops the overhangs listed as designed and words the rest, while OverhangsNoLongerMade checks
 * that list the other way round, for entries without an overhang. Both measure afresh through
 * EveryOverhang on each call and keep no state. OutsideOrWithinOne and OnPage only search a result
 * the caller already holds.
 */
#include "tests/common/MainWindowLayout.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <QWidget>

#include "platform/FormWindow.h"
#include "tests/common/ControlsInside.h"
#include "tests/common/MainWindowFormCheck.h"

namespace {

using TolvWindowForm::Rows;

constexpr const char* kDesignedOverhangsName = "kDesignedOverhangs (tests/common/MainWindowLayout.cpp)";

// The design's own overhangs: captions that reach a unit or two past their
// cells, at most so far.
struct DesignedOverhang {
  const char* control;
  int units;
};
constexpr DesignedOverhang kDesignedOverhangs[] = {{"Label52", 1}, {"Label79", 1}, {"Label81", 1}, {"Label83", 2}};

// Both the name and the distance must fit: Label83 at 2 units is let through, at 3 it is reported
// like any other control.
bool Designed(const ControlOutside& outside) {
  return std::ranges::any_of(kDesignedOverhangs, [&](const DesignedOverhang& designed) {
    return outside.control == designed.control && outside.pixels <= designed.units;
  });
}

// The form's controls outside their containers, the design's overhangs
// included; none where the rows do not build.
std::vector<ControlOutside> EveryOverhang(const Rows& rows) {
  FormWindow form(TolvWindowForm::Record());
  // A form whose building stopped lacks the later rows' controls, so measuring it would give a
  // partial answer; no overhangs are returned instead.
  if (!BuildMainWindowForm(form, rows).empty()) return {};
  return ControlsOutsideTheirContainers(form);
}

// A container in words ("its page", "its page of GlossaryTabPanel", "the
// window's designed area", "its container TaxRateCell") and what becomes
// of a control past its edge.
struct ContainerWords {
  std::string name, past;
};

ContainerWords WordsFor(const std::string& container) {
  const std::string pastAPage =
      "cut off at the edge on the screen and drawn past it on the report's sheet, which lays the page out wider";
  // This exact match has to come before the prefix test below, which would also take it and name
  // the panel needlessly.
  if (container == "a page of TabPanel1") return {"its page", pastAPage};
  // Dropping the first two characters removes the article: "a page of GlossaryTabPanel" becomes
  // "its page of GlossaryTabPanel".
  if (container.starts_with("a page of ")) return {"its " + container.substr(2), pastAPage};
  if (container == "the window") return {"the window's designed area", pastAPage};
  return {"its container " + container, "cut off at the edge, on the screen and on the sheet"};
}

std::string Fault(const ControlRow& row, int page, const ControlOutside& outside) {
  // Pages count from 1 and kPages from 0, hence the step back; page 0 stands for a row on no page
  // and must not index the table.
  const std::string where = page > 0 ? std::string(TolvWindowForm::kPages[page - 1].caption) + " (" +
                                           TolvWindowForm::kPages[page - 1].file + ")"
                                     : std::string("The window's own rows");
  const ContainerWords container = WordsFor(outside.container);
  return where + ": " + row.name + ", a " + row.kind + ", " + testing::PrintToString(outside.bounds) + ", lies " +
         std::to_string(outside.pixels) + " units outside " + container.name + ", " +
         testing::PrintToString(outside.containerBounds) + ", where it is " + container.past +
         ": move it (with what it holds) inside, its row giving left, top, width and height in window coordinates, "
         "or make it a control of the container it stands in; an overhang the design means is listed in " +
         kDesignedOverhangsName + "\n";
}

}  // namespace

namespace MainWindowLayout {

std::vector<Outside> ControlsOutside(const Rows& rows) {
  std::vector<Outside> outside;
  for (const ControlOutside& control : EveryOverhang(rows)) {
    if (Designed(control)) continue;
    const ControlRow& row = *std::ranges::find(rows, control.control, &ControlRow::name);
    const int page = PageOfRow(rows, row);
    outside.push_back({row.name, page, Fault(row, page, control)});
  }
  // In the rows' order, as a person reads the page's file.
  std::ranges::sort(outside, {}, [&](const Outside& o) {
    // The key is the row's position in the table, so the order does not depend on how the form was
    // walked.
    return std::ranges::find(rows, o.control, &ControlRow::name) - rows.begin();
  });
  return outside;
}

std::vector<Outside> ControlsOutside() { return ControlsOutside(TolvWindowForm::Table()); }

std::string OverhangsNoLongerMade(const Rows& rows) {
  const std::vector<ControlOutside> overhangs = EveryOverhang(rows);
  std::string faults;
  // Only names are compared here. A listed control that reaches further than its units still
  // counts as made, and ControlsOutside reports it. Where the rows do not build there are no
  // overhangs, so every entry gets a line.
  for (const DesignedOverhang& designed : kDesignedOverhangs)
    if (std::ranges::find(overhangs, std::string(designed.control), &ControlOutside::control) == overhangs.end())
      faults += std::string(designed.control) + ", an overhang of " + kDesignedOverhangsName +
                ", no longer reaches past its container: take it out of the list\n";
  return faults;
}

bool OutsideOrWithinOne(const std::vector<Outside>& outside, const QWidget& control) {
  // The walk starts at the control itself and matches by object name, so a field inside a
  // misplaced group box is found through the box.
  for (const QWidget* at = &control; at; at = at->parentWidget())
    if (std::ranges::find(outside, at->objectName().toStdString(), &Outside::control) != outside.end()) return true;
  return false;
}

bool OnPage(const std::vector<Outside>& outside, int page) {
  return std::ranges::find(outside, page, &Outside::page) != outside.end();
}

int PageOfRow(const Rows& rows, const ControlRow& row) {
  // Climbs from row to container until one stands directly on TabPanel1, and takes the page from
  // that row, not from the first: a control on page 2 of an inner panel that itself lies on page 5
  // gives 5. A parent that no row names ends the climb with 0.
  for (const ControlRow* at = &row; !at->parent.empty();) {
    if (at->parent == "TabPanel1") return at->page;
    const auto container = std::ranges::find(rows, at->parent, &ControlRow::name);
    if (container == rows.end()) return 0;
    at = &*container;
  }
  return 0;
}

}  // namespace MainWindowLayout
