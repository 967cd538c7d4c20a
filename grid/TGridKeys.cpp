// Keys that walk the editor from cell to cell, and the keyboard focus.
#include "grid/TGrid.h"
#include "platform/MouseCursor.h"

namespace {

constexpr unsigned char kEnter = 3;
constexpr unsigned char kTab = 9;
constexpr unsigned char kReturn = 13;
constexpr unsigned char kUpArrow = 30;
constexpr unsigned char kDownArrow = 31;

bool EditableType(std::int64_t type) {
  return type == TGrid::CellTypeEdit || type == TGrid::CellTypePopup || type == TGrid::CellTypeComboBox;
}

// One step of the walk along an axis (rows, or columns with Tab-right): over
// hidden entries to the next visible one; past the end it wraps to entry 1
// of the next line across (line 1 after the last), taken as it is. False
// when the walk ran off either end of the axis.
bool Step(std::int64_t& along, std::int64_t& across, std::int64_t step, std::int64_t alongCount,
          std::int64_t acrossCount, const GridVector<bool>& visible) {
  along += step;
  while (along >= 1 && along <= alongCount && !visible.Get(along)) along += step;
  if (along > alongCount) {
    along = 1;
    across = across + 1 > acrossCount ? 1 : across + 1;
  }
  return along >= 1 && along <= alongCount;
}

}  // namespace

bool TGrid::KeyDown(const std::string& key) {
  if (key.empty()) return false;
  const auto code = static_cast<unsigned char>(key[0]);
  if (code == kReturn || code == kEnter) {
    ControlChanged();
    return true;
  }
  if (code != kTab && code != kDownArrow && code != kUpArrow) return false;
  if (fSelectedColumn == 0 || fSelectedRow == 0) return false;

  SaveSelection();
  ControlChanged();
  const std::int64_t step = code == kUpArrow ? -1 : 1;
  std::int64_t column = fSelectedColumn;
  std::int64_t row = fSelectedRow;
  // A forward walk wraps around the grid; once it has looked at as many cells
  // as the grid holds without finding an editable one, it gives up.
  bool found = false;
  for (std::int64_t looked = 0; looked < fColumnCount * fRowCount; ++looked) {
    const bool inside = fTabRight ? Step(column, row, step, fColumnCount, fRowCount, fColumnVisible)
                                  : Step(row, column, step, fRowCount, fColumnCount, fRowVisible);
    if (!inside) break;
    if (EditableType(fCellType.Get(column, row))) {
      found = true;
      break;
    }
  }
  const bool inGrid = found && column >= 1 && column <= fColumnCount && row >= 1 && row <= fRowCount;
  fSelectedColumn = inGrid ? column : 0;
  fSelectedRow = inGrid ? row : 0;
  GetSelection();
  ScrollSelectionIntoView();
  Draw(true);
  ShowSelection();
  return true;
}

void TGrid::GotFocus() {
  ShowSelection();
  Draw(true);
}

void TGrid::LostFocus() {
  SaveSelection();
  Draw(true);
  MouseCursor::Set(MouseCursor::Shape::Standard);
}
