#pragma once
#include <string>

#include <QAction>
#include <QMenuBar>

#include "platform/EditCommands.h"
#include "platform/EditItems.h"

class QMenu;

// The application's one menu bar: "&File" with the items Untitled0 builds,
// and the standard "Edit " menu. Every menu and item is named as its item;
// the application binds its File handlers by these names. Quit and About stay in the File menu on Linux;
// shortcuts use Ctrl. The Edit items act on the focused text field or area
// and are enabled only where that editing applies. While the bar itself
// holds the keys (a menu opened by its letter, or Alt, or one Escape after
// a menu closed), they still act on the control that had the focus before.
class MainMenuBar : public QMenuBar {
  Q_OBJECT
public:
  // The one instance, built on first use. The main window takes it over;
  // otherwise it is destroyed just before the application object.
  static MainMenuBar& Instance();

  // The menu or item of that name, or null.
  QAction* Item(const std::string& name) const;

protected:
  // The keys of the bar's menus.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  MainMenuBar();

  void Untitled0();  // builds the File menu
  void Untitled1();  // builds the Edit menu
  QMenu* AddMenu(const char* name, const char* text);
  QAction* AddItem(QMenu& menu, const char* name, const char* text, const char* shortcut,
                   QAction::MenuRole role = QAction::NoRole);
  void AddEditItem(QMenu& menu, const char* name, const char* text, const char* shortcut,
                   EditCommands::Command command);
  void AddSeparator(QMenu& menu, const char* name);

  EditItems fEditItems;
};
