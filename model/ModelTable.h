#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A table of texts that the year model fills where the main window shows a
// grid: addressed (column, row) like the grid, row 0 the heading row, rows 1
// to RowCount() the value rows, columns 1 to ColumnCount() (column 0, the
// grid's hidden header column, is never used). Each cell holds its text and
// its background colour text ("r.g.b", "" while no colour is set). Every
// index is checked: reading outside the table gives "", writing outside it
// does nothing.
class TModelTable {
 public:
  // Sets the size and empties every cell, colour and column flag; a negative
  // row count gives a table with its heading row alone.
  void Init(int columns, std::int64_t rows);

  int ColumnCount() const { return fColumns; }
  std::int64_t RowCount() const { return fRows; }

  const std::string& CellValue(int column, std::int64_t row) const;
  void SetCellValue(int column, std::int64_t row, std::string text);

  // The cell's background colour text, "" when none is set.
  const std::string& CellBackgroundColor(int column, std::int64_t row) const;
  void SetCellBackgroundColor(int column, std::int64_t row, std::string colourText);

  // True after Init; a hidden column keeps its texts.
  bool ColumnVisible(int column) const;
  void SetColumnVisible(int column, bool visible);

 private:
  bool Contains(int column, std::int64_t row) const;
  std::size_t IndexOf(int column, std::int64_t row) const;

  int fColumns = 0;
  std::int64_t fRows = 0;
  std::vector<std::string> fTexts;    // (fRows + 1) rows of fColumns cells
  std::vector<std::string> fColours;  // the same layout
  std::vector<bool> fVisible;         // element column - 1
};
