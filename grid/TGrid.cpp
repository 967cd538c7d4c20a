// Creating, sizing and defaulting the grid's data.
#include "grid/TGrid.h"

#include "foundation/Colors.h"
#include "grid/GridControl.h"
#include "grid/GridControls.h"
#include "grid/GridEditors.h"
#include "view/TextBox.h"

namespace {

// Counts beyond these would ask for more cells than a grid can sensibly hold.
constexpr std::int64_t kMaxCells = 16 * 1024 * 1024;

// The grid may have been given no editor of a kind, so a null one is passed over.
void Hide(GridOverlay* control) {
  if (control) control->SetVisible(false);
}

}  // namespace

// Sets the grid's starting state and then lets SetSize build the storage. The standard row height
// and column width, the text font and size and the grid line default must be in place before that
// call, because ResizeColumns and ResizeRows copy them into each entry they initialise. It may be
// called again on a grid in use, in which case every cell goes back to its column's defaults.
void TGrid::IGrid(GridScrollBar* colScroll, GridScrollBar* rowScroll, GridCanvas* canvas,
                  std::int64_t columns, std::int64_t rows, bool gridLine, std::int64_t colWidth,
                  std::int64_t rowHeight, GridTextField* editField, GridPopupMenu* popup,
                  GridComboBox* combo) {
  fSortCustomEnabled = false;
  fControlHasFocus = false;
  fPictureAlignment = 5;
  fComboboxOrEditField = false;
  fInitializing = true;
  fTabRight = false;
  fFixedHeaderRow = false;
  fFixedHeaderColumn = false;
  fStandardRowHeight = rowHeight;
  fStandardColumnWidth = colWidth;
  // The grid scrolls by whole rows and columns through its own bars, so the
  // view gets none.
  IView(nullptr, nullptr, canvas, canvas ? canvas->Width() : 0, canvas ? canvas->Height() : 0);
  fColumnScrollBar = colScroll;
  fRowScrollBar = rowScroll;
  fSelectedColumnBackgroundColor = ViewConst::GetColor("255.255.255");
  fSelectedRowBackgroundColor = ViewConst::GetColor("255.255.255");
  fSelectedRangeBackgroundColor = ViewConst::GetColor("200.200.200");
  fResizeColumn = 0;
  fResizeRow = 0;
  fResizeStartPosition = 0;
  fMovingSlider = false;
  fTextFont = "Monaco";
  fTextSize = 12;
  fEditField = editField;
  fPopupMenu = popup;
  fComboBox = combo;
  Hide(fEditField);
  Hide(fPopupMenu);
  Hide(fComboBox);
  // Every index from 0 counts as new to SetSize.
  fColumnCount = -1;
  fRowCount = -1;
  fDefaultGridLine = gridLine;
  fDefaultGridLineColor = ViewConst::GetColor("200.200.200");
  // With both counts at -1 even a 0 by 0 grid is a change of size, so the header row and column at
  // index 0 get built. A refused size leaves the counts at -1.
  SetSize(columns, rows);
  // ResetScrollBars has already cleared the flag when SetSize ran through; this covers a SetSize
  // that returned early.
  fInitializing = false;
  fFrame = true;
  fFrameColor = ViewConst::GetColor("200.200.200");
}

// Starting at (0, 0) makes SetDefaults rewrite the header cells along with the data cells. Unlike
// SetSize, this makes no Draw call of its own.
void TGrid::ClearCells() {
  Hide(fEditField);
  Hide(fPopupMenu);
  Hide(fComboBox);
  ResetScrollBars();
  fSelectedRow = 0;
  fSelectedColumn = 0;
  SetDefaults(0, 0);
}

void TGrid::SetSize(std::int64_t columns, std::int64_t rows) {
  // A negative count means no data; a size beyond the cell cap is refused.
  columns = std::max<std::int64_t>(columns, 0);
  rows = std::max<std::int64_t>(rows, 0);
  // Each count is tested alone first, which keeps the product far from overflow. The +1 is for the
  // header row and column: 4095 by 4095 makes 4096 * 4096 = 16777216 cells, exactly the cap, and
  // is accepted, while 4096 by 4095 is refused.
  if (columns >= kMaxCells || rows >= kMaxCells || (columns + 1) * (rows + 1) > kMaxCells) return;
  // The old counts are taken before the resizing overwrites them; they decide below which cells
  // are new.
  const std::int64_t oldColumns = fColumnCount;
  const std::int64_t oldRows = fRowCount;
  if (columns != fColumnCount) ResizeColumns(columns);
  if (rows != fRowCount) ResizeRows(rows);
  // An unchanged size leaves cells, selection and scroll bars alone and draws nothing.
  if (fColumnCount == oldColumns && fRowCount == oldRows) return;
  for (auto* cells : {&fCellValue, &fCellTextFont, &fCellChoices, &fCellCustom})
    cells->Resize(fColumnCount, fRowCount);
  for (auto* cells : {&fCellType, &fCellTextSize, &fCellTextJustify, &fCellLimitText})
    cells->Resize(fColumnCount, fRowCount);
  for (auto* cells : {&fCellBackgroundColor, &fCellTextColor}) cells->Resize(fColumnCount, fRowCount);
  for (auto* cells : {&fCellTextBold, &fCellTextItalic, &fCellTextUnderline, &fCellTextMultiLine,
                      &fCellEnabled, &fCellExternalData})
    cells->Resize(fColumnCount, fRowCount);
  fCellPicture.Resize(fColumnCount, fRowCount);
  ResetScrollBars();
  fSelectedRow = 0;
  fSelectedColumn = 0;
  // Runs after the column entries and cell matrices have been resized, since it reads the former
  // and writes the latter. Cells within both the old and new counts keep their contents.
  SetDefaults(oldColumns + 1, oldRows + 1);
  Draw(true);
}

// Only indexes above the old count are initialised, so surviving columns keep their settings; when
// the count shrinks, the loop has nothing to do.
void TGrid::ResizeColumns(std::int64_t columns) {
  const std::int64_t first = fColumnCount + 1;
  fColumnCount = columns;
  for (auto* texts :
       {&fDefaultColumnChoices, &fDefaultColumnCustom, &fDefaultColumnValue, &fDefaultColumnTextFont})
    texts->Resize(columns);
  for (auto* numbers : {&fDefaultColumnType, &fDefaultColumnTextSize, &fDefaultColumnTextJustify,
                        &fDefaultColumnLimitText, &fColumnWidth})
    numbers->Resize(columns);
  for (auto* colours : {&fDefaultColumnTextColor, &fDefaultColumnBackgroundColor}) colours->Resize(columns);
  for (auto* flags : {&fDefaultColumnTextBold, &fDefaultColumnTextItalic, &fDefaultColumnTextUnderline,
                      &fDefaultColumnTextMultiLine, &fDefaultColumnEnabled, &fDefaultColumnExternalData,
                      &fColumnWidthSizeable, &fColumnGridLine, &fColumnVisible, &fColumnShowSelection})
    flags->Resize(columns);
  fDefaultColumnPicture.Resize(columns);
  // A column's default value is left as it was: a column that existed
  // before a new IGrid keeps it.
  for (std::int64_t c = std::max<std::int64_t>(first, 0); c <= columns; ++c) {
    // Empty and false values are written too, because Resize keeps entries that already exist, as
    // after a new IGrid or a count lowered without shrinking the storage.
    fDefaultColumnChoices.Set(c, "");
    fDefaultColumnCustom.Set(c, "");
    fDefaultColumnPicture.Set(c, nullptr);
    fDefaultColumnTextBold.Set(c, false);
    fDefaultColumnTextItalic.Set(c, false);
    fDefaultColumnTextUnderline.Set(c, false);
    fDefaultColumnTextMultiLine.Set(c, false);
    // The view's current font, size and colours are copied, so changing them later affects only
    // columns initialised afterwards.
    fDefaultColumnTextFont.Set(c, fTextFont);
    fDefaultColumnTextSize.Set(c, fTextSize);
    fDefaultColumnTextColor.Set(c, fPenColor);
    fDefaultColumnBackgroundColor.Set(c, fFillColor);
    fDefaultColumnTextJustify.Set(c, ViewConst::TextJustifyCentre);
    fDefaultColumnType.Set(c, CellTypeLabel);
    fDefaultColumnEnabled.Set(c, true);
    fDefaultColumnExternalData.Set(c, false);
    fDefaultColumnLimitText.Set(c, 0);
    fColumnWidth.Set(c, fStandardColumnWidth);
    fColumnWidthSizeable.Set(c, false);
    fColumnGridLine.Set(c, fDefaultGridLine);
    fColumnVisible.Set(c, true);
    fColumnShowSelection.Set(c, true);
  }
}

// Works as ResizeColumns does, but rows carry no cell defaults: the cells of a new row are filled
// from their columns.
void TGrid::ResizeRows(std::int64_t rows) {
  const std::int64_t first = fRowCount + 1;
  fRowCount = rows;
  fRowHeight.Resize(rows);
  for (auto* flags : {&fRowHeightSizeable, &fRowGridLine, &fRowVisible}) flags->Resize(rows);
  for (std::int64_t r = std::max<std::int64_t>(first, 0); r <= rows; ++r) {
    fRowHeight.Set(r, fStandardRowHeight);
    fRowHeightSizeable.Set(r, false);
    fRowGridLine.Set(r, fDefaultGridLine);
    fRowVisible.Set(r, true);
  }
}

// Gives each bar one position per visible column or row, so a count of 10 yields 0 to 9, and
// returns to the first. fInitializing is true while the bars change and false on return, whatever
// it was before.
void TGrid::ResetScrollBars() {
  fInitializing = true;
  if (fColumnScrollBar) {
    fColumnScrollBar->SetMinimum(0);
    fColumnScrollBar->SetMaximum(VisibleColumnCount() - 1);
    fColumnScrollBar->SetValue(0);
    fColumnScrollBar->SetLineStep(1);
    fColumnScrollBar->SetPageStep(1);
  }
  if (fRowScrollBar) {
    fRowScrollBar->SetMinimum(0);
    fRowScrollBar->SetMaximum(VisibleRowCount() - 1);
    fRowScrollBar->SetValue(0);
    fRowScrollBar->SetLineStep(1);
    fRowScrollBar->SetPageStep(10);
  }
  fInitializing = false;
}

// Resets the cells whose column is at least firstColumn or whose row is at least firstRow. Growing
// from 2 by 3 to 4 by 5 passes (3, 4): the first loop fills rows 4 to 5 of columns 0 to 4, the
// second rows 0 to 3 of columns 3 to 4, and columns 0 to 2 of rows 0 to 3 stay untouched.
void TGrid::SetDefaults(std::int64_t firstColumn, std::int64_t firstRow) {
  const std::int64_t c0 =
      std::clamp<std::int64_t>(firstColumn, 0, std::max<std::int64_t>(fColumnCount + 1, 0));
  // A start past the end becomes count + 1, which selects nothing. The inner max keeps the upper
  // bound from falling below 0, as std::clamp requires.
  const std::int64_t r0 = std::clamp<std::int64_t>(firstRow, 0, std::max<std::int64_t>(fRowCount + 1, 0));
  for (std::int64_t c = 0; c <= fColumnCount; ++c)
    for (std::int64_t r = r0; r <= fRowCount; ++r) CopyColumnDefaults(c, r);
  // Stopping before r0 avoids writing the cells of the first loop twice.
  for (std::int64_t c = c0; c <= fColumnCount; ++c)
    for (std::int64_t r = 0; r < r0 && r <= fRowCount; ++r) CopyColumnDefaults(c, r);
}

// Overwrites the whole cell record. A new cell property needs a line here as well as its resizing
// in SetSize and its column default in ResizeColumns.
void TGrid::CopyColumnDefaults(std::int64_t column, std::int64_t row) {
  const std::int64_t c = column;
  const std::int64_t r = row;
  fCellValue.Set(c, r, fDefaultColumnValue.Get(c));
  fCellType.Set(c, r, fDefaultColumnType.Get(c));
  fCellBackgroundColor.Set(c, r, fDefaultColumnBackgroundColor.Get(c));
  fCellTextColor.Set(c, r, fDefaultColumnTextColor.Get(c));
  fCellTextFont.Set(c, r, fDefaultColumnTextFont.Get(c));
  fCellTextSize.Set(c, r, fDefaultColumnTextSize.Get(c));
  fCellTextBold.Set(c, r, fDefaultColumnTextBold.Get(c));
  fCellTextItalic.Set(c, r, fDefaultColumnTextItalic.Get(c));
  fCellChoices.Set(c, r, fDefaultColumnChoices.Get(c));
  fCellPicture.Set(c, r, fDefaultColumnPicture.Get(c));
  fCellTextJustify.Set(c, r, fDefaultColumnTextJustify.Get(c));
  fCellTextUnderline.Set(c, r, fDefaultColumnTextUnderline.Get(c));
  fCellTextMultiLine.Set(c, r, fDefaultColumnTextMultiLine.Get(c));
  fCellEnabled.Set(c, r, fDefaultColumnEnabled.Get(c));
  fCellLimitText.Set(c, r, fDefaultColumnLimitText.Get(c));
  fCellExternalData.Set(c, r, fDefaultColumnExternalData.Get(c));
  fCellCustom.Set(c, r, fDefaultColumnCustom.Get(c));
}

// Null without a canvas, and also when the view's canvas is not a GridCanvas.
GridCanvas* TGrid::Canvas() const { return dynamic_cast<GridCanvas*>(fCanvas); }

std::int64_t TGrid::CanvasWidth() const { return fCanvas ? fCanvas->Width() : 0; }

std::int64_t TGrid::CanvasHeight() const { return fCanvas ? fCanvas->Height() : 0; }

std::int64_t TGrid::HeaderHeight() const { return fFixedHeaderRow ? fRowHeight.Get(0) : 0; }

std::int64_t TGrid::HeaderWidth() const { return fFixedHeaderColumn ? fColumnWidth.Get(0) : 0; }

// An external cell is asked for on each call and its answer is not stored in fCellValue; without
// an owning control it reads as empty.
std::string TGrid::CellText(std::int64_t column, std::int64_t row) {
  if (fCellExternalData.Get(column, row)) return fVyGrid ? fVyGrid->DoReadCellValue(column, row) : "";
  return fCellValue.Get(column, row);
}
