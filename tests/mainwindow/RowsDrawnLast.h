#pragma once
// The rows a page's slice ends with because the design draws them over the
// cells around them (the Home page's roll-up type cell and its label): a
// row added to the page goes before them, and its line in the page's list
// before theirs. PageSlices.LaterControlsLieOverEarlierOnes names the rows
// that stand after them, with both places; the check of the lists' order
// (WindowPages.EverySliceListsItsControlsByNameInItsRowsOrder) leaves such
// a slice's order to it and takes the rows as they stand once moved, so
// that a row placed there is named once. The other pages have no such rows:
// a row added to them may stand last.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "mainwindow/TolvWindowForm.h"
#include "platform/ControlTable.h"

namespace RowsDrawnLast {

struct PageEnd {
  std::string page;               // its caption in kPages
  std::vector<std::string> rows;  // in the design's order
};

inline const std::vector<PageEnd>& PageEnds() {
  static const std::vector<PageEnd> ends{{"Home", {"Rectangle132", "RollupTypeLabel"}}};
  return ends;
}

// The end of the page of this caption, or none.
inline const PageEnd* EndOf(const std::string& page) {
  const auto end = std::ranges::find(PageEnds(), page, &PageEnd::page);
  return end == PageEnds().end() ? nullptr : &*end;
}

inline bool IsEndRow(const PageEnd& end, const ControlRow& row) {
  return std::ranges::find(end.rows, row.name) != end.rows.end();
}

// Whether the slice's last rows are the end's, in its order.
inline bool EndsInPlace(const TolvWindowForm::Rows& rows, const PageEnd& end) {
  if (rows.size() < end.rows.size()) return false;
  return std::ranges::equal(rows.end() - static_cast<std::ptrdiff_t>(end.rows.size()), rows.end(), end.rows.begin(),
                            end.rows.end(), {}, &ControlRow::name);
}

// The rows that stand after the first of the end's rows, the end's aside.
inline std::vector<std::string> StandingAfter(const TolvWindowForm::Rows& rows, const PageEnd& end) {
  std::vector<std::string> after;
  auto row = std::ranges::find_if(rows, [&](const ControlRow& r) { return IsEndRow(end, r); });
  for (; row != rows.end(); ++row)
    if (!IsEndRow(end, *row)) after.push_back(row->name);
  return after;
}

// The rows as they stand once those after the end's are moved before them.
inline TolvWindowForm::Rows InPlace(TolvWindowForm::Rows rows, const PageEnd& end) {
  std::stable_partition(rows.begin(), rows.end(), [&](const ControlRow& row) { return !IsEndRow(end, row); });
  return rows;
}

}  // namespace RowsDrawnLast
