#pragma once
#include <vector>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// The items of every menu of the bar, separators aside, menu by menu in the
// bar's order: what the menu tests trigger and check, whatever menus the bar
// holds.
inline std::vector<QAction*> MenuBarItems(const QMenuBar& bar) {
  std::vector<QAction*> items;
  for (QAction* menu : bar.actions()) {
    if (!menu->menu()) continue;
    for (QAction* item : menu->menu()->actions())
      if (!item->isSeparator()) items.push_back(item);
  }
  return items;
}
