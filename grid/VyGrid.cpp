// The grid control's life cycle, its canvas events and the raisers of its events.
#include "grid/VyGrid.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <exception>
#include <optional>

#include "foundation/Messages.h"
#include "grid/TGrid.h"
#include "grid/VyGridQt.h"
#include "platform/ControlKinds.h"
#include "platform/FormStyle.h"

namespace {

// The text of a key as the engine reads it: the character codes of the keys
// it uses (Tab 9, Return 13, Enter 3, Up 30, Down 31), else the typed text.
std::string KeyText(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
  switch (event.key()) {
    case Qt::Key_Tab: return "\t";
    case Qt::Key_Return: return "\r";
    case Qt::Key_Enter: return "\x03";
    case Qt::Key_Up: return "\x1e";
    case Qt::Key_Down: return "\x1f";
    default: return event.text().toStdString();
  }
}

// Keys that Qt itself would take (focus moves, default button, item changes)
// before the grid sees them.
bool IsGridKey(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down: return true;
    default: return false;
  }
}

// What a key does on a grid whose cells are not edited: the action of its
// row bar or its column bar that the key stands for, one step a key, a page
// a page key, Home and End to the ends; none for other keys.
struct ScrollKey {
  bool rows;
  QAbstractSlider::SliderAction action;
};

std::optional<ScrollKey> ScrollKeyOf(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
  switch (event.key()) {
    case Qt::Key_Up: return ScrollKey{true, QAbstractSlider::SliderSingleStepSub};
    case Qt::Key_Down: return ScrollKey{true, QAbstractSlider::SliderSingleStepAdd};
    case Qt::Key_PageUp: return ScrollKey{true, QAbstractSlider::SliderPageStepSub};
    case Qt::Key_PageDown: return ScrollKey{true, QAbstractSlider::SliderPageStepAdd};
    case Qt::Key_Home: return ScrollKey{true, QAbstractSlider::SliderToMinimum};
    case Qt::Key_End: return ScrollKey{true, QAbstractSlider::SliderToMaximum};
    case Qt::Key_Left: return ScrollKey{false, QAbstractSlider::SliderSingleStepSub};
    case Qt::Key_Right: return ScrollKey{false, QAbstractSlider::SliderSingleStepAdd};
    default: return std::nullopt;
  }
}

// Focus that comes and goes with the window or a popup list is no change of
// the grid's own focus.
bool IsPassingFocus(Qt::FocusReason reason) {
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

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
  WatchEditor(editField);
  WatchEditor(popupMenu);
  WatchEditor(comboBox);
  if (comboBox) WatchEditor(comboBox->lineEdit());
  fGrid->IGrid(columnBar.get(), rowBar.get(), canvas.get(), columns, rows, gridLine, columnWidth, rowHeight,
               editor.get(), popup.get(), combo.get());
  fCanvas = std::move(canvas);
  fColumnBar = std::move(columnBar);
  fRowBar = std::move(rowBar);
  fEditor = std::move(editor);
  fPopup = std::move(popup);
  fCombo = std::move(combo);
}

void VyGrid::WatchEditor(QWidget* editor) {
  if (editor) editor->installEventFilter(this);  // Qt installs a filter once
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

bool VyGrid::Event_MouseDown(std::int64_t x, std::int64_t y) {
  if (!fGrid) return false;
  if (MouseClick) MouseClick(x, y);
  fGrid->fEnableDraw = false;
  return fGrid->MouseDown(x, y);
}

void VyGrid::Event_MouseUp(std::int64_t x, std::int64_t y) {
  if (!fGrid) return;
  fGrid->fEnableDraw = true;
  fGrid->MouseUp(x, y);
}

void VyGrid::Event_MouseDrag(std::int64_t x, std::int64_t y) {
  if (fGrid) fGrid->MouseDrag(x, y);
}

void VyGrid::Event_MouseMove(std::int64_t x, std::int64_t y) {
  if (fGrid) fGrid->MouseMove(x, y);
}

void VyGrid::Event_GotFocus() {
  if (fGrid) fGrid->GotFocus();
}

void VyGrid::Event_LostFocus() {
  if (fGrid) fGrid->LostFocus();
}

bool VyGrid::Event_KeyDown(const std::string& key) { return fGrid && fGrid->KeyDown(key); }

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

// The forms' focus mark lies over the cells while the grid has the keyboard
// focus, in the painter's state from before the engine painted. While a
// cell is edited, its editor has the focus and shows the one mark.
void VyGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.save();
  Event_Paint(painter);
  painter.restore();
  if (hasFocus()) FormStyle::DrawFocusMark(painter, rect(), palette());
}

void VyGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  fDragging = Guard([&] { return Event_MouseDown(at.x(), at.y()); });
}

// The second press of a double click is a press like the first; the engine
// tells the double click by the time between the releases.
void VyGrid::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void VyGrid::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  Guard([&] {
    if (fDragging)
      Event_MouseDrag(at.x(), at.y());
    else
      Event_MouseMove(at.x(), at.y());
    return true;
  });
}

void VyGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !fDragging) return;
  fDragging = false;
  const QPoint at = event->position().toPoint();
  Guard([&] {
    Event_MouseUp(at.x(), at.y());
    return true;
  });
}

void VyGrid::wheelEvent(QWheelEvent* event) {
  const QPoint at = event->position().toPoint();
  const QPoint angle = event->angleDelta();
  const bool handled = MouseWheel && Guard([&] {
                         return MouseWheel(at.x(), at.y(), Notches(angle.x()), Notches(angle.y()));
                       });
  event->setAccepted(handled);
}

// The keys of IsGridKey were offered in event() already.
void VyGrid::keyPressEvent(QKeyEvent* event) {
  const std::string key = KeyText(*event);
  if (IsGridKey(*event) || key.empty() || !Guard([&] { return Event_KeyDown(key); })) event->ignore();
}

// Tab would move the focus before keyPressEvent: the grid sees it first.
bool VyGrid::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (ScrollByKey(*key) || ForwardGridKey(key)) return true;
  }
  return QWidget::event(event);
}

// A grid given no overlay editor has no cell the engine's keys could open:
// it is a table to read, and the keys move it as its scroll bars do, through
// the bars, so that the owner's change handlers scroll it. A key of an axis
// without a bar is left to the window; at an end, or on a disabled bar, the
// key is taken and changes nothing.
bool VyGrid::ScrollByKey(const QKeyEvent& event) {
  if (!fGrid || EditsCells()) return false;
  const std::optional<ScrollKey> key = ScrollKeyOf(event);
  if (!key) return false;
  QScrollBar* bar = key->rows ? YScroller() : XScroller();
  if (!bar) return false;
  if (bar->isEnabled()) bar->triggerAction(key->action);
  return true;
}

bool VyGrid::EditsCells() const { return fEditor || fPopup || fCombo; }

// The grid's editors are the window's controls: the keys the grid moves or
// commits with reach it before the editor or Qt's focus chain can take
// them, and the focus passing between the canvas and its editors is no
// change of the grid's focus.
bool VyGrid::eventFilter(QObject* watched, QEvent* event) {
  if (IsOwnEditor(watched)) {
    switch (event->type()) {
      case QEvent::KeyPress:
        if (ForwardGridKey(static_cast<QKeyEvent*>(event))) return true;
        break;
      case QEvent::FocusIn: FocusEntered(static_cast<QFocusEvent*>(event)->reason()); break;
      case QEvent::FocusOut: FocusLeft(static_cast<QFocusEvent*>(event)->reason()); break;
      case QEvent::Hide: KeepFocusFrom(static_cast<QWidget*>(watched)); break;
      default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// A grid that edits no cell has none for Tab to walk to: Tab moves the focus
// on at once, as Shift+Tab does.
bool VyGrid::ForwardGridKey(QKeyEvent* event) {
  if (!IsGridKey(*event) || (event->key() == Qt::Key_Tab && !EditsCells())) return false;
  const std::string key = KeyText(*event);
  return Guard([&] { return Event_KeyDown(key); });
}

bool VyGrid::IsOwnEditor(const QObject* object) const {
  if (!object) return false;
  const auto within = [object](const auto& adapter) {
    if (!adapter || !adapter->Control()) return false;
    const QWidget* control = adapter->Control();
    return object == control || control->isAncestorOf(qobject_cast<const QWidget*>(object));
  };
  return within(fEditor) || within(fPopup) || within(fCombo);
}

// The engine hides an editor that has the focus when it commits; Qt would
// then pass the focus on to the window's next control, out of the grid.
void VyGrid::KeepFocusFrom(QWidget* editor) {
  const QWidget* focus = QApplication::focusWidget();
  if (focus && (focus == editor || editor->isAncestorOf(focus))) setFocus(Qt::OtherFocusReason);
}

void VyGrid::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  FocusEntered(event->reason());
}

void VyGrid::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  FocusLeft(event->reason());
}

// Focus moving from an open editor to the canvas (Qt focuses a clicked
// canvas before the press) keeps the editor and what was typed into it.
void VyGrid::FocusEntered(Qt::FocusReason reason) {
  if (fFocusInside || IsPassingFocus(reason)) return;
  fFocusInside = true;
  Guard([&] {
    Event_GotFocus();
    return true;
  });
}

void VyGrid::FocusLeft(Qt::FocusReason reason) {
  if (IsPassingFocus(reason)) return;
  const QWidget* next = QApplication::focusWidget();
  if (next && (next == this || IsOwnEditor(next))) return;
  fFocusInside = false;
  Guard([&] {
    Event_LostFocus();
    return true;
  });
}

void RegisterGridControl() {
  ControlKind kind;
  kind.create = [](const ControlRow&, QWidget* parent) -> QObject* {
    auto* grid = new VyGrid(parent);
    grid->Event_Open();
    return grid;
  };
  // The grid's own events are attached through its handler members; the form
  // wires only the mouse wheel, which the grid leaves to its window.
  kind.connect = [](QObject* control, Event event, std::function<bool(EventArgs&)> handler) {
    auto* grid = qobject_cast<VyGrid*>(control);
    if (!grid || event != Event::MouseWheel) return false;
    grid->MouseWheel = [grid, handler](std::int64_t x, std::int64_t y, std::int64_t deltaX, std::int64_t deltaY) {
      EventArgs args;
      args.control = grid;
      args.x = static_cast<int>(x);
      args.y = static_cast<int>(y);
      args.deltaX = static_cast<int>(deltaX);
      args.deltaY = static_cast<int>(deltaY);
      return handler(args);
    };
    return true;
  };
  kind.takesFocus = true;
  ControlKinds::Register("grid control", std::move(kind));
}
