#pragma once
#include <optional>
#include <utility>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/EditCommands.h"

class QAction;
class QLineEdit;
class QWidget;

// The Edit items of a menu bar, enabled only where their editing applies
// (EditCommands::Applies) to the control they act on: the focused one. While
// the bar itself holds the keys (a menu opened by its letter, or Alt, or one
// Escape after a menu closed) it has the focus, and so has a menu chosen
// from by the keys: the items stay with the control that had the focus
// before, and a text field keeps its selection meanwhile, also where its
// window was activated just before the bar took the keys. The items follow
// that control's selection, text and undo state and the clipboard, and are
// looked at afresh as their menu opens.
class EditItems : public QObject {
  Q_OBJECT
public:
  explicit EditItems(QObject* parent = nullptr);

  // An item of a menu that carries out the command on the control the items
  // act on when triggered (as its menu closes: ClipboardOffers). The item
  // carries the command as its data, so that what reads the menu tells an
  // Edit item and its command.
  void Add(QAction& item, EditCommands::Command command);

protected:
  // The text field's focus leaving for the bar.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // What a text field held when the bar took the keys from it.
  struct KeptField {
    int start;
    int length;
    QString text;
  };

  void FollowFocus(QWidget* focus);
  void Refresh();
  void KeepSelection(QLineEdit& field);

  QPointer<QWidget> fTarget;  // the control the items act on
  std::optional<KeptField> fKept;  // while the bar holds the keys
  std::vector<std::pair<QAction*, EditCommands::Command>> fItems;
  std::vector<QMetaObject::Connection> fTargetConnections;
};
