#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

// The grid's per-row, per-column and per-cell storage. Every access is
// checked: an index outside the storage reads as the type's empty value and
// a write to it is refused. The storage's size is its own: the grid's row
// and column counts may be lower (a deletion lowers a count without
// shrinking the storage).

// Entries 0..Highest() of one row or column property.
template <typename T>
class GridVector {
public:
  std::int64_t Highest() const { return static_cast<std::int64_t>(fItems.size()) - 1; }
  bool Valid(std::int64_t i) const { return i >= 0 && i <= Highest(); }

  T Get(std::int64_t i) const { return Valid(i) ? T(fItems[static_cast<std::size_t>(i)]) : T{}; }
  bool Set(std::int64_t i, T value) {
    if (!Valid(i)) return false;
    fItems[static_cast<std::size_t>(i)] = std::move(value);
    return true;
  }

  // Indexes 0..highest (none for a negative highest); kept entries stay.
  void Resize(std::int64_t highest) {
    fItems.resize(static_cast<std::size_t>(std::max<std::int64_t>(highest + 1, 0)));
  }

private:
  std::vector<T> fItems;
};

// Cells (column, row) over 0..Columns() by 0..Rows() of one cell property.
template <typename T>
class GridMatrix {
public:
  std::int64_t Columns() const { return fColumns - 1; }  // highest column index
  std::int64_t Rows() const { return fRows - 1; }        // highest row index
  bool Valid(std::int64_t column, std::int64_t row) const {
    return column >= 0 && column < fColumns && row >= 0 && row < fRows;
  }

  T Get(std::int64_t column, std::int64_t row) const {
    return Valid(column, row) ? T(fItems[Index(column, row)]) : T{};
  }
  bool Set(std::int64_t column, std::int64_t row, T value) {
    if (!Valid(column, row)) return false;
    fItems[Index(column, row)] = std::move(value);
    return true;
  }

  // Bounds 0..highestColumn by 0..highestRow; every cell inside both the old
  // and the new bounds keeps its value, the others are dropped.
  void Resize(std::int64_t highestColumn, std::int64_t highestRow) {
    const std::int64_t columns = std::max<std::int64_t>(highestColumn + 1, 0);
    const std::int64_t rows = std::max<std::int64_t>(highestRow + 1, 0);
    if (columns == fColumns && rows == fRows) return;
    std::vector<T> items(static_cast<std::size_t>(columns * rows));
    const std::int64_t keptColumns = std::min(columns, fColumns);
    const std::int64_t keptRows = std::min(rows, fRows);
    for (std::int64_t r = 0; r < keptRows; ++r)
      for (std::int64_t c = 0; c < keptColumns; ++c)
        items[static_cast<std::size_t>(r * columns + c)] = std::move(fItems[Index(c, r)]);
    fItems = std::move(items);
    fColumns = columns;
    fRows = rows;
  }

private:
  std::size_t Index(std::int64_t column, std::int64_t row) const {
    return static_cast<std::size_t>(row * fColumns + column);
  }

  std::vector<T> fItems;  // row by row
  std::int64_t fColumns = 0;
  std::int64_t fRows = 0;
};
