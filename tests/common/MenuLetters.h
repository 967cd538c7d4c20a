#pragma once
#include <functional>
#include <map>
#include <string>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QTest>
#include <QWindow>

// The access letters of a menu bar's titles and items, and choosing every
// item by them as a keyboard user does: Alt and its menu's letter, then its
// own letter.
namespace MenuLetters {

// The letter a text marks with "&" ("Se&lect Client": l), lower-cased;
// null for none.
inline QChar Of(const QString& text) {
  const qsizetype at = text.indexOf('&');
  return at >= 0 && at + 1 < text.size() ? text[at + 1].toLower() : QChar();
}

// Each title of the bar and each item of its menus, separators aside, that
// has no letter or one that another title of the bar or item of its menu
// has: a line each.
inline std::string Faults(const QMenuBar& bar) {
  std::string faults;
  const auto check = [&faults](const QList<QAction*>& actions, const std::string& where) {
    std::map<QChar, QString> taken;
    for (const QAction* action : actions) {
      if (action->isSeparator()) continue;
      const QChar letter = Of(action->text());
      const std::string text = "\"" + action->text().toStdString() + "\"";
      if (letter.isNull()) {
        faults += "\n  " + where + ": " + text + " has no access letter";
      } else if (const auto [was, added] = taken.emplace(letter, action->text()); !added) {
        faults += "\n  " + where + ": " + text + " has the letter of \"" + was->second.toStdString() + "\"";
      }
    }
  };
  check(bar.actions(), "the bar");
  for (const QAction* title : bar.actions())
    if (title->menu()) check(title->menu()->actions(), title->text().toStdString());
  return faults;
}

inline Qt::Key KeyOf(QChar letter) { return static_cast<Qt::Key>(letter.toUpper().unicode()); }

// Makes every Edit item applicable to the field: text typed, so that there
// is something to undo, a part of it selected and focused, and text on the
// clipboard.
inline void EveryEditItemApplies(QLineEdit& field) {
  field.clear();
  field.setFocus();
  QTest::keyClicks(&field, "abc");
  field.setSelection(1, 1);
  QApplication::clipboard()->setText("x");
}

// Chooses every item of the bar's menus by the keys on the window, each
// after `prepare` (which makes every item applicable): Alt and its menu's
// letter, which opens the menu, then the item's letter, which triggers it
// once and closes the menu. Names each item not chosen so.
inline std::string ItemsNotChosen(QWidget& window, const QMenuBar& bar, const std::function<void()>& prepare) {
  std::string faults;
  for (const QAction* title : bar.actions()) {
    QMenu* menu = title->menu();
    if (!menu) continue;
    for (QAction* item : menu->actions()) {
      if (item->isSeparator()) continue;
      const std::string name = item->objectName().toStdString();
      prepare();
      int triggered = 0;
      const QObject counter;
      QObject::connect(item, &QAction::triggered, &counter, [&triggered] { ++triggered; });
      QTest::keyClick(window.windowHandle(), KeyOf(Of(title->text())), Qt::AltModifier);
      if (!QTest::qWaitFor([menu] { return QApplication::activePopupWidget() == menu; }, 5000)) {
        faults += "\n  " + name + ": Alt and its menu's letter open no menu";
        continue;
      }
      QTest::keyClick(window.windowHandle(), KeyOf(Of(item->text())));
      if (triggered != 1 || QApplication::activePopupWidget())
        faults += "\n  " + name + ": its letter triggered it " + std::to_string(triggered) + " times";
      if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
    }
  }
  return faults;
}

}  // namespace MenuLetters
