/*
 * Treats a tree widget as a flat list whose rows are its top-level items. The check-box column's
 * number lives in a property on the widget itself, where AddRow finds it for later rows. User
 * ticks pass through the view's delegate to the handler, while code sets items directly and so
 * bypasses it.
 */
#include "platform/ListBoxes.h"

#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace ListBoxes {
namespace {

constexpr const char* kCheckColumnProperty = "formCheckColumn";

// Reports a check cell the user changed: the view hands every user's tick
// to its delegate, while code changes the items directly.
class CellActionDelegate : public QStyledItemDelegate {
public:
  CellActionDelegate(QTreeWidget& list, std::function<bool(EventArgs&)> handler)
      : QStyledItemDelegate(&list), fList(list), fHandler(std::move(handler)) {}

protected:
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    // Events that change no tick arrive here too, so the state is compared around the base call:
    // unticked to ticked reports, a press that leaves it unticked does not. A cell without a box
    // has no valid state and is passed over.
    const QVariant before = index.data(Qt::CheckStateRole);
    const bool handled = QStyledItemDelegate::editorEvent(event, model, option, index);
    if (before.isValid() && index.data(Qt::CheckStateRole) != before) {
      EventArgs args;
      args.control = &fList;
      args.row = index.row();
      args.column = index.column();
      fHandler(args);
    }
    return handled;
  }

private:
  QTreeWidget& fList;
  std::function<bool(EventArgs&)> fHandler;
};

void MakeCheckable(QTreeWidgetItem& item, int column) {
  item.setFlags(item.flags() | Qt::ItemIsUserCheckable);
  // Qt draws a box only where a check state is set; one already there is kept, so a repeated call
  // unticks nothing.
  if (!item.data(column, Qt::CheckStateRole).isValid()) item.setCheckState(column, Qt::Unchecked);
}

}  // namespace

void SetCheckColumn(QTreeWidget& list, int column) {
  list.setProperty(kCheckColumnProperty, column);
  for (int row = 0; row < list.topLevelItemCount(); ++row) MakeCheckable(*list.topLevelItem(row), column);
}

int AddRow(QTreeWidget& list, const std::string& text) {
  auto* item = new QTreeWidgetItem(QStringList{QString::fromStdString(text)});
  // Without a check column the property is invalid, and toInt would turn that into column 0.
  const QVariant column = list.property(kCheckColumnProperty);
  if (column.isValid()) MakeCheckable(*item, column.toInt());
  list.addTopLevelItem(item);
  return list.topLevelItemCount() - 1;
}

bool CellCheck(const QTreeWidget& list, int row, int column) {
  const QTreeWidgetItem* item = row >= 0 ? list.topLevelItem(row) : nullptr;
  return item && item->checkState(column) == Qt::Checked;
}

void SetCellCheck(QTreeWidget& list, int row, int column, bool on) {
  if (QTreeWidgetItem* item = row >= 0 ? list.topLevelItem(row) : nullptr)
    item->setCheckState(column, on ? Qt::Checked : Qt::Unchecked);
}

void SelectRow(QTreeWidget& list, int row) {
  QTreeWidgetItem* item = row >= 0 ? list.topLevelItem(row) : nullptr;
  if (!item) {
    // This leaves the current item alone, but SelectedRow reads the selection and so answers -1.
    list.clearSelection();
    return;
  }
  list.setCurrentItem(item);
  item->setSelected(true);
}

int SelectedRow(const QTreeWidget& list) {
  const QList<QTreeWidgetItem*> selected = list.selectedItems();
  return selected.isEmpty() ? -1 : list.indexOfTopLevelItem(selected.front());
}

bool ConnectCellAction(QTreeWidget& list, std::function<bool(EventArgs&)> handler) {
  // The list owns the delegate as its parent. A second call replaces the first one's delegate, so
  // only the latest handler hears ticks.
  list.setItemDelegate(new CellActionDelegate(list, std::move(handler)));
  return true;
}

}  // namespace ListBoxes
