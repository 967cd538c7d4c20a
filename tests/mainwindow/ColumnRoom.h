#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "grid/VyGrid.h"
#include "model/ModelTableColumns.h"

// The columns of a list that a grid does not show whole, and every column
// with its width, in words for a failure message: each column alone in the
// grid's width, or all of them side by side. The window's tests and the
// report's name a column too wide by it.
struct ColumnRoom {
  std::string unseen, widths;
};

inline ColumnRoom RoomOfColumns(VyGrid& grid, std::span<const ModelColumn> columns, bool eachAlone) {
  const std::int64_t header = grid.FixedHeaderColumn() ? grid.ColumnWidth(0) : 0;
  std::int64_t right = header;
  ColumnRoom room;
  for (const ModelColumn& column : columns) {
    const std::int64_t width = grid.ColumnWidth(column.number);
    right = (eachAlone ? header : right) + width;
    const std::string heading = "\"" + std::string(column.heading) + "\"";
    room.widths += (room.widths.empty() ? "" : ", ") + heading + " " + std::to_string(width);
    if (right > grid.width()) {
      const std::string place = eachAlone ? std::to_string(right) + " wide" : "ends at " + std::to_string(right);
      room.unseen += (room.unseen.empty() ? "" : ", ") + heading + " (column " + std::to_string(column.number) +
                     ", " + place + ")";
    }
  }
  return room;
}
