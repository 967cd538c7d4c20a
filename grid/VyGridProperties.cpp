// The grid control's properties: each getter reads and each setter writes
// one field of the engine; without an engine getters answer the empty value
// (0, false, the empty text, no picture, colour 0) and setters do nothing.
// The setters that do more than store come last.
#include "grid/TGrid.h"
#include "grid/VyGrid.h"

namespace {

// Gives what a getter answers when there is no engine. Value initialisation turns this into 0 for
// numbers, false for switches, the empty string for texts and an empty PicturePtr for pictures, so
// a new property type needs a specialisation only where T{} is not the answer wanted.
template <class T>
T Empty() {
  return T{};
}
// QColor needs its own version because QColor{} is an invalid colour, for which isValid() is
// false, while QColor(0, 0, 0) is a valid opaque black. The specialisation must stay above the
// first use of Empty<QColor>, since the language does not allow a template to be specialised after
// it has been instantiated for that type.
template <>
QColor Empty<QColor>() {
  return QColor(0, 0, 0);
}

// The pointer to member picks which of the engine's cell arrays is read, so one function serves
// every per-cell getter here, and T follows from the array's element type. The order is column
// first, then row, as in the public properties. The indexes go to Get as they came, with no range
// check at this level.
template <class T>
T ReadCell(const TGrid* grid, GridMatrix<T> TGrid::*array, std::int64_t column, std::int64_t row) {
  return grid ? (grid->*array).Get(column, row) : Empty<T>();
}
// T is deduced from the array and from the value, and both must agree exactly: a plain int offered
// to an array of std::int64_t does not compile. The value arrives as this function's own copy, so
// it can be handed on with std::move without touching the caller's object. Nothing is compared and
// no drawing is requested here.
template <class T>
void WriteCell(TGrid* grid, GridMatrix<T> TGrid::*array, std::int64_t column, std::int64_t row, T value) {
  if (grid) (grid->*array).Set(column, row, std::move(value));
}
// The one-index counterpart of ReadCell. Whether the index means a column or a row depends only on
// the array chosen by the caller: fColumnWidth is asked with a column, fRowHeight with a row. The
// compiler can't catch a mix-up, because both are plain std::int64_t.
template <class T>
T ReadEntry(const TGrid* grid, GridVector<T> TGrid::*array, std::int64_t index) {
  return grid ? (grid->*array).Get(index) : Empty<T>();
}
// Stores one entry of a per-column or per-row array and nothing more. A property whose change must
// also have the engine act can't use it, which is why ColumnVisible and RowVisible have setters of
// their own further down.
template <class T>
void WriteEntry(TGrid* grid, GridVector<T> TGrid::*array, std::int64_t index, T value) {
  if (grid) (grid->*array).Set(index, std::move(value));
}
// Reads a single value that belongs to the whole grid. The result is a copy, so a caller that
// keeps it doesn't see later changes of the field.
template <class T>
T ReadField(const TGrid* grid, T TGrid::*field) {
  return grid ? grid->*field : Empty<T>();
}
// Assigns the field even if it already holds the same value, and asks for no redraw.
// SetDrawnSwitch below is the variant for fields that need both the comparison and the redraw.
template <class T>
void WriteField(TGrid* grid, T TGrid::*field, T value) {
  if (grid) grid->*field = std::move(value);
}

}  // namespace

// Getter and setter share one name and differ in their arguments: two indexes read, two indexes
// and a value write. The same scheme runs through the whole class, with one index for the column
// and row properties and none for those of the grid. Dropping an argument can therefore turn a
// write into a read without a compile error.
QColor VyGrid::CellBackgroundColor(std::int64_t column, std::int64_t row) const {
  return ReadCell(fGrid.get(), &TGrid::fCellBackgroundColor, column, row);
}
void VyGrid::CellBackgroundColor(std::int64_t column, std::int64_t row, const QColor& value) {
  WriteCell(fGrid.get(), &TGrid::fCellBackgroundColor, column, row, QColor(value));
}

// The choices of a cell travel as one text, which is neither split nor checked here.
std::string VyGrid::CellChoices(std::int64_t column, std::int64_t row) const {
  return ReadCell(fGrid.get(), &TGrid::fCellChoices, column, row);
}
void VyGrid::CellChoices(std::int64_t column, std::int64_t row, const std::string& value) {
  WriteCell(fGrid.get(), &TGrid::fCellChoices, column, row, std::string(value));
}

// A false answer has two possible causes: the cell's flag is false, or there is no engine to ask.
// The same holds for the other switches read through these helpers.
bool VyGrid::CellEnabled(std::int64_t column, std::int64_t row) const {
  return ReadCell(fGrid.get(), &TGrid::fCellEnabled, column, row);
}
void VyGrid::CellEnabled(std::int64_t column, std::int64_t row, bool value) {
  WriteCell(fGrid.get(), &TGrid::fCellEnabled, column, row, bool(value));
}

std::int64_t VyGrid::CellLimitText(std::int64_t column, std::int64_t row) const {
  return ReadCell(fGrid.get(), &TGrid::fCellLimitText, column, row);
}
// The limit is stored as given, so zero and negative numbers reach the array unchanged.
void VyGrid::CellLimitText(std::int64_t column, std::int64_t row, std::int64_t value) {
  WriteCell(fGrid.get(), &TGrid::fCellLimitText, column, row, std::int64_t(value));
}

PicturePtr VyGrid::CellPicture(std::int64_t column, std::int64_t row) const {
  return ReadCell(fGrid.get(), &TGrid::fCellPicture, column, row);
}
void VyGrid::CellPicture(std::int64_t column, std::int64_t row, const PicturePtr& value) {
  WriteCell(fGrid.get(), &TGrid::fCellPicture, column, row, PicturePtr(value));
}

// Bold, italic and underline are kept in three separate arrays, so setting one of them leaves the
// other two as they were.
bool VyGrid::CellTextBold(std::int64_t column, std::int64_t row) const {
  return ReadCell(fGrid.get(), &TGrid::fCellTextBold, column, row);
}
void VyGrid::CellTextBold(std::int64_t column, std::int64_t row, bool value) {
  WriteCell(fGrid.get(), &TGrid::fCellTextBold, column, row, bool(value));
}

QColor VyGrid::CellTextColor(std::int64_t column, std::int64_t row) const {
  return ReadCell(fGrid.get(), &TGrid::fCellTextColor, column, row);
}
// A default-constructed QColor, which is invalid, is stored like any other colour and is not
// turned into black. Only the answer without an engine is forced to black, by Empty.
void VyGrid::CellTextColor(std::int64_t column, std::int64_t row, const QColor& value) {
  WriteCell(fGrid.get(), &TGrid::fCellTextColor, column, row, QColor(value));
}

std::string VyGrid::CellTextFont(std::int64_t column, std::int64_t row) const {
  return ReadCell(fGrid.get(), &TGrid::fCellTextFont, column, row);
}
void VyGrid::CellTextFont(std::int64_t column, std::int64_t row, const std::string& value) {
  WriteCell(fGrid.get(), &TGrid::fCellTextFont, column, row, std::string(value));
}

bool VyGrid::CellTextItalic(std::int64_t column, std::int64_t row) const {
  return ReadCell(fGrid.get(), &TGrid::fCellTextItalic, column, row);
}
void VyGrid::CellTextItalic(std::int64_t column, std::int64_t row, bool value) {
  WriteCell(fGrid.get(), &TGrid::fCellTextItalic, column, row, bool(value));
}

std::int64_t VyGrid::CellTextJustify(std::int64_t column, std::int64_t row) const {
  return ReadCell(fGrid.get(), &TGrid::fCellTextJustify, column, row);
}
// Any number is accepted, not just the justification constants, because the value is stored
// without a check.
void VyGrid::CellTextJustify(std::int64_t column, std::int64_t row, std::int64_t value) {
  WriteCell(fGrid.get(), &TGrid::fCellTextJustify, column, row, std::int64_t(value));
}

std::int64_t VyGrid::CellTextSize(std::int64_t column, std::int64_t row) const {
  return ReadCell(fGrid.get(), &TGrid::fCellTextSize, column, row);
}
void VyGrid::CellTextSize(std::int64_t column, std::int64_t row, std::int64_t value) {
  WriteCell(fGrid.get(), &TGrid::fCellTextSize, column, row, std::int64_t(value));
}

bool VyGrid::CellTextUnderline(std::int64_t column, std::int64_t row) const {
  return ReadCell(fGrid.get(), &TGrid::fCellTextUnderline, column, row);
}
void VyGrid::CellTextUnderline(std::int64_t column, std::int64_t row, bool value) {
  WriteCell(fGrid.get(), &TGrid::fCellTextUnderline, column, row, bool(value));
}

std::int64_t VyGrid::CellType(std::int64_t column, std::int64_t row) const {
  return ReadCell(fGrid.get(), &TGrid::fCellType, column, row);
}
void VyGrid::CellType(std::int64_t column, std::int64_t row, std::int64_t value) {
  WriteCell(fGrid.get(), &TGrid::fCellType, column, row, std::int64_t(value));
}

// This flag decides where CellValue goes: true sends its reads to DoReadCellValue and its writes
// to DoWriteCellValue, false uses the engine's own fCellValue.
bool VyGrid::CellExternalData(std::int64_t column, std::int64_t row) const {
  return ReadCell(fGrid.get(), &TGrid::fCellExternalData, column, row);
}
// Changes only the flag and does not carry the cell's value across. If fCellValue holds "a" and
// the flag is set, CellValue asks the owner instead; once the flag is cleared again, CellValue
// reads fCellValue, not what the owner last delivered.
void VyGrid::CellExternalData(std::int64_t column, std::int64_t row, bool value) {
  WriteCell(fGrid.get(), &TGrid::fCellExternalData, column, row, bool(value));
}

std::string VyGrid::CellCustom(std::int64_t column, std::int64_t row) const {
  return ReadCell(fGrid.get(), &TGrid::fCellCustom, column, row);
}
void VyGrid::CellCustom(std::int64_t column, std::int64_t row, const std::string& value) {
  WriteCell(fGrid.get(), &TGrid::fCellCustom, column, row, std::string(value));
}

// The column defaults live in arrays of their own, with one entry for each column. Writing one
// here does not touch the matching cell array, so CellBackgroundColor still answers what its own
// array holds.
QColor VyGrid::DefaultColumnBackgroundColor(std::int64_t column) const { return ReadEntry(fGrid.get(), &TGrid::fDefaultColumnBackgroundColor, column); }
void VyGrid::DefaultColumnBackgroundColor(std::int64_t column, const QColor& value) { WriteEntry(fGrid.get(), &TGrid::fDefaultColumnBackgroundColor, column, QColor(value)); }

std::string VyGrid::DefaultColumnChoices(std::int64_t column) const { return ReadEntry(fGrid.get(), &TGrid::fDefaultColumnChoices, column); }
void VyGrid::DefaultColumnChoices(std::int64_t column, const std::string& value) { WriteEntry(fGrid.get(), &TGrid::fDefaultColumnChoices, column, std::string(value)); }

bool VyGrid::DefaultColumnEnabled(std::int64_t column) const { return ReadEntry(fGrid.get(), &TGrid::fDefaultColumnEnabled, column); }
void VyGrid::DefaultColumnEnabled(std::int64_t column, bool value) { WriteEntry(fGrid.get(), &TGrid::fDefaultColumnEnabled, column, bool(value)); }

std::int64_t VyGrid::DefaultColumnLimitText(std::int64_t column) const { return ReadEntry(fGrid.get(), &TGrid::fDefaultColumnLimitText, column); }
void VyGrid::DefaultColumnLimitText(std::int64_t column, std::int64_t value) { WriteEntry(fGrid.get(), &TGrid::fDefaultColumnLimitText, column, std::int64_t(value)); }

PicturePtr VyGrid::DefaultColumnPicture(std::int64_t column) const { return ReadEntry(fGrid.get(), &TGrid::fDefaultColumnPicture, column); }
void VyGrid::DefaultColumnPicture(std::int64_t column, const PicturePtr& value) { WriteEntry(fGrid.get(), &TGrid::fDefaultColumnPicture, column, PicturePtr(value)); }

bool VyGrid::DefaultColumnTextBold(std::int64_t column) const { return ReadEntry(fGrid.get(), &TGrid::fDefaultColumnTextBold, column); }
void VyGrid::DefaultColumnTextBold(std::int64_t column, bool value) { WriteEntry(fGrid.get(), &TGrid::fDefaultColumnTextBold, column, bool(value)); }

QColor VyGrid::DefaultColumnTextColor(std::int64_t column) const { return ReadEntry(fGrid.get(), &TGrid::fDefaultColumnTextColor, column); }
void VyGrid::DefaultColumnTextColor(std::int64_t column, const QColor& value) { WriteEntry(fGrid.get(), &TGrid::fDefaultColumnTextColor, column, QColor(value)); }

std::string VyGrid::DefaultColumnTextFont(std::int64_t column) const { return ReadEntry(fGrid.get(), &TGrid::fDefaultColumnTextFont, column); }
void VyGrid::DefaultColumnTextFont(std::int64_t column, const std::string& value) { WriteEntry(fGrid.get(), &TGrid::fDefaultColumnTextFont, column, std::string(value)); }

bool VyGrid::DefaultColumnTextItalic(std::int64_t column) const { return ReadEntry(fGrid.get(), &TGrid::fDefaultColumnTextItalic, column); }
void VyGrid::DefaultColumnTextItalic(std::int64_t column, bool value) { WriteEntry(fGrid.get(), &TGrid::fDefaultColumnTextItalic, column, bool(value)); }

std::int64_t VyGrid::DefaultColumnTextJustify(std::int64_t column) const { return ReadEntry(fGrid.get(), &TGrid::fDefaultColumnTextJustify, column); }
void VyGrid::DefaultColumnTextJustify(std::int64_t column, std::int64_t value) { WriteEntry(fGrid.get(), &TGrid::fDefaultColumnTextJustify, column, std::int64_t(value)); }

// This setting exists as a column default only; the cell properties above have no matching pair.
bool VyGrid::DefaultColumnTextMultiLine(std::int64_t column) const { return ReadEntry(fGrid.get(), &TGrid::fDefaultColumnTextMultiLine, column); }
void VyGrid::DefaultColumnTextMultiLine(std::int64_t column, bool value) { WriteEntry(fGrid.get(), &TGrid::fDefaultColumnTextMultiLine, column, bool(value)); }

std::int64_t VyGrid::DefaultColumnTextSize(std::int64_t column) const { return ReadEntry(fGrid.get(), &TGrid::fDefaultColumnTextSize, column); }
void VyGrid::DefaultColumnTextSize(std::int64_t column, std::int64_t value) { WriteEntry(fGrid.get(), &TGrid::fDefaultColumnTextSize, column, std::int64_t(value)); }

bool VyGrid::DefaultColumnTextUnderline(std::int64_t column) const { return ReadEntry(fGrid.get(), &TGrid::fDefaultColumnTextUnderline, column); }
void VyGrid::DefaultColumnTextUnderline(std::int64_t column, bool value) { WriteEntry(fGrid.get(), &TGrid::fDefaultColumnTextUnderline, column, bool(value)); }

std::int64_t VyGrid::DefaultColumnType(std::int64_t column) const { return ReadEntry(fGrid.get(), &TGrid::fDefaultColumnType, column); }
void VyGrid::DefaultColumnType(std::int64_t column, std::int64_t value) { WriteEntry(fGrid.get(), &TGrid::fDefaultColumnType, column, std::int64_t(value)); }

// Reads and writes the stored default directly. Unlike CellValue, it takes no detour through the
// owner when the column's data is external.
std::string VyGrid::DefaultColumnValue(std::int64_t column) const { return ReadEntry(fGrid.get(), &TGrid::fDefaultColumnValue, column); }
void VyGrid::DefaultColumnValue(std::int64_t column, const std::string& value) { WriteEntry(fGrid.get(), &TGrid::fDefaultColumnValue, column, std::string(value)); }

// CellValue consults fCellExternalData and not this array. Changing the default here therefore
// doesn't by itself reroute the cells whose own flag is already stored.
bool VyGrid::DefaultColumnExternalData(std::int64_t column) const { return ReadEntry(fGrid.get(), &TGrid::fDefaultColumnExternalData, column); }
void VyGrid::DefaultColumnExternalData(std::int64_t column, bool value) { WriteEntry(fGrid.get(), &TGrid::fDefaultColumnExternalData, column, bool(value)); }

std::string VyGrid::DefaultColumnCustom(std::int64_t column) const { return ReadEntry(fGrid.get(), &TGrid::fDefaultColumnCustom, column); }
void VyGrid::DefaultColumnCustom(std::int64_t column, const std::string& value) { WriteEntry(fGrid.get(), &TGrid::fDefaultColumnCustom, column, std::string(value)); }

// The width is only stored: the setter neither lays the grid out again nor draws it, and it
// accepts zero or a negative number unchanged.
std::int64_t VyGrid::ColumnWidth(std::int64_t column) const { return ReadEntry(fGrid.get(), &TGrid::fColumnWidth, column); }
void VyGrid::ColumnWidth(std::int64_t column, std::int64_t value) { WriteEntry(fGrid.get(), &TGrid::fColumnWidth, column, std::int64_t(value)); }

bool VyGrid::ColumnGridLine(std::int64_t column) const { return ReadEntry(fGrid.get(), &TGrid::fColumnGridLine, column); }
void VyGrid::ColumnGridLine(std::int64_t column, bool value) { WriteEntry(fGrid.get(), &TGrid::fColumnGridLine, column, bool(value)); }

bool VyGrid::ColumnWidthSizeable(std::int64_t column) const { return ReadEntry(fGrid.get(), &TGrid::fColumnWidthSizeable, column); }
void VyGrid::ColumnWidthSizeable(std::int64_t column, bool value) { WriteEntry(fGrid.get(), &TGrid::fColumnWidthSizeable, column, bool(value)); }

bool VyGrid::ColumnShowSelection(std::int64_t column) const { return ReadEntry(fGrid.get(), &TGrid::fColumnShowSelection, column); }
void VyGrid::ColumnShowSelection(std::int64_t column, bool value) { WriteEntry(fGrid.get(), &TGrid::fColumnShowSelection, column, bool(value)); }

// From here the index is a row. The helpers are the same as for the columns, and only the array
// shows the difference.
std::int64_t VyGrid::RowHeight(std::int64_t row) const { return ReadEntry(fGrid.get(), &TGrid::fRowHeight, row); }
void VyGrid::RowHeight(std::int64_t row, std::int64_t value) { WriteEntry(fGrid.get(), &TGrid::fRowHeight, row, std::int64_t(value)); }

bool VyGrid::RowGridLine(std::int64_t row) const { return ReadEntry(fGrid.get(), &TGrid::fRowGridLine, row); }
void VyGrid::RowGridLine(std::int64_t row, bool value) { WriteEntry(fGrid.get(), &TGrid::fRowGridLine, row, bool(value)); }

bool VyGrid::RowHeightSizeable(std::int64_t row) const { return ReadEntry(fGrid.get(), &TGrid::fRowHeightSizeable, row); }
void VyGrid::RowHeightSizeable(std::int64_t row, bool value) { WriteEntry(fGrid.get(), &TGrid::fRowHeightSizeable, row, bool(value)); }

// From here on the properties belong to the grid as a whole, so they take no index and go through
// ReadField and WriteField.
std::int64_t VyGrid::PictureAlignment() const { return ReadField(fGrid.get(), &TGrid::fPictureAlignment); }
void VyGrid::PictureAlignment(std::int64_t value) { WriteField(fGrid.get(), &TGrid::fPictureAlignment, std::int64_t(value)); }

bool VyGrid::DefaultGridLine() const { return ReadField(fGrid.get(), &TGrid::fDefaultGridLine); }
void VyGrid::DefaultGridLine(bool value) { WriteField(fGrid.get(), &TGrid::fDefaultGridLine, bool(value)); }

// Without an engine this and the other grid colours answer black, which a caller can't tell from a
// black that was really set.
QColor VyGrid::DefaultGridLineColor() const { return ReadField(fGrid.get(), &TGrid::fDefaultGridLineColor); }
void VyGrid::DefaultGridLineColor(const QColor& value) { WriteField(fGrid.get(), &TGrid::fDefaultGridLineColor, QColor(value)); }

bool VyGrid::Frame() const { return ReadField(fGrid.get(), &TGrid::fFrame); }
void VyGrid::Frame(bool value) { WriteField(fGrid.get(), &TGrid::fFrame, bool(value)); }

QColor VyGrid::FrameColor() const { return ReadField(fGrid.get(), &TGrid::fFrameColor); }
void VyGrid::FrameColor(const QColor& value) { WriteField(fGrid.get(), &TGrid::fFrameColor, QColor(value)); }

QColor VyGrid::SelectedRowBackgroundColor() const { return ReadField(fGrid.get(), &TGrid::fSelectedRowBackgroundColor); }
void VyGrid::SelectedRowBackgroundColor(const QColor& value) { WriteField(fGrid.get(), &TGrid::fSelectedRowBackgroundColor, QColor(value)); }

QColor VyGrid::SelectedColumnBackgroundColor() const { return ReadField(fGrid.get(), &TGrid::fSelectedColumnBackgroundColor); }
void VyGrid::SelectedColumnBackgroundColor(const QColor& value) { WriteField(fGrid.get(), &TGrid::fSelectedColumnBackgroundColor, QColor(value)); }

bool VyGrid::TabRight() const { return ReadField(fGrid.get(), &TGrid::fTabRight); }
void VyGrid::TabRight(bool value) { WriteField(fGrid.get(), &TGrid::fTabRight, bool(value)); }

bool VyGrid::ComboboxOrEditField() const { return ReadField(fGrid.get(), &TGrid::fComboboxOrEditField); }
void VyGrid::ComboboxOrEditField(bool value) { WriteField(fGrid.get(), &TGrid::fComboboxOrEditField, bool(value)); }

bool VyGrid::SortCustomEnabled() const { return ReadField(fGrid.get(), &TGrid::fSortCustomEnabled); }
void VyGrid::SortCustomEnabled(bool value) { WriteField(fGrid.get(), &TGrid::fSortCustomEnabled, bool(value)); }

// The four MultiCell values are independent fields, each stored by its own setter. Nothing here
// checks that top lies above bottom or left before right, and between two of the four calls the
// fields hold a mixture of old and new values.
std::int64_t VyGrid::MultiCellTop() const { return ReadField(fGrid.get(), &TGrid::fMultiCellTop); }
void VyGrid::MultiCellTop(std::int64_t value) { WriteField(fGrid.get(), &TGrid::fMultiCellTop, std::int64_t(value)); }

std::int64_t VyGrid::MultiCellLeft() const { return ReadField(fGrid.get(), &TGrid::fMultiCellLeft); }
void VyGrid::MultiCellLeft(std::int64_t value) { WriteField(fGrid.get(), &TGrid::fMultiCellLeft, std::int64_t(value)); }

std::int64_t VyGrid::MultiCellRight() const { return ReadField(fGrid.get(), &TGrid::fMultiCellRight); }
void VyGrid::MultiCellRight(std::int64_t value) { WriteField(fGrid.get(), &TGrid::fMultiCellRight, std::int64_t(value)); }

std::int64_t VyGrid::MultiCellBottom() const { return ReadField(fGrid.get(), &TGrid::fMultiCellBottom); }
void VyGrid::MultiCellBottom(std::int64_t value) { WriteField(fGrid.get(), &TGrid::fMultiCellBottom, std::int64_t(value)); }

QColor VyGrid::SelectedRangeBackgroundColor() const { return ReadField(fGrid.get(), &TGrid::fSelectedRangeBackgroundColor); }
void VyGrid::SelectedRangeBackgroundColor(const QColor& value) { WriteField(fGrid.get(), &TGrid::fSelectedRangeBackgroundColor, QColor(value)); }

bool VyGrid::RangeSelection() const { return ReadField(fGrid.get(), &TGrid::fRangeSelection); }
void VyGrid::RangeSelection(bool value) { WriteField(fGrid.get(), &TGrid::fRangeSelection, bool(value)); }

// Getter and setter both copy the whole text. They work on the engine's field alone and do not
// touch the system clipboard.
std::string VyGrid::RangeClipboard() const { return ReadField(fGrid.get(), &TGrid::fRangeClipboard); }
void VyGrid::RangeClipboard(const std::string& value) { WriteField(fGrid.get(), &TGrid::fRangeClipboard, std::string(value)); }

// This and the selection values that follow have only a getter here; they are the engine's to
// change, for example through SetSelection, which MultiCellSelection calls at the end of this
// file. Without an engine each of them reads 0.
std::int64_t VyGrid::SelectedColumn() const { return ReadField(fGrid.get(), &TGrid::fSelectedColumn); }

std::int64_t VyGrid::SelectedRow() const { return ReadField(fGrid.get(), &TGrid::fSelectedRow); }

std::int64_t VyGrid::SelectionTop() const { return ReadField(fGrid.get(), &TGrid::fSelectionTop); }

std::int64_t VyGrid::SelectionLeft() const { return ReadField(fGrid.get(), &TGrid::fSelectionLeft); }

std::int64_t VyGrid::SelectionBottom() const { return ReadField(fGrid.get(), &TGrid::fSelectionBottom); }

std::int64_t VyGrid::SelectionRight() const { return ReadField(fGrid.get(), &TGrid::fSelectionRight); }

// The values ending in Last are fields of their own. They are read directly and not worked out
// from the current selection, so the two groups can differ.
std::int64_t VyGrid::SelectedColumnLast() const { return ReadField(fGrid.get(), &TGrid::fSelectedColumnLast); }

std::int64_t VyGrid::SelectedRowLast() const { return ReadField(fGrid.get(), &TGrid::fSelectedRowLast); }

std::int64_t VyGrid::SelectionTopLast() const { return ReadField(fGrid.get(), &TGrid::fSelectionTopLast); }

std::int64_t VyGrid::SelectionLeftLast() const { return ReadField(fGrid.get(), &TGrid::fSelectionLeftLast); }

std::int64_t VyGrid::SelectionBottomLast() const { return ReadField(fGrid.get(), &TGrid::fSelectionBottomLast); }

std::int64_t VyGrid::SelectionRightLast() const { return ReadField(fGrid.get(), &TGrid::fSelectionRightLast); }

// Only the reading half is a plain array access. The writing half stands below, because a change
// of visibility has to go through the engine.
bool VyGrid::ColumnVisible(std::int64_t column) const {
  return ReadEntry(fGrid.get(), &TGrid::fColumnVisible, column);
}
bool VyGrid::RowVisible(std::int64_t row) const { return ReadEntry(fGrid.get(), &TGrid::fRowVisible, row); }
// The counts are read from plain fields, but their setters resize the grid through SetSize.
std::int64_t VyGrid::ColumnCount() const { return ReadField(fGrid.get(), &TGrid::fColumnCount); }
std::int64_t VyGrid::RowCount() const { return ReadField(fGrid.get(), &TGrid::fRowCount); }
bool VyGrid::FixedHeaderRow() const { return ReadField(fGrid.get(), &TGrid::fFixedHeaderRow); }
bool VyGrid::FixedHeaderColumn() const { return ReadField(fGrid.get(), &TGrid::fFixedHeaderColumn); }
bool VyGrid::StretchPicturesToFit() const { return ReadField(fGrid.get(), &TGrid::fStretchPicturesToFit); }
bool VyGrid::VerticalCheckboxRadioList() const { return ReadField(fGrid.get(), &TGrid::fVerticalCheckboxRadioList); }
bool VyGrid::AutosizePageStep() const { return ReadField(fGrid.get(), &TGrid::fAutosizePageStep); }
bool VyGrid::MultiCellSelection() const { return ReadField(fGrid.get(), &TGrid::fMultiCellSelection); }

// An external cell's value lives with the owner and passes through its events.
std::string VyGrid::CellValue(std::int64_t column, std::int64_t row) {
  if (!fGrid) return {};
  // The flag is looked up for this very cell at each call, so external and stored cells can be
  // mixed within one column. The external path calls into the owner, which is why this getter is
  // not const like the others; a caller should expect owner code to run during a mere read.
  if (fGrid->fCellExternalData.Get(column, row)) return DoReadCellValue(column, row);
  return fGrid->fCellValue.Get(column, row);
}
void VyGrid::CellValue(std::int64_t column, std::int64_t row, const std::string& value) {
  if (!fGrid) return;
  // Uses the same test as the getter, so a value is written to the place it will be read from. An
  // external value is not also put into fCellValue. Neither branch compares with the old value, so
  // writing an equal text still reaches the owner or the array.
  if (fGrid->fCellExternalData.Get(column, row))
    DoWriteCellValue(column, row, value);
  else
    fGrid->fCellValue.Set(column, row, value);
}

void VyGrid::ColumnVisible(std::int64_t column, bool value) {
  // The comparison keeps a repeated assignment from starting the engine's work again. The array is
  // not written here; SetColumnVisible is given the change, and storing the flag first would make
  // this test see no difference.
  if (fGrid && fGrid->fColumnVisible.Get(column) != value) fGrid->SetColumnVisible(column, value, true);
}
void VyGrid::RowVisible(std::int64_t row, bool value) {
  // Follows the same pattern as the columns: a row already in the wanted state causes no call.
  if (fGrid && fGrid->fRowVisible.Get(row) != value) fGrid->SetRowVisible(row, value, true);
}

void VyGrid::ColumnCount(std::int64_t value) {
  // SetSize takes both dimensions, so the current row count is passed along unchanged. With 5
  // columns and 10 rows, ColumnCount(7) calls SetSize(7, 10), while ColumnCount(5) does nothing.
  // The new count isn't checked here, so zero and negative numbers reach SetSize.
  if (fGrid && value != fGrid->fColumnCount) fGrid->SetSize(value, fGrid->fRowCount);
}
void VyGrid::RowCount(std::int64_t value) {
  // The mirror image: with 7 columns and 10 rows, RowCount(20) calls SetSize(7, 20). Changing both
  // dimensions through these properties means two separate resizes.
  if (fGrid && value != fGrid->fRowCount) fGrid->SetSize(fGrid->fColumnCount, value);
}

namespace {

// Stores a switch that changes the drawing and redraws when it changed.
void SetDrawnSwitch(TGrid* grid, bool TGrid::*field, bool value) {
  // The null test must come first, since the comparison after it already reads through the
  // pointer. Leaving on an equal value spares a redraw when an owner assigns the same setting
  // repeatedly.
  if (!grid || grid->*field == value) return;
  // The field is set before Draw so that the drawing already works with the new value.
  grid->*field = value;
  grid->Draw(true);
}

}  // namespace

// This and the next three setters differ only in the field they name. Changing several of them in
// a row draws the grid once for each real change.
void VyGrid::FixedHeaderRow(bool value) { SetDrawnSwitch(fGrid.get(), &TGrid::fFixedHeaderRow, value); }
void VyGrid::FixedHeaderColumn(bool value) { SetDrawnSwitch(fGrid.get(), &TGrid::fFixedHeaderColumn, value); }
void VyGrid::StretchPicturesToFit(bool value) {
  SetDrawnSwitch(fGrid.get(), &TGrid::fStretchPicturesToFit, value);
}
void VyGrid::VerticalCheckboxRadioList(bool value) {
  SetDrawnSwitch(fGrid.get(), &TGrid::fVerticalCheckboxRadioList, value);
}

void VyGrid::AutosizePageStep(bool value) {
  if (!fGrid) return;
  // There is no comparison with the old value, so SetPageStep runs on each assignment, even an
  // equal one. The order matters: the switch is stored first so that SetPageStep finds the new
  // setting.
  fGrid->fAutosizePageStep = value;
  fGrid->SetPageStep();
}

// Switching multi-cell selection on commits the open edit and leaves no
// cell selected: no cell lies under the point (0, 0).
void VyGrid::MultiCellSelection(bool value) {
  if (!fGrid) return;
  fGrid->fMultiCellSelection = value;
  // Switching off ends here: only the flag changes, and the selection and any open edit are left
  // alone. Assigning true again when it is already true repeats the two steps below, because the
  // old value isn't compared.
  if (!value) return;
  // Saving has to come before SetSelection, while the cell being edited is still the selected one.
  // In the reverse order the selection would be gone before its edit was committed.
  fGrid->SaveSelection();
  fGrid->SetSelection(0, 0);
}
