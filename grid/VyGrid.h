/*
 * Joins a Qt widget to a grid engine, so that a window can place, fill and drive a grid without
 * touching the engine's own type. Calls go down through fGrid: an operation tests that pointer and
 * hands its arguments on, as the bodies in VyGridOperations.cpp do. Answers and notices come back
 * up through the Do overrides of GridControl, which have matching handler members here. The order
 * of set-up matters: Event_Open comes first, because a call made without an engine is dropped, not
 * kept for later. Init then supplies the scroll bars and editors, and one Draw after a batch of
 * property changes shows the result.
 */
#pragma once
#include <QColor>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "grid/GridControl.h"
#include "platform/Picture.h"

// Forward declarations are enough for the pointers, references and smart pointers below and spare
// the users of this header the full definitions. A source file that reaches through them has to
// include those itself, as VyGridOperations.cpp does with grid/TGrid.h for fGrid and
// grid/VyGridQt.h for the scroll bars.
class QComboBox;
class QLineEdit;
class QPainter;
class QScrollBar;
class TGrid;
class VyGridCanvas;
class QtGridScrollBar;
class QtGridTextField;
class QtGridPopupMenu;
class QtGridComboBox;

// The control that windows place to show a grid. It owns one grid engine
// (fGrid, made by Event_Open), hands its paint, mouse, key, focus and scroll
// events to it and raises the engine's events to the owning window through
// the handler members below; an unset handler gives the event's default
// answer. Until Event_Open has run every operation does nothing and every
// getter answers 0, false, the empty text, no picture, no scroll bar or
// colour 0. Cells are addressed (column, row); row 0 and column 0 are the
// header row and header column.
class VyGrid : public QWidget, public GridControl {
  Q_OBJECT
public:
  // A freshly built control has an empty fGrid. A SetSize(5, 20) made at that point is lost, so it
  // has to be made after Event_Open.
  explicit VyGrid(QWidget* parent = nullptr);
  // Has to be defined in a source file where TGrid and the Qt wrapper types are complete, because
  // std::unique_ptr needs the full type to delete its object. A destructor defaulted in this
  // header would fail to compile for a user that has only the forward declarations.
  ~VyGrid() override;

  // The engine; empty until Event_Open, then owned for the control's life.
  std::unique_ptr<TGrid> fGrid;

  // Events raised to the owning window, (column, row) column first.
  std::function<void(std::int64_t column, std::int64_t row)> CellChanged;
  std::function<void(std::int64_t column, std::int64_t row)> CellClick;
  // Carries only the column, since the row of a header row click is known to be 0;
  // HeaderColumnClick does the same with the row.
  std::function<void(std::int64_t column)> HeaderRowClick;
  std::function<void(std::int64_t row)> HeaderColumnClick;
  std::function<void(std::int64_t column, std::int64_t row)> CellDoubleClick;
  std::function<std::string(std::int64_t column, std::int64_t row)> ReadCellValue;
  std::function<void(std::int64_t column, std::int64_t row, const std::string& value)> WriteCellValue;
  std::function<void(std::int64_t x, std::int64_t y)> MouseClick;
  std::function<std::int64_t(const std::string& first, const std::string& second)> SortCustom;
  // The text is passed by reference and nothing is returned, so a handler changes it in place; one
  // that leaves it alone keeps the text it was given.
  std::function<void(std::int64_t column, std::int64_t row, std::string& text)> CellFormatText;
  // The canvas's mouse wheel, in notches (positive: down, right); the owner
  // moves its scroll bars. True when handled.
  std::function<bool(std::int64_t x, std::int64_t y, std::int64_t deltaX, std::int64_t deltaY)> MouseWheel;

  // The canvas events, as the platform delivers them.
  virtual void Event_MouseDrag(std::int64_t x, std::int64_t y);
  virtual void Event_MouseMove(std::int64_t x, std::int64_t y);
  virtual void Event_MouseUp(std::int64_t x, std::int64_t y);
  // An override has to call this one or fill fGrid itself. Otherwise the null tests stay in force
  // for good: VisibleRowCount keeps answering 0, KeyDown false and XScroller null.
  virtual void Event_Open();
  virtual void Event_Paint(QPainter& g);
  virtual bool Event_MouseDown(std::int64_t x, std::int64_t y);
  virtual void Event_LostFocus();
  virtual void Event_GotFocus();
  virtual bool Event_KeyDown(const std::string& key);

  // Raisers the engine calls through its fVyGrid.
  void DoCellChanged(std::int64_t column, std::int64_t row) override;
  // Calling an empty std::function throws std::bad_function_call, so a raiser has to test its
  // handler before calling it. The override keyword makes the compiler reject a signature that no
  // longer matches GridControl.
  void DoCellClick(std::int64_t column, std::int64_t row) override;
  void DoHeaderRowClick(std::int64_t column) override;
  void DoHeaderColumnClick(std::int64_t row) override;
  void DoCellDoubleClick(std::int64_t column, std::int64_t row) override;
  std::string DoReadCellValue(std::int64_t column, std::int64_t row) override;
  void DoWriteCellValue(std::int64_t column, std::int64_t row, const std::string& value) override;
  std::int64_t DoSortCustom(const std::string& first, const std::string& second) override;
  void DoCellFormatText(std::int64_t column, std::int64_t row, std::string& text) override;

  // Life cycle. The scroll bars and overlay editors are controls of the
  // owning window, each may be null; the control itself is the canvas.
  virtual void Init(QScrollBar* columnScrollBar, QScrollBar* rowScrollBar, std::int64_t columns,
                    std::int64_t rows, bool gridLine, std::int64_t columnWidth, std::int64_t rowHeight,
                    QLineEdit* editField, QComboBox* popupMenu, QComboBox* comboBox);
  virtual void PaintNow(QPainter& g);

  // Operations.
  void ScrollbarYChanged();
  // No scroll position is passed in either direction's call; the engine has to find the new
  // position itself.
  void ScrollbarXChanged();
  // Passes a fixed true to the engine's Draw, so callers have no choice to make. Since most
  // setters only store, changing the width of ten columns needs one call after the tenth, not ten
  // calls.
  void Draw() override;
  // Answers true only when there is an engine and it answered true; the short-circuit test keeps
  // an empty fGrid from being followed.
  bool KeyDown(const std::string& key);
  // Only tells the engine the new size, width first; it does not itself resize the widget.
  void ResizeCanvas(std::int64_t width, std::int64_t height);
  void ScrollSelectionIntoView();
  // The redraw flag reaches the engine unchanged, so a caller hiding columns 3, 4 and 5 can pass
  // false, false and then true.
  void SetColumnVisible(std::int64_t column, bool visible, bool redraw);
  void SetRowVisible(std::int64_t row, bool visible, bool redraw);
  // Goes straight to the engine's SetSelection. The steps that SetSelectionColumnRow spells out,
  // such as the test for an unchanged cell, the save and the final draw, are not made here.
  void SetSelectionXY(std::int64_t x, std::int64_t y);
  // Needed before a selection is made from code: while the engine's row count is below 1,
  // SetSelectionColumnRow returns without changing anything.
  void SetSize(std::int64_t columns, std::int64_t rows);
  void ShowSelection();
  // Not const, like VisibleRowCount, so neither can be called through a const VyGrid reference,
  // unlike the column and row property getters.
  std::int64_t VisibleColumnCount();
  std::int64_t VisibleRowCount();
  // The order of steps matters. SaveSelection runs while the engine's selected column and row
  // still name the old cell; assigning them first would make the save act on the new one.
  // GetSelection, the scroll, ShowSelection and Draw then work with the new numbers. With (3, 5)
  // selected, asking for (3, 5) again returns at once, with no save, scroll or redraw, while (3,
  // 6) runs every step.
  void SetSelectionColumnRow(std::int64_t column, std::int64_t row);
  void SetDefaults(std::int64_t firstColumn, std::int64_t firstRow);
  void ClearCells();
  // Answers null when there is no engine, even if the bar's wrapper exists, and also when there is
  // no wrapper, so callers test the result before use. The bar belongs to the owning window and
  // must not be deleted through this pointer.
  QScrollBar* XScroller() const;
  QScrollBar* YScroller() const;
  // Commits an open edit without moving the selection. SetSelectionColumnRow already does this
  // when the cell changes, but not when the same cell is asked for again, so a window that needs
  // the pending text stored calls this directly.
  void SaveSelection();
  // Whether the grid edits its cells: Init gave it an overlay editor (text
  // field, popup menu or combo box). One that does not scrolls by keys.
  bool EditsCells() const;

  // Rearranging, clipboard and range operations (grid/VyGridRearrange.cpp).
  void SwitchColumns(std::int64_t column1, std::int64_t column2);
  void SwitchRows(std::int64_t row1, std::int64_t row2);
  std::int64_t ColumnWithValue(std::int64_t row, const std::string& value, std::int64_t startColumn);
  std::int64_t RowWithValue(std::int64_t column, const std::string& value, std::int64_t startRow);
  void ComboboxChanged();
  void RowDelete(std::int64_t row);
  void ColumnDelete(std::int64_t column);
  void CellCopy(std::int64_t column, std::int64_t row);
  void CellPaste(std::int64_t column, std::int64_t row);
  void CellPropertiesAtoB(std::int64_t columnA, std::int64_t rowA, std::int64_t columnB, std::int64_t rowB);
  void SortRowsByColumn(std::int64_t column);
  void SortColumnsByRow(std::int64_t row);
  void CellCopyRange(std::int64_t firstColumn, std::int64_t firstRow, std::int64_t lastColumn,
                     std::int64_t lastRow, const std::string& delimiter, bool rowsOnLines);
  void CellPasteRange(std::int64_t firstColumn, std::int64_t firstRow, std::int64_t lastColumn,
                      std::int64_t lastRow, const std::string& delimiter, bool rowsOnLines);
  // Takes a start and a count, unlike CellCopyRange, which takes first and last indexes: columns 4
  // to 6 are given as 4 and 3, not 4 and 6.
  void ColumnDeleteRange(std::int64_t firstColumn, std::int64_t count);
  void RowDeleteRange(std::int64_t firstRow, std::int64_t count);
  void RangeCopyWithDelimiter(const std::string& delimiter);
  void RangePasteWithDelimiter(const std::string& delimiter);
  std::string RangeGetWithDelimiter(const std::string& delimiter);
  void RangePutWithDelimiter(const std::string& delimiter, const std::string& text);
  // Here the two rows come before the columns, against the usual column-first order. All four
  // share one integer type, so the compiler cannot catch arguments given in the wrong order.
  void SwitchRowsRange(std::int64_t row1, std::int64_t row2, std::int64_t firstColumn, std::int64_t lastColumn);
  void SwitchColumnsRange(std::int64_t column1, std::int64_t column2, std::int64_t firstRow, std::int64_t lastRow);

  // Properties: the getter takes the index, the setter the index and the
  // value. Most setters only store; the owner calls Draw once afterwards.
  QColor CellBackgroundColor(std::int64_t column, std::int64_t row) const;
  // Getter and setter share a name and differ in their arguments, so taking the address of either
  // needs a cast or qOverload to pick one.
  void CellBackgroundColor(std::int64_t column, std::int64_t row, const QColor& value);
  std::string CellChoices(std::int64_t column, std::int64_t row) const;
  void CellChoices(std::int64_t column, std::int64_t row, const std::string& value);
  bool CellEnabled(std::int64_t column, std::int64_t row) const;
  void CellEnabled(std::int64_t column, std::int64_t row, bool value);
  std::int64_t CellLimitText(std::int64_t column, std::int64_t row) const;
  void CellLimitText(std::int64_t column, std::int64_t row, std::int64_t value);
  PicturePtr CellPicture(std::int64_t column, std::int64_t row) const;
  void CellPicture(std::int64_t column, std::int64_t row, const PicturePtr& value);
  bool CellTextBold(std::int64_t column, std::int64_t row) const;
  void CellTextBold(std::int64_t column, std::int64_t row, bool value);
  QColor CellTextColor(std::int64_t column, std::int64_t row) const;
  void CellTextColor(std::int64_t column, std::int64_t row, const QColor& value);
  std::string CellTextFont(std::int64_t column, std::int64_t row) const;
  void CellTextFont(std::int64_t column, std::int64_t row, const std::string& value);
  bool CellTextItalic(std::int64_t column, std::int64_t row) const;
  void CellTextItalic(std::int64_t column, std::int64_t row, bool value);
  std::int64_t CellTextJustify(std::int64_t column, std::int64_t row) const;
  void CellTextJustify(std::int64_t column, std::int64_t row, std::int64_t value);
  std::int64_t CellTextSize(std::int64_t column, std::int64_t row) const;
  void CellTextSize(std::int64_t column, std::int64_t row, std::int64_t value);
  bool CellTextUnderline(std::int64_t column, std::int64_t row) const;
  void CellTextUnderline(std::int64_t column, std::int64_t row, bool value);
  std::int64_t CellType(std::int64_t column, std::int64_t row) const;
  void CellType(std::int64_t column, std::int64_t row, std::int64_t value);
  // The one Cell getter that is not const, so it cannot be called on a const grid.
  std::string CellValue(std::int64_t column, std::int64_t row);
  void CellValue(std::int64_t column, std::int64_t row, const std::string& value);
  bool CellExternalData(std::int64_t column, std::int64_t row) const;
  void CellExternalData(std::int64_t column, std::int64_t row, bool value);
  std::string CellCustom(std::int64_t column, std::int64_t row) const;
  void CellCustom(std::int64_t column, std::int64_t row, const std::string& value);

  // These take a column and no row, which shifts the argument count: DefaultColumnEnabled(2, true)
  // writes, whereas CellEnabled(2, 1) with as many arguments reads the cell in column 2, row 1.
  QColor DefaultColumnBackgroundColor(std::int64_t column) const;
  void DefaultColumnBackgroundColor(std::int64_t column, const QColor& value);
  std::string DefaultColumnChoices(std::int64_t column) const;
  void DefaultColumnChoices(std::int64_t column, const std::string& value);
  bool DefaultColumnEnabled(std::int64_t column) const;
  void DefaultColumnEnabled(std::int64_t column, bool value);
  std::int64_t DefaultColumnLimitText(std::int64_t column) const;
  void DefaultColumnLimitText(std::int64_t column, std::int64_t value);
  PicturePtr DefaultColumnPicture(std::int64_t column) const;
  void DefaultColumnPicture(std::int64_t column, const PicturePtr& value);
  bool DefaultColumnTextBold(std::int64_t column) const;
  void DefaultColumnTextBold(std::int64_t column, bool value);
  QColor DefaultColumnTextColor(std::int64_t column) const;
  void DefaultColumnTextColor(std::int64_t column, const QColor& value);
  std::string DefaultColumnTextFont(std::int64_t column) const;
  void DefaultColumnTextFont(std::int64_t column, const std::string& value);
  bool DefaultColumnTextItalic(std::int64_t column) const;
  void DefaultColumnTextItalic(std::int64_t column, bool value);
  std::int64_t DefaultColumnTextJustify(std::int64_t column) const;
  void DefaultColumnTextJustify(std::int64_t column, std::int64_t value);
  bool DefaultColumnTextMultiLine(std::int64_t column) const;
  void DefaultColumnTextMultiLine(std::int64_t column, bool value);
  std::int64_t DefaultColumnTextSize(std::int64_t column) const;
  void DefaultColumnTextSize(std::int64_t column, std::int64_t value);
  bool DefaultColumnTextUnderline(std::int64_t column) const;
  void DefaultColumnTextUnderline(std::int64_t column, bool value);
  std::int64_t DefaultColumnType(std::int64_t column) const;
  void DefaultColumnType(std::int64_t column, std::int64_t value);
  std::string DefaultColumnValue(std::int64_t column) const;
  void DefaultColumnValue(std::int64_t column, const std::string& value);
  bool DefaultColumnExternalData(std::int64_t column) const;
  void DefaultColumnExternalData(std::int64_t column, bool value);
  std::string DefaultColumnCustom(std::int64_t column) const;
  void DefaultColumnCustom(std::int64_t column, const std::string& value);

  std::int64_t ColumnWidth(std::int64_t column) const;
  void ColumnWidth(std::int64_t column, std::int64_t value);
  bool ColumnVisible(std::int64_t column) const;
  // Has no redraw argument; SetColumnVisible is the form that lets the caller state whether to
  // redraw.
  void ColumnVisible(std::int64_t column, bool value);
  bool ColumnGridLine(std::int64_t column) const;
  void ColumnGridLine(std::int64_t column, bool value);
  bool ColumnWidthSizeable(std::int64_t column) const;
  void ColumnWidthSizeable(std::int64_t column, bool value);
  bool ColumnShowSelection(std::int64_t column) const;
  void ColumnShowSelection(std::int64_t column, bool value);
  std::int64_t RowHeight(std::int64_t row) const;
  void RowHeight(std::int64_t row, std::int64_t value);
  bool RowVisible(std::int64_t row) const;
  void RowVisible(std::int64_t row, bool value);
  bool RowGridLine(std::int64_t row) const;
  void RowGridLine(std::int64_t row, bool value);
  bool RowHeightSizeable(std::int64_t row) const;
  void RowHeightSizeable(std::int64_t row, bool value);

  std::int64_t ColumnCount() const;
  void ColumnCount(std::int64_t value);
  std::int64_t RowCount() const;
  void RowCount(std::int64_t value);
  bool FixedHeaderRow() const;
  void FixedHeaderRow(bool value);
  bool FixedHeaderColumn() const;
  void FixedHeaderColumn(bool value);
  bool StretchPicturesToFit() const;
  void StretchPicturesToFit(bool value);
  bool VerticalCheckboxRadioList() const;
  void VerticalCheckboxRadioList(bool value);
  std::int64_t PictureAlignment() const;
  void PictureAlignment(std::int64_t value);
  bool DefaultGridLine() const;
  void DefaultGridLine(bool value);
  QColor DefaultGridLineColor() const;
  void DefaultGridLineColor(const QColor& value);
  bool Frame() const;
  void Frame(bool value);
  QColor FrameColor() const;
  void FrameColor(const QColor& value);
  QColor SelectedRowBackgroundColor() const;
  void SelectedRowBackgroundColor(const QColor& value);
  QColor SelectedColumnBackgroundColor() const;
  void SelectedColumnBackgroundColor(const QColor& value);
  bool TabRight() const;
  void TabRight(bool value);
  bool AutosizePageStep() const;
  void AutosizePageStep(bool value);
  bool ComboboxOrEditField() const;
  void ComboboxOrEditField(bool value);
  bool SortCustomEnabled() const;
  void SortCustomEnabled(bool value);
  bool MultiCellSelection() const;
  void MultiCellSelection(bool value);
  std::int64_t MultiCellTop() const;
  std::int64_t MultiCellLeft() const;
  std::int64_t MultiCellRight() const;
  std::int64_t MultiCellBottom() const;
  // Each edge has its own setter. Moving a block from columns 2 to 4 over to columns 5 to 7 takes
  // MultiCellLeft(5) and MultiCellRight(7), with Draw after both so that no half-moved block is
  // shown.
  void MultiCellTop(std::int64_t value);
  void MultiCellLeft(std::int64_t value);
  void MultiCellRight(std::int64_t value);
  void MultiCellBottom(std::int64_t value);
  QColor SelectedRangeBackgroundColor() const;
  void SelectedRangeBackgroundColor(const QColor& value);
  bool RangeSelection() const;
  void RangeSelection(bool value);
  std::string RangeClipboard() const;
  void RangeClipboard(const std::string& value);

  // Has no setter beside it; the selection changes through SetSelectionColumnRow or
  // SetSelectionXY. A 0 may be the selected index or may mean that there is no engine yet.
  std::int64_t SelectedColumn() const;
  std::int64_t SelectedRow() const;
  std::int64_t SelectionTop() const;
  std::int64_t SelectionLeft() const;
  std::int64_t SelectionBottom() const;
  std::int64_t SelectionRight() const;
  std::int64_t SelectedColumnLast() const;
  std::int64_t SelectedRowLast() const;
  std::int64_t SelectionTopLast() const;
  std::int64_t SelectionLeftLast() const;
  std::int64_t SelectionBottomLast() const;
  std::int64_t SelectionRightLast() const;

protected:
  // Qt sends every event of the widget through here first, and the base version calls the handlers
  // below, so events not dealt with must be passed on to it. QWidget::event also tries Tab and
  // Shift+Tab as focus moves before keyPressEvent sees them.
  bool event(QEvent* event) override;
  // Qt calls this for objects on which this control is installed as a filter, before they get the
  // event; answering true keeps the event from them.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // Qt delivers the second press of a double click here instead of to mousePressEvent, so the
  // press is lost to the engine unless this handler passes it on.
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Qt reports a usual wheel notch as 120, positive when turned away from the user, while
  // MouseWheel counts notches positive downwards; one such notch therefore corresponds to a deltaY
  // of -1.
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  // Qt also sends this when the focus moves from the control to one of its own overlay editors,
  // which fFocusInside still counts as inside.
  void focusOutEvent(QFocusEvent* event) override;

private:
  bool IsOwnEditor(const QObject* object) const;
  bool ForwardGridKey(QKeyEvent* event);
  bool ScrollByKey(const QKeyEvent& event);
  void FocusEntered(Qt::FocusReason reason);
  // The reason separates cases that look alike: Qt gives PopupFocusReason when a popup takes the
  // keyboard and ActiveWindowFocusReason when the window is switched.
  void FocusLeft(Qt::FocusReason reason);
  void KeepFocusFrom(QWidget* editor);
  void WatchEditor(QWidget* editor);

  // The Qt controls as the engine sees them; kept until the next Init.
  std::unique_ptr<VyGridCanvas> fCanvas;
  // These wrappers are declared after fGrid, and members are destroyed in reverse order, so they
  // go before the engine unless the destructor's body releases it earlier.
  std::unique_ptr<QtGridScrollBar> fColumnBar;
  std::unique_ptr<QtGridScrollBar> fRowBar;
  std::unique_ptr<QtGridTextField> fEditor;
  std::unique_ptr<QtGridPopupMenu> fPopup;
  std::unique_ptr<QtGridComboBox> fCombo;
  bool fDragging = false;       // the engine claimed the pressed button
  bool fFocusInside = false;    // the control or one of its editors has the focus
  bool fPaintFailed = false;    // a failed paint has been shown once
};

// Adds the kind "grid control" to the form builder; the programs call it at
// start, before building a window that holds a grid.
void RegisterGridControl();
