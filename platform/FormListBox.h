#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QTreeWidget>

#include "platform/ControlTable.h"

class Graphics;

// The list box of forms: a heading row over a fixed number of columns, rows
// of plain text cells, numbered from 0. Column widths are one text of
// comma-separated pixel widths in which "*" (or an entry left out) shares the
// rest of the list's width; the rows have one height that code may change,
// or, in a list that wraps its rows, at least that height and as much as a
// text wrapped within its column needs; lines between rows and between
// columns follow grid-line codes (1 none, 3 thin solid). Headings never sort
// the rows.
class FormListBox : public QTreeWidget {
  Q_OBJECT
public:
  static constexpr int kNoLines = 1;
  static constexpr int kThinSolidLines = 3;

  FormListBox(const Settings& settings, QWidget* parent);

  void SetColumnWidths(const std::string& widths);
  std::string ColumnWidths() const { return fColumnWidths; }

  void SetDefaultRowHeight(int pixels);
  int DefaultRowHeight() const { return fRowHeight; }

  // Lines between rows and between columns.
  void SetGridLines(int rowCode, int columnCode);
  int GridLinesHorizontal() const { return fRowLines; }
  int GridLinesVertical() const { return fColumnLines; }

  void SetHeading(int column, const std::string& text);
  std::string Heading(int column) const;

  // Appends a row with text in column 0 and empty cells after it (as
  // ListBoxes::AddRow, which also serves check-box columns); answers its
  // number.
  int AddRow(const std::string& text);
  // A cell's text; "" outside the rows and columns.
  std::string Cell(int row, int column) const;
  // Nothing outside the rows and columns.
  void SetCell(int row, int column, const std::string& text);
  void DeleteAllRows();
  int ListCount() const;

  // The cell-background event: before a cell's text is drawn, the handler
  // gets a Graphics of the cell (cell coordinates, transparent where it
  // draws nothing) with the row and column from 0. The list draws a
  // selected row's highlight whatever the handler answers.
  void SetCellBackgroundPaint(std::function<bool(EventArgs&)> handler);

protected:
  void paintEvent(QPaintEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void drawRow(QPainter* painter, const QStyleOptionViewItem& options, const QModelIndex& index) const override;
  void resizeEvent(QResizeEvent* event) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = QList<int>()) override;

private:
  void LayOutColumns(const std::vector<std::optional<int>>& entries);
  void ApplyRowHeight(QTreeWidgetItem& item) const;
  void ApplyRowHeights();
  int WrappedHeight(const QString& text, int column) const;
  QRect CellRect(const QRect& rowRect, int column) const;
  void PaintCellBackgrounds(QPainter& painter, const QRect& rowRect, int row) const;
  void PaintCellBackground(QPaintDevice& device, int row, int column) const;
  void PaintGridLines(QPainter& painter, const QRect& rowRect) const;

  std::string fColumnWidths;
  int fRowHeight = 30;
  bool fWrapRows = false;
  int fRowLines = kNoLines;
  int fColumnLines = kThinSolidLines;
  std::function<bool(EventArgs&)> fCellBackgroundPaint;
};
