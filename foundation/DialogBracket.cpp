/*
 * Places dialog windows, shows them modally through the UI service, and finds rows by text in list
 * boxes and popup menus. DoShowModal goes through ModalScriptShow, so both ways of showing end in
 * the same call. The file name lookups try an exact match first and fall back on the lookups that
 * ignore case.
 */
#include "foundation/DialogBracket.h"

#include <QComboBox>
#include <QTreeWidget>
#include <QWidget>

#include "foundation/Utf8.h"
#include "foundation/ViewConst.h"
#include "platform/UIServices.h"

namespace ViewConst {

void DialogStart(const std::string&) {}

void DialogEnd(QWidget*) {}

void ModalScriptShow(QWidget& window) { UI().RunModal(window); }

void ModalScriptClick(QWidget&, std::int64_t, std::int64_t) {}

void DoShowModal(QWidget& window) {
  // The placing has to come first, because the call that shows the window returns only when the
  // dialog is over.
  if (gPresentTopLeft) {
    QRect r = window.geometry();
    r.moveTop(40);
    r.moveLeft(5);
    window.setGeometry(r);
  }
  ModalScriptShow(window);
}

void UnderToolbar(QWidget& window) {
  constexpr int kTopLimit = 80;
  constexpr int kBottomMargin = 62;
  QRect r = window.geometry();
  if (r.top() >= kTopLimit) return;
  // moveTop keeps the height, so the bottom edge moves down too and the height is checked
  // afterwards.
  r.moveTop(kTopLimit);
  const int maxHeight = UI().ScreenAvailableRect().height() - kBottomMargin;
  if (r.height() > maxHeight) r.setHeight(maxHeight);
  window.setGeometry(r);
}

std::int64_t IndexOfListBox(const QTreeWidget* listBox, const std::string& text) {
  if (!listBox) return -1;
  std::int64_t found = -1;
  // The loop runs to the end so that a later match overwrites an earlier one.
  for (int row = 0; row < listBox->topLevelItemCount(); ++row)
    if (Utf8::EqualsIgnoreCase(listBox->topLevelItem(row)->text(0).toStdString(), text)) found = row;
  return found;
}

std::int64_t IndexOfPopup(const QComboBox& popup, const std::string& text) {
  std::int64_t found = -1;
  for (int row = 0; row < popup.count(); ++row)
    if (Utf8::EqualsIgnoreCase(popup.itemText(row).toStdString(), text)) found = row;
  return found;
}

std::int64_t IndexOfFileName(const QTreeWidget* listBox, const std::string& name) {
  if (!listBox) return -1;
  const QString exact = QString::fromStdString(name);
  for (int row = 0; row < listBox->topLevelItemCount(); ++row)
    if (listBox->topLevelItem(row)->text(0) == exact) return row;
  // Reached only without an exact match. With rows "Sales.data" and "sales.data", asking for
  // "Sales.data" gives 0 above, while this call would give 1.
  return IndexOfListBox(listBox, name);
}

std::int64_t IndexOfFileName(const QComboBox& popup, const std::string& name) {
  const QString exact = QString::fromStdString(name);
  for (int row = 0; row < popup.count(); ++row)
    if (popup.itemText(row) == exact) return row;
  return IndexOfPopup(popup, name);
}

}  // namespace ViewConst
