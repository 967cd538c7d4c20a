#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <array>
#include <cstdint>
#include <vector>

#include "grid/TGrid.h"
#include "grid/VyGrid.h"
#include "platform/FormWindow.h"

// A window that places a grid as the program's windows do: the grid, its two
// scroll bars forwarded to it, a text field, popup menu and combo box as its
// overlay editors, and an OK button that takes the focus away.
class GridWindow : public FormWindow {
public:
  GridWindow() : FormWindow(Record()) {
    RegisterGridControl();
    BuildForm(Rows());
    grid = Control<VyGrid>("Grid");
  }

  void RowBar_ValueChanged() { grid->ScrollbarYChanged(); }
  void ColumnBar_ValueChanged() { grid->ScrollbarXChanged(); }

  QLineEdit* Edit() const { return Control<QLineEdit>("EditField"); }
  QScrollBar* RowBar() const { return Control<QScrollBar>("RowBar"); }
  QScrollBar* ColumnBar() const { return Control<QScrollBar>("ColumnBar"); }

  // Three columns (1 and 3 text cells, 2 labels) by four rows of 100 x 20.
  void InitGrid() {
    grid->Init(ColumnBar(), RowBar(), 3, 4, true, 100, 20, Edit(), Control<QComboBox>("PopupMenu"),
               Control<QComboBox>("ComboBox"));
    grid->DefaultColumnType(1, TGrid::CellTypeEdit);
    grid->DefaultColumnType(3, TGrid::CellTypeEdit);
    grid->SetDefaults(1, 1);
    grid->Draw();
    // Clicks a tenth of a second apart never make a double click.
    grid->fGrid->fTickClock = [this] { return fTicks += 6; };
  }

  // Shows the window and gives it the focus, so that focus moves as for a user.
  void Activate() {
    show();
    activateWindow();
    QApplication::setActiveWindow(this);
    QApplication::processEvents();
  }

  // The middle of a data cell, with the header row shown or not.
  QPoint CellCentre(std::int64_t column, std::int64_t row) const {
    const int header = grid->FixedHeaderRow() ? 20 : 0;
    return {static_cast<int>((column - 1) * 100 + 50), static_cast<int>(header + (row - 1) * 20 + 10)};
  }

  void Click(QPoint at) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, at, grid->mapToGlobal(at), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(grid, &event);
    }
  }

  static void Key(QWidget* target, int key, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &event);
  }

  void Type(const QString& text) {
    for (QChar ch : text) Key(Edit(), ch.toUpper().unicode(), QString(ch));
  }

  VyGrid* grid = nullptr;
  std::int64_t fTicks = 0;

private:
  static WindowRecord Record() {
    WindowRecord r;
    r.width = 420;
    r.height = 220;
    r.title = "Grid Window";
    return r;
  }

  static std::vector<ControlRow> Rows() {
    return {
        {"grid control", "Grid", "", 0, 0, 0, 300, 100, "", {}, "", {}},
        {"scroll bar", "RowBar", "", 0, 300, 0, 15, 100, "", {}, "",
         {On(Event::ValueChanged, &GridWindow::RowBar_ValueChanged)}},
        {"scroll bar", "ColumnBar", "", 0, 0, 100, 300, 15, "", {}, "",
         {On(Event::ValueChanged, &GridWindow::ColumnBar_ValueChanged)}},
        {"text field", "EditField", "", 0, 0, 150, 80, 22, "", Settings().Tab(1), "", {}},
        {"popup menu", "PopupMenu", "", 0, 100, 150, 80, 22, "", Settings().Tab(2), "", {}},
        {"combo box", "ComboBox", "", 0, 200, 150, 80, 22, "", Settings().Tab(3), "", {}},
        {"push button", "OKBtn", "", 0, 320, 180, 80, 24, "OK", Settings().Tab(4), "", {}},
    };
  }
};
