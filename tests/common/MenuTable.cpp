/*
 * Compares one menu of a bar with a table of expected rows in two passes. The first compares names
 * as sets, so that one added or lost item is reported by itself instead of shifting every later
 * row into a mismatch. Only when the names agree and the counts match does the second compare
 * items and rows position by position.
 */
#include "tests/common/MenuTable.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace MenuTable {
namespace {

// The menu's items that the rows do not name and the rows it has no item
// for, a line each, so that an item added or lost is named, not counted.
std::string ItemsMissingOrExtra(const QList<QAction*>& items, const std::vector<ItemRow>& rows, const char* builtIn) {
  std::set<std::string> named;
  for (const ItemRow& row : rows) named.insert(row.name);
  std::set<std::string> present;
  std::string faults;
  for (const QAction* item : items) {
    const std::string name = item->objectName().toStdString();
    present.insert(name);
    if (!named.contains(name))
      faults += "\n  " + name + " (\"" + (item->isSeparator() ? "-" : item->text().toStdString()) +
                "\"): an item of the menu that no row here names; add its row in the menu's order";
  }
  for (const ItemRow& row : rows) {
    if (!present.contains(row.name))
      faults += "\n  " + std::string(row.name) + " (\"" + row.text +
                "\"): a row here that no item of the menu has; add the item in " + builtIn + " or drop its row";
  }
  return faults;
}

}  // namespace

// A failed ASSERT returns from this function only, so the caller's test carries on after it.
void ExpectItems(const QMenuBar& bar, const char* builtIn, const char* menuName, const char* title,
                 const std::vector<ItemRow>& rows) {
  auto* menu = bar.findChild<QMenu*>(menuName);
  ASSERT_NE(menu, nullptr) << menuName;
  EXPECT_EQ(menu->title().toStdString(), title);
  EXPECT_EQ(bar.findChild<QAction*>(menuName), menu->menuAction()) << menuName << ": the menu is named as its item";
  const QList<QAction*> items = menu->actions();
  const std::string faults = ItemsMissingOrExtra(items, rows, builtIn);
  ASSERT_TRUE(faults.empty()) << menuName << ":" << faults;
  // The sets above hide repeats: items A, A, B against rows A, B give no faults but 3 against 2
  // here. Equal counts also keep the index below within the items.
  ASSERT_EQ(items.size(), static_cast<qsizetype>(rows.size())) << menuName << ": two items of one name";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const QAction& item = *items[static_cast<qsizetype>(i)];
    const ItemRow& row = rows[i];
    // With names and counts settled, a mismatch here points to the order.
    EXPECT_EQ(item.objectName().toStdString(), row.name) << i;
    EXPECT_EQ(item.isSeparator() ? "-" : item.text().toStdString(), row.text) << row.name;
    EXPECT_EQ(item.shortcut().toString().toStdString(), row.shortcut) << row.name;
  }
}

}  // namespace MenuTable
