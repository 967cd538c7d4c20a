#pragma once
#include <cstdint>
#include <string>

// What the grid engine needs of its owning grid control: the events it raises
// to the owner's window and the external cell values it asks for. A control
// whose owner does not handle an event does nothing (and answers the empty text).
class GridControl {
public:
  virtual ~GridControl() = default;
  virtual void DoCellChanged(std::int64_t column, std::int64_t row) = 0;
  virtual void DoCellClick(std::int64_t column, std::int64_t row) = 0;
  virtual void DoCellDoubleClick(std::int64_t column, std::int64_t row) = 0;
  virtual void DoHeaderRowClick(std::int64_t column) = 0;
  virtual void DoHeaderColumnClick(std::int64_t row) = 0;
  virtual std::string DoReadCellValue(std::int64_t column, std::int64_t row) = 0;
  virtual void DoWriteCellValue(std::int64_t column, std::int64_t row, const std::string& value) = 0;
  virtual void DoCellFormatText(std::int64_t column, std::int64_t row, std::string& text) = 0;
  // The order of two sort keys (<0, 0, >0) for a custom sort; 0, which moves
  // nothing, when the owner does not handle it.
  virtual std::int64_t DoSortCustom(const std::string& /*first*/, const std::string& /*second*/) { return 0; }
  virtual void Draw() = 0;  // the grid's drawing with a repaint
};
