// Rectangles of cells as delimited text: the system clipboard and the grid's
// own range clipboard over the multi-cell range.
#include "foundation/Fields.h"
#include "foundation/ViewConst.h"
#include "grid/GridControl.h"
#include "grid/TGrid.h"
#include "platform/Clipboard.h"
#include "platform/UIServices.h"

namespace {

std::string ClipboardText() { return SystemClipboard().Text(); }

void SetClipboardText(const std::string& text) { SystemClipboard().SetText(text); }

// A rectangle of cells, given by its first and last column and row; it has
// no cells when a last index lies before its first.
struct CellRect {
  std::int64_t firstColumn, firstRow, lastColumn, lastRow;

  bool Empty() const { return lastColumn < firstColumn || lastRow < firstRow; }
  bool InStorage(const TGrid& g) const {
    return g.fCellValue.Valid(firstColumn, firstRow) && g.fCellValue.Valid(lastColumn, lastRow);
  }
  // Only for a rectangle with cells in the storage, whose sizes are bounded.
  std::size_t Width() const { return static_cast<std::size_t>(lastColumn - firstColumn + 1); }
  std::size_t Height() const { return static_cast<std::size_t>(lastRow - firstRow + 1); }
};

// The lines of a text from another program: CR LF, CR and LF each end one.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    if (start == text.size()) lines.emplace_back();
  }
  return lines;
}

// The values that a pasted text gives a rectangle of width by height cells,
// row by row: a line per row or one run of values. Missing lines and values
// give "", so the whole rectangle is always filled.
std::vector<std::string> RectangleValues(const std::string& text, const std::string& delimiter,
                                         bool rowsOnLines, std::size_t width, std::size_t height) {
  if (!rowsOnLines) {
    std::vector<std::string> values = ViewConst::SplitFields(text, delimiter);
    values.resize(width * height);
    return values;
  }
  std::vector<std::string> lines = SplitLines(text);
  lines.resize(height);
  std::vector<std::string> values;
  for (const std::string& line : lines) {
    std::vector<std::string> fields = ViewConst::SplitFields(line, delimiter);
    fields.resize(width);
    values.insert(values.end(), std::make_move_iterator(fields.begin()),
                  std::make_move_iterator(fields.end()));
  }
  return values;
}

// The values of a range text; the empty text is one empty value, the text of
// a one-cell range whose cell is empty.
std::vector<std::string> RangeValues(const std::string& text, const std::string& delimiter) {
  if (text.empty()) return {std::string()};
  return ViewConst::SplitFields(text, delimiter);
}

void StoreCellText(TGrid& g, std::int64_t column, std::int64_t row, const std::string& text) {
  if (g.fCellExternalData.Get(column, row)) {
    if (g.fVyGrid) g.fVyGrid->DoWriteCellValue(column, row, text);
    return;
  }
  g.fCellValue.Set(column, row, text);
}

}  // namespace

// Every row after the first starts a new line, so leading empty rows keep
// their lines and a paste puts each value back into its own row.
void TGrid::CellCopyRange(std::int64_t firstColumn, std::int64_t firstRow, std::int64_t lastColumn,
                          std::int64_t lastRow, const std::string& delimiter, bool rowsOnLines) {
  const CellRect rect{firstColumn, firstRow, lastColumn, lastRow};
  if (rect.Empty()) return SetClipboardText("");
  if (!rect.InStorage(*this)) return;
  std::string text;
  for (std::int64_t row = firstRow; row <= lastRow; ++row) {
    if (rowsOnLines && row > firstRow) text += ViewConst::gLineBreak;
    for (std::int64_t column = firstColumn; column <= lastColumn; ++column) {
      if (column > firstColumn || (!rowsOnLines && row > firstRow)) text += delimiter;
      text += CellText(column, row);
    }
  }
  SetClipboardText(text);
}

void TGrid::CellPasteRange(std::int64_t firstColumn, std::int64_t firstRow, std::int64_t lastColumn,
                           std::int64_t lastRow, const std::string& delimiter, bool rowsOnLines) {
  const CellRect rect{firstColumn, firstRow, lastColumn, lastRow};
  if (rect.Empty() || !rect.InStorage(*this)) return;
  const std::vector<std::string> values =
      RectangleValues(ClipboardText(), delimiter, rowsOnLines, rect.Width(), rect.Height());
  std::size_t k = 0;
  for (std::int64_t row = firstRow; row <= lastRow; ++row)
    for (std::int64_t column = firstColumn; column <= lastColumn; ++column)
      StoreCellText(*this, column, row, values[k++]);
}

void TGrid::RangeCopyWithDelimiter(const std::string& delimiter) {
  fRangeClipboard = RangeGetWithDelimiter(delimiter);
}

std::string TGrid::RangeGetWithDelimiter(const std::string& delimiter) {
  const CellRect rect{fMultiCellLeft, fMultiCellTop, fMultiCellRight, fMultiCellBottom};
  if (rect.Empty() || !rect.InStorage(*this)) return "";
  std::string text;
  for (std::int64_t row = rect.firstRow; row <= rect.lastRow; ++row)
    for (std::int64_t column = rect.firstColumn; column <= rect.lastColumn; ++column) {
      if (row > rect.firstRow || column > rect.firstColumn) text += delimiter;
      text += fCellValue.Get(column, row);
    }
  return text;
}

void TGrid::RangePasteWithDelimiter(const std::string& delimiter) {
  RangePutWithDelimiter(delimiter, fRangeClipboard);
}

void TGrid::RangePutWithDelimiter(const std::string& delimiter, const std::string& text) {
  const CellRect rect{fMultiCellLeft, fMultiCellTop, fMultiCellRight, fMultiCellBottom};
  if (!rect.Empty() && !rect.InStorage(*this)) return;
  const std::size_t cells = rect.Empty() ? 0 : rect.Width() * rect.Height();
  const std::vector<std::string> values = RangeValues(text, delimiter);
  if (values.size() != cells) {
    UI().MessageBox("Number of values in clipboard does not match selected cell range.");
    return;
  }
  std::size_t k = 0;
  for (std::int64_t row = rect.firstRow; row <= rect.lastRow; ++row)
    for (std::int64_t column = rect.firstColumn; column <= rect.lastColumn; ++column)
      fCellValue.Set(column, row, values[k++]);
}
