#pragma once
#include <functional>
#include <string>

#include "platform/ControlTable.h"

class QTreeWidget;

// The list box's rows and check-box columns. A column made a check-box
// column gives every row a check box in it. A CellAction handler hears the
// user's ticks only (with the row and column, from 0): code that ticks a
// row raises nothing.
namespace ListBoxes {

// Makes column a check-box column: the rows there and every row added later
// get a check box (unticked for a new row).
void SetCheckColumn(QTreeWidget& list, int column);

// Appends a row with text in its first column; answers its number.
int AddRow(QTreeWidget& list, const std::string& text);

// The tick of a check cell; false outside the rows.
bool CellCheck(const QTreeWidget& list, int row, int column);
// Ticks or unticks a check cell by code; nothing outside the rows.
void SetCellCheck(QTreeWidget& list, int row, int column, bool on);

// Selects the row (-1: none), as a user's click does.
void SelectRow(QTreeWidget& list, int row);
// The selected row, -1 when none is.
int SelectedRow(const QTreeWidget& list);

// Connects a CellAction handler to the list box.
bool ConnectCellAction(QTreeWidget& list, std::function<bool(EventArgs&)> handler);

}  // namespace ListBoxes
