// The grid control's life cycle, its canvas events and the raisers of its events.
#include "grid/VyGrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <exception>

#include "foundation/Messages.h"
#include "grid/TGrid.h"
#include "grid/VyGridQt.h"
#include "platform/ControlKinds.h"

namespace {

std::int64_t Notches(int angle) { return -angle / 120; }

// Runs a Qt event's work: no failure may reach Qt's dispatch. A failure of
// an owner's handler ends the engine operation that raised it, as it would
// end a call from code, and is dropped here.
template <class Action>
bool Guard(Action action) {
  try {
    return action();
  } catch (const std::exception& e) {
    qWarning("Grid control event failed: %s", e.what());
  } catch (...) {
    qWarning("Grid control event failed");
  }
  return false;
}

}  // namespace

VyGrid::VyGrid(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
}

VyGrid::~VyGrid() = default;

void VyGrid::Event_Open() {
  fGrid = std::make_unique<TGrid>();
  fGrid->fVyGrid = this;
}

void VyGrid::Init(QScrollBar* columnScrollBar, QScrollBar* rowScrollBar, std::int64_t columns,
                  std::int64_t rows, bool gridLine, std::int64_t columnWidth, std::int64_t rowHeight,
                  QLineEdit* editField, QComboBox* popupMenu, QComboBox* comboBox) {
  if (!fGrid) return;
  // The engine drops the old adapters in IGrid; they live until then.
  auto canvas = std::make_unique<VyGridCanvas>(*this);
  auto columnBar = columnScrollBar ? std::make_unique<QtGridScrollBar>(columnScrollBar) : nullptr;
  auto rowBar = rowScrollBar ? std::make_unique<QtGridScrollBar>(rowScrollBar) : nullptr;
  auto editor = editField ? std::make_unique<QtGridTextField>(editField) : nullptr;
  auto popup = popupMenu ? std::make_unique<QtGridPopupMenu>(popupMenu) : nullptr;
  auto combo = comboBox ? std::make_unique<QtGridComboBox>(comboBox) : nullptr;
  fGrid->IGrid(columnBar.get(), rowBar.get(), canvas.get(), columns, rows, gridLine, columnWidth, rowHeight,
               editor.get(), popup.get(), combo.get());
  fCanvas = std::move(canvas);
  fColumnBar = std::move(columnBar);
  fRowBar = std::move(rowBar);
  fEditor = std::move(editor);
  fPopup = std::move(popup);
  fCombo = std::move(combo);
}

void VyGrid::PaintNow(QPainter& g) {
  if (fGrid) fGrid->refreshCanvas(g, 0, 0, width(), height());
}

// A failing paint would fail again on the repaint that closing its message
// box causes; it is shown once per control and only recorded after that.
void VyGrid::Event_Paint(QPainter& g) {
  if (!fGrid) return;
  try {
    PaintNow(g);
    return;
  } catch (...) {
  }
  try {
    if (fPaintFailed) {
      ViewConst::DebugConsole("Exception in control " + objectName().toStdString() + " in window " +
                              window()->windowTitle().toStdString());
      return;
    }
    fPaintFailed = true;
    ViewConst::ShowException(*this);
  } catch (...) {
  }
}

void VyGrid::DoCellChanged(std::int64_t column, std::int64_t row) {
  if (CellChanged) CellChanged(column, row);
}

void VyGrid::DoCellClick(std::int64_t column, std::int64_t row) {
  if (CellClick) CellClick(column, row);
}

void VyGrid::DoHeaderRowClick(std::int64_t column) {
  if (HeaderRowClick) HeaderRowClick(column);
}

void VyGrid::DoHeaderColumnClick(std::int64_t row) {
  if (HeaderColumnClick) HeaderColumnClick(row);
}

void VyGrid::DoCellDoubleClick(std::int64_t column, std::int64_t row) {
  if (CellDoubleClick) CellDoubleClick(column, row);
}

std::string VyGrid::DoReadCellValue(std::int64_t column, std::int64_t row) {
  return ReadCellValue ? ReadCellValue(column, row) : std::string();
}

void VyGrid::DoWriteCellValue(std::int64_t column, std::int64_t row, const std::string& value) {
  if (WriteCellValue) WriteCellValue(column, row, value);
}

std::int64_t VyGrid::DoSortCustom(const std::string& first, const std::string& second) {
  return SortCustom ? SortCustom(first, second) : 0;
}

void VyGrid::DoCellFormatText(std::int64_t column, std::int64_t row, std::string& text) {
  if (CellFormatText) CellFormatText(column, row, text);
}

void VyGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Event_Paint(painter);
}

void VyGrid::wheelEvent(QWheelEvent* event) {
  const QPoint at = event->position().toPoint();
  const QPoint angle = event->angleDelta();
  const bool handled = MouseWheel && Guard([&] {
                         return MouseWheel(at.x(), at.y(), Notches(angle.x()), Notches(angle.y()));
                       });
  event->setAccepted(handled);
}

void RegisterGridControl() {
  ControlKind kind;
  kind.create = [](const ControlRow&, QWidget* parent) -> QObject* {
    auto* grid = new VyGrid(parent);
    grid->Event_Open();
    return grid;
  };
  // The grid's events are attached through its handler members.
  kind.connect = [](QObject*, Event, std::function<bool(EventArgs&)>) { return false; };
  kind.takesFocus = true;
  ControlKinds::Register("grid control", std::move(kind));
}
