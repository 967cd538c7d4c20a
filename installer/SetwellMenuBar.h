#pragma once
#include <QMenuBar>

#include <string>

class QAction;

// The installer's menu bar: "&File" with Quit, and "&Edit" with the six
// standard editing items, which act on the focused text field or area.
// Every menu and item is named as its item.
class SetwellMenuBar : public QMenuBar {
  Q_OBJECT
public:
  SetwellMenuBar();

  // The menu or item of that name, or null.
  QAction* Item(const std::string& name) const;
};
