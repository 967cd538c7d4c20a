#pragma once
#include <vector>

class QMenuBar;

// A menu of a menu bar checked against the design's table of its items.
namespace MenuTable {

struct ItemRow {
  const char* name;
  const char* text;
  const char* shortcut;  // "" for none; a separator has the text "-"
};

// Expects the bar's menu of that name, under that title, to hold the rows'
// items in their order, each with its name, text and shortcut. An item
// that no row names and a row that no item has are named, each with its
// remedy (builtIn: the file that builds the bar's menus).
void ExpectItems(const QMenuBar& bar, const char* builtIn, const char* menuName, const char* title,
                 const std::vector<ItemRow>& rows);

}  // namespace MenuTable
