#pragma once
#include <cstdint>
#include <string>

class QComboBox;
class QTreeWidget;
class QWidget;

// The routines around the modal showing of a dialog, and the lookups of a
// text in a list box or popup menu.
//
// Result convention: a button that ends a modal dialog stores its name in
// the dialog's fBtnName ("OKBtn" for OK) and hides the dialog; the opener
// then compares fBtnName with "OKBtn" ignoring case, anything else meaning
// cancel.
namespace ViewConst {

// Hook before a dialog is created; does nothing.
void DialogStart(const std::string& topic);
// Hook after the opener has read the dialog's results; does nothing.
void DialogEnd(QWidget* window);
// Shows the window modally; returns when it has hidden or closed itself.
void ModalScriptShow(QWidget& window);
// Hook for a click in a chart-design dialog's background; does nothing.
void ModalScriptClick(QWidget& window, std::int64_t x, std::int64_t y);
// With gPresentTopLeft set, first puts the window at top 40, left 5; then
// shows it as ModalScriptShow does.
void DoShowModal(QWidget& window);
// Keeps a moved dialog below the top 80 pixels: a top above 80 becomes 80,
// and only then is the height cut to the screen's available height less 62.
void UnderToolbar(QWidget& window);

// The last row (from 0) whose first-column text equals text ignoring case;
// -1 when none does or when no list box is given.
std::int64_t IndexOfListBox(const QTreeWidget* listBox, const std::string& text);
// The last row (from 0) whose text equals text ignoring case; -1 when none.
std::int64_t IndexOfPopup(const QComboBox& popup, const std::string& text);
// The row of a file name in a list of files: the first that is the name
// exactly, since on this system Sales.data and sales.data are two files; the
// row IndexOfListBox or IndexOfPopup gives only when none is. -1 when none.
std::int64_t IndexOfFileName(const QTreeWidget* listBox, const std::string& name);
std::int64_t IndexOfFileName(const QComboBox& popup, const std::string& name);

}  // namespace ViewConst
