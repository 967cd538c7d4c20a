#pragma once
#include <QColor>
#include <cstdint>
#include <functional>
#include <string>

#include "grid/GridStorage.h"
#include "platform/Picture.h"
#include "platform/Ticks.h"
#include "view/TView.h"

class GridCanvas;
class GridComboBox;
class GridControl;
class GridPopupMenu;
class GridScrollBar;
class GridTextField;

// A table of typed cells addressed (column, row) on a scrolling view. Row 0
// and column 0 are the header row and header column; data rows and columns
// run from 1 to fRowCount and fColumnCount. The grid draws into its view's
// shape list, scrolls by whole rows and columns through two scroll bars of
// its owner's window and edits cells through the owner's overlay editors.
class TGrid : public TView {
public:
  // Cell types (fCellType, fDefaultColumnType). Justification codes are
  // those of the text boxes (view/TextBox.h).
  static constexpr std::int64_t CellTypeLabel = 0;
  static constexpr std::int64_t CellTypeEdit = 1;
  static constexpr std::int64_t CellTypePopup = 2;
  static constexpr std::int64_t CellTypeComboBox = 3;
  static constexpr std::int64_t CellTypeCheckboxList = 4;
  static constexpr std::int64_t CellTypePicture = 5;
  static constexpr std::int64_t CellTypeSlider = 6;
  static constexpr std::int64_t CellTypeProgress = 7;
  static constexpr std::int64_t CellTypeRadioList = 8;
  static constexpr std::int64_t CellTypePictureText = 9;

  // The view's operations the grid replaces.
  void Draw(bool invalidate) override;
  void ScrollbarXChanged() override;
  void ScrollbarYChanged() override;

  // Data model, sizing and defaults.
  virtual void SetSize(std::int64_t columns, std::int64_t rows);
  virtual void SetDefaults(std::int64_t firstColumn, std::int64_t firstRow);
  virtual void IGrid(GridScrollBar* colScroll, GridScrollBar* rowScroll, GridCanvas* canvas,
                     std::int64_t columns, std::int64_t rows, bool gridLine, std::int64_t colWidth,
                     std::int64_t rowHeight, GridTextField* editField, GridPopupMenu* popup,
                     GridComboBox* combo);
  // Empties the grid for new contents of the same shape: every cell back to
  // its column's defaults, the bars at the first row and column, no cell
  // selected and the editors hidden, as IGrid would leave them, while the
  // page, the columns' and rows' settings and the defaults stay.
  virtual void ClearCells();

  // Selection and overlay editing: what scrolling needs of it.
  virtual void SaveSelection();
  virtual void ShowSelection();
  virtual void GetSelection();

  // Selection and overlay editing: picking a cell and reporting an edit.
  virtual void SetSelection(std::int64_t x, std::int64_t y);
  virtual void ControlChanged();
  // The visible data column (row) whose inside holds x (y), borders excluded,
  // from the first one shown on; index 0 when none does.
  struct GridSpan {
    std::int64_t index = 0, start = 0, end = 0;
  };
  GridSpan ColumnAt(std::int64_t x);
  GridSpan RowAt(std::int64_t y);

  // Keyboard, mouse and focus.
  virtual bool KeyDown(const std::string& key);
  virtual bool MouseDown(std::int64_t x, std::int64_t y);
  virtual void MouseDrag(std::int64_t x, std::int64_t y);
  virtual void MouseMove(std::int64_t x, std::int64_t y);
  virtual void MouseUp(std::int64_t x, std::int64_t y);
  virtual void GotFocus();
  virtual void LostFocus();
  virtual void CheckResizePosition(std::int64_t x, std::int64_t y);
  virtual void ResizeColumnOrRow(std::int64_t x, std::int64_t y);
  virtual void CheckboxRadioClick(std::int64_t x, std::int64_t y);
  virtual void CheckSlider(std::int64_t x, std::int64_t y);

  // Paging, sizing and the single-cell clipboard.
  virtual void SizeMinimize();
  virtual void SizeRestore();
  virtual void ComboboxChanged();
  virtual void CellCopy(std::int64_t column, std::int64_t row);
  virtual void CellPaste(std::int64_t column, std::int64_t row);

  // Multi-cell range and range frame.
  virtual void SetRangeSelection(std::int64_t x, std::int64_t y);
  void StretchMultiCellRange(std::int64_t x, std::int64_t y);
  virtual void ScrollSelectionIntoViewRange();
  virtual void SetSelectionRange(std::int64_t x, std::int64_t y);

  // The tick counter (60 a second) that tells a double click; tests set their own.
  std::function<std::int64_t()> fTickClock = Ticks;

  // Scrolling, visibility and canvas size.
  virtual void TopRowLeftColumn(std::int64_t& topRow, std::int64_t& leftColumn);
  virtual void ScrollSelectionIntoView();
  virtual void DeselectIfOutOfView();
  virtual void ResizeCanvas(std::int64_t width, std::int64_t height);
  virtual std::int64_t VisibleColumnCount();
  virtual std::int64_t VisibleRowCount();
  virtual void SetRowVisible(std::int64_t row, bool visible, bool redraw);
  virtual void SetColumnVisible(std::int64_t column, bool visible, bool redraw);

  // Cell drawing.
  virtual void DrawCell(std::int64_t row, std::int64_t column, std::int64_t top, std::int64_t left,
                        std::int64_t bottom, std::int64_t right);
  virtual void DrawCheckboxRadio(std::int64_t& top, std::int64_t& left, std::int64_t bottom,
                                 std::int64_t right, bool isCheckbox, bool checked, const std::string& text);
  virtual void DrawSlider(std::int64_t column, std::int64_t row, std::int64_t top, std::int64_t left,
                          std::int64_t bottom, std::int64_t right);
  virtual void DrawProgress(std::int64_t column, std::int64_t row, std::int64_t top, std::int64_t left,
                            std::int64_t bottom, std::int64_t right);
  virtual void DrawAlignPicture(const PicturePtr& picture, std::int64_t& left, std::int64_t& top,
                                std::int64_t width, std::int64_t height);
  virtual void SetPageStep();

  // Rearranging, sorting and searching rows and columns. Cells move as whole
  // records, except that a value stays where its cell is external; row
  // heights and column widths stay with their positions. Every index is
  // checked: a switch, sort or format copy that names a row, column or cell
  // outside the storage does nothing.
  virtual void SwitchRows(std::int64_t a, std::int64_t b, bool redraw);
  virtual void SwitchColumns(std::int64_t a, std::int64_t b, bool redraw);
  virtual void SwitchRowsRange(std::int64_t row1, std::int64_t row2, std::int64_t firstColumn,
                               std::int64_t lastColumn, bool redraw);
  virtual void SwitchColumnsRange(std::int64_t column1, std::int64_t column2, std::int64_t firstRow,
                                  std::int64_t lastRow, bool redraw);
  virtual void RowDelete(std::int64_t row);
  virtual void ColumnDelete(std::int64_t column);
  virtual void RowDeleteRange(std::int64_t firstRow, std::int64_t count);
  virtual void ColumnDeleteRange(std::int64_t firstColumn, std::int64_t count);
  virtual void SortRowsByColumn(std::int64_t column);
  virtual void SortColumnsByRow(std::int64_t row);
  virtual std::int64_t RowWithValue(std::int64_t column, const std::string& value, std::int64_t startRow);
  virtual std::int64_t ColumnWithValue(std::int64_t row, const std::string& value, std::int64_t startColumn);
  virtual void CellPropertiesAtoB(std::int64_t columnA, std::int64_t rowA, std::int64_t columnB,
                                  std::int64_t rowB);

  // Rectangles of cells as delimited text: on the system clipboard (one line
  // per row, or all values in one run) and in the grid's own range clipboard
  // over the multi-cell range. A rectangle outside the storage is left alone.
  virtual void CellCopyRange(std::int64_t firstColumn, std::int64_t firstRow, std::int64_t lastColumn,
                             std::int64_t lastRow, const std::string& delimiter, bool rowsOnLines);
  virtual void CellPasteRange(std::int64_t firstColumn, std::int64_t firstRow, std::int64_t lastColumn,
                              std::int64_t lastRow, const std::string& delimiter, bool rowsOnLines);
  virtual void RangeCopyWithDelimiter(const std::string& delimiter);
  virtual std::string RangeGetWithDelimiter(const std::string& delimiter);
  virtual void RangePasteWithDelimiter(const std::string& delimiter);
  virtual void RangePutWithDelimiter(const std::string& delimiter, const std::string& text);

  std::int64_t fRowCount = 0;
  std::int64_t fColumnCount = 0;
  GridVector<std::int64_t> fColumnWidth;
  GridVector<std::int64_t> fRowHeight;
  GridMatrix<std::string> fCellValue;
  GridMatrix<std::int64_t> fCellType;
  GridMatrix<QColor> fCellBackgroundColor;
  GridMatrix<QColor> fCellTextColor;
  GridMatrix<std::string> fCellTextFont;
  GridMatrix<std::int64_t> fCellTextSize;
  GridMatrix<bool> fCellTextBold;
  GridMatrix<bool> fCellTextItalic;
  GridVector<std::int64_t> fDefaultColumnType;
  GridVector<bool> fDefaultColumnTextBold;
  GridVector<bool> fDefaultColumnTextItalic;
  GridVector<std::string> fDefaultColumnTextFont;
  GridVector<QColor> fDefaultColumnTextColor;
  GridVector<QColor> fDefaultColumnBackgroundColor;
  GridVector<std::int64_t> fDefaultColumnTextSize;
  GridVector<bool> fRowGridLine;
  GridVector<bool> fColumnGridLine;
  GridMatrix<std::string> fCellChoices;
  GridVector<std::string> fDefaultColumnChoices;
  std::int64_t fSelectedRow = 0;
  std::int64_t fSelectedColumn = 0;
  GridTextField* fEditField = nullptr;
  GridPopupMenu* fPopupMenu = nullptr;
  GridComboBox* fComboBox = nullptr;
  bool fDefaultGridLine = false;
  GridMatrix<PicturePtr> fCellPicture;
  GridVector<PicturePtr> fDefaultColumnPicture;
  GridVector<std::string> fDefaultColumnValue;
  GridVector<std::int64_t> fDefaultColumnTextJustify;
  GridMatrix<std::int64_t> fCellTextJustify;
  GridMatrix<bool> fCellTextUnderline;
  GridVector<bool> fDefaultColumnTextUnderline;
  std::int64_t fSelectionTop = 0;
  std::int64_t fSelectionLeft = 0;
  std::int64_t fSelectionBottom = 0;
  std::int64_t fSelectionRight = 0;
  QColor fDefaultGridLineColor = QColor(0, 0, 0);
  std::int64_t fStandardRowHeight = 0;
  std::int64_t fStandardColumnWidth = 0;
  bool fTabRight = false;
  GridMatrix<bool> fCellTextMultiLine;
  GridVector<bool> fDefaultColumnTextMultiLine;
  bool fInitializing = false;
  GridScrollBar* fRowScrollBar = nullptr;
  GridScrollBar* fColumnScrollBar = nullptr;
  bool fFixedHeaderRow = false;
  bool fFixedHeaderColumn = false;
  GridControl* fVyGrid = nullptr;
  GridVector<bool> fRowVisible;
  GridVector<bool> fColumnVisible;
  GridMatrix<bool> fCellEnabled;
  GridVector<bool> fDefaultColumnEnabled;
  QColor fSelectedRowBackgroundColor = QColor(0, 0, 0);
  QColor fSelectedColumnBackgroundColor = QColor(0, 0, 0);
  GridVector<std::int64_t> fDefaultColumnLimitText;
  GridMatrix<std::int64_t> fCellLimitText;
  GridVector<bool> fColumnWidthSizeable;
  GridVector<bool> fRowHeightSizeable;
  std::int64_t fResizeColumn = 0;
  std::int64_t fResizeRow = 0;
  std::int64_t fResizeStartPosition = 0;
  bool fStretchPicturesToFit = false;
  bool fVerticalCheckboxRadioList = false;
  bool fMovingSlider = false;
  bool fControlHasFocus = false;
  std::int64_t fLastDragX = 0;
  std::int64_t fLastDragY = 0;
  std::int64_t fLastTicks = 0;  // the grid's own, apart from the view's
  std::int64_t fLastGetMouseX = 0;
  std::int64_t fLastGetMouseY = 0;
  std::int64_t fPictureAlignment = 0;
  GridVector<bool> fColumnShowSelection;
  bool fFrame = false;
  QColor fFrameColor = QColor(0, 0, 0);
  GridMatrix<bool> fCellExternalData;
  GridVector<bool> fDefaultColumnExternalData;
  bool fAutosizePageStep = false;
  std::int64_t fSavedHeight = 0;
  std::int64_t fSavedWidth = 0;
  bool fComboboxOrEditField = false;
  bool fComboboxOrEditFieldUseEdit = false;
  bool fSortCustomEnabled = false;
  std::int64_t fSelectedRowLast = 0;
  std::int64_t fSelectedColumnLast = 0;
  bool fRangeSelection = false;
  std::int64_t fSelectionLeftLast = 0;
  std::int64_t fSelectionRightLast = 0;
  std::int64_t fSelectionTopLast = 0;
  std::int64_t fSelectionBottomLast = 0;
  bool fMultiCellSelection = false;
  std::int64_t fMultiCellTop = 0;
  std::int64_t fMultiCellLeft = 0;
  std::int64_t fMultiCellRight = 0;
  std::int64_t fMultiCellBottom = 0;
  std::int64_t fRangeRow = 0;
  std::int64_t fRangeColumn = 0;
  std::int64_t fRangeTop = 0;
  std::int64_t fRangeLeft = 0;
  std::int64_t fRangeBottom = 0;
  std::int64_t fRangeRight = 0;
  QColor fSelectedRangeBackgroundColor = QColor(0, 0, 0);
  std::int64_t fWasRangeRow = 0;
  std::int64_t fWasRangeColumn = 0;
  std::string fRangeClipboard;
  GridMatrix<std::string> fCellCustom;
  GridVector<std::string> fDefaultColumnCustom;

protected:
  // The canvas given to IGrid, and its current size (0 without one).
  GridCanvas* Canvas() const;
  std::int64_t CanvasWidth() const;
  std::int64_t CanvasHeight() const;
  // The height of the header row when it is shown, else 0; likewise the width.
  std::int64_t HeaderHeight() const;
  std::int64_t HeaderWidth() const;
  // The cell's text: the owner's answer for an external cell, else the stored value.
  std::string CellText(std::int64_t column, std::int64_t row);
  // The number of visible entries from 1 to index - 1.
  std::int64_t VisibleBefore(const GridVector<bool>& visible, std::int64_t index) const;

private:
  void ResizeColumns(std::int64_t columns);
  void ResizeRows(std::int64_t rows);
  void CopyColumnDefaults(std::int64_t column, std::int64_t row);
  void ResetScrollBars();
  void SetCellFontState(std::int64_t column, std::int64_t row);
  void DrawHeaderCell(std::int64_t column, std::int64_t row, std::int64_t top, std::int64_t left,
                      std::int64_t bottom, std::int64_t right);
  void DrawDataCell(std::int64_t column, std::int64_t row, std::int64_t top, std::int64_t left,
                    std::int64_t bottom, std::int64_t right);
  QColor DataCellBackground(std::int64_t column, std::int64_t row) const;
  void DrawGridLines(std::int64_t topRow, std::int64_t leftColumn);
  void DrawFrame();
  void DrawPictureCell(std::int64_t column, std::int64_t row, std::int64_t top, std::int64_t left,
                       std::int64_t bottom, std::int64_t right);
  void DrawPictureTextCell(std::int64_t column, std::int64_t row, const std::string& text, std::int64_t top,
                           std::int64_t left, std::int64_t bottom, std::int64_t right);
  void DrawItemList(std::int64_t column, std::int64_t row, const std::string& text, std::int64_t top,
                    std::int64_t left, std::int64_t bottom, std::int64_t right);
  // The minimum and maximum of a slider or progress cell and its value.
  struct WidgetRange {
    double minimum, maximum, value;
  };
  WidgetRange CellRange(std::int64_t column, std::int64_t row);
  // The fields that name one cell: the selected cell, the range's hit cell,
  // the last cell released on.
  struct CellFields {
    std::int64_t &row, &column, &top, &left, &bottom, &right;
  };
  // Sets cell to the cell under (x, y): an index becomes 0 where its
  // direction hits nothing, and that direction's sides keep their values.
  void HitCell(std::int64_t x, std::int64_t y, const CellFields& cell);
};
