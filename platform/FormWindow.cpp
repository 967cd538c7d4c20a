#include "platform/FormWindow.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPushButton>
#include <QShowEvent>

#include "platform/ClipboardOffers.h"
#include "platform/ControlKinds.h"
#include "platform/DesignPalette.h"
#include "platform/FieldKeys.h"
#include "platform/Fonts.h"
#include "platform/FormBevelButton.h"
#include "platform/FormStyle.h"
#include "platform/KeyboardFocus.h"
#include "platform/TabPanel.h"
#include "platform/WindowActivation.h"

namespace {

Qt::WindowFlags FlagsFor(const WindowRecord& r) {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (r.frame == Frame::Modal || r.frame == Frame::MovableModal) flags |= Qt::Dialog;
  if (r.frame == Frame::Floating) flags |= Qt::Tool;
  if (r.closeBox) flags |= Qt::WindowCloseButtonHint;
  if (r.minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  if (r.maximizeBox) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

// Runs a handler without letting an exception reach Qt's event dispatch.
bool Guarded(const EventHandler& handler, FormWindow& window, EventArgs& args, const std::string& where) {
  try {
    return handler(window, args);
  } catch (const std::exception& e) {
    qWarning("Event handler %s failed: %s", where.c_str(), e.what());
  } catch (...) {
    qWarning("Event handler %s failed", where.c_str());
  }
  return false;
}

bool IsReturnKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The buttons that Space presses when focused (not the check boxes or radio
// buttons it toggles): on this desktop Return and Enter press them too.
bool PressedByReturn(const QObject* control) {
  return qobject_cast<const QPushButton*>(control) || qobject_cast<const FormBevelButton*>(control);
}

FormWindow::KeyPressProbe gKeyPressProbe;

}  // namespace

void FormWindow::SetKeyPressProbe(KeyPressProbe probe) { gKeyPressProbe = std::move(probe); }

FormWindow::FormWindow(const WindowRecord& record, QWidget* parent)
    : QWidget(parent, FlagsFor(record)), fRecord(record), fArea(new QWidget(this)) {
  setWindowTitle(QString::fromStdString(record.title));
  setFont(Fonts::Make("System", 0));
  // Its own, so that no palette the application is handed reaches its controls.
  setPalette(DesignPalette::Colours());
  fLaidOutSize = QSize(record.width, record.height);
  fArea->setGeometry(0, 0, record.width, record.height);
  ApplySizeLimits(fLaidOutSize);
  FieldKeys::Install();
  ClipboardOffers::Install();
  KeyboardFocus::Install();
  WindowActivation::KeepTheKeysWithModalWindows();
}

int FormWindow::MenuBarHeight() const { return fMenuBar ? fMenuBar->sizeHint().height() : 0; }

// The record's limits hold for the designed area; the menu bar comes on top.
void FormWindow::ApplySizeLimits(QSize area) {
  const int bar = MenuBarHeight();
  if (fRecord.resizable) {
    setMinimumSize(fRecord.minWidth, fRecord.minHeight + bar);
    setMaximumSize(fRecord.maxWidth, fRecord.maxHeight + bar);
    resize(area.width(), area.height() + bar);
  } else {
    setFixedSize(area.width(), area.height() + bar);
  }
  LayOutArea();
}

void FormWindow::SetMenuBar(QMenuBar* bar) {
  fMenuBar = bar;
  if (bar) {
    bar->setNativeMenuBar(false);
    bar->setStyle(FormStyle::Shared());  // which marks its title while it holds the keys
    bar->setParent(this);
    bar->show();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
      if (now && now == fMenuBar && old && old->window() == this) fFocusBeforeBar = old;
    });
  }
  ApplySizeLimits(AreaSize());
}

// Qt ends a menu bar's hold on the keys when its window is deactivated (on
// Wayland a menu's popup that goes can do that for a moment), but leaves
// the bar the window's focused control, which Qt gives the focus again at
// the next activation: the keys would go to a bar that no longer takes
// them, and no field would show the focus. The control that had it before
// the bar takes it back as the window becomes active, before any key.
void FormWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && fMenuBar && focusWidget() == fMenuBar &&
      !fMenuBar->activeAction() && fFocusBeforeBar && fFocusBeforeBar->window() == this &&
      fFocusBeforeBar->isVisible() && fFocusBeforeBar->isEnabled())
    fFocusBeforeBar->setFocus(Qt::ActiveWindowFocusReason);
  QWidget::changeEvent(event);
}

QMenuBar* FormWindow::MenuBar() const { return fMenuBar.data(); }

QSize FormWindow::AreaSize() const { return fArea->size(); }

void FormWindow::BuildForm(const std::vector<ControlRow>& rows) {
  for (const ControlRow& row : rows) BuildControl(row);
  OrderTabStops();
}

QObject* FormWindow::Find(const std::string& name) const {
  const auto found = fControls.find(name);
  return found == fControls.end() ? nullptr : found->second;
}

QWidget* FormWindow::ContainerFor(const ControlRow& row) const {
  if (row.parent.empty()) return fArea;
  auto* container = qobject_cast<QWidget*>(Find(row.parent));
  if (!container) throw std::runtime_error("control " + row.name + ": no container " + row.parent);
  if (auto* panel = qobject_cast<TabPanel*>(container)) {
    QWidget* page = panel->Page(row.page - 1);
    if (!page) throw std::runtime_error("control " + row.name + ": no page " + std::to_string(row.page));
    return page;
  }
  // Inside a rectangle or group box the control lies on its container's page.
  return container;
}

void FormWindow::BuildControl(const ControlRow& row) {
  const ControlKind* kind = ControlKinds::Find(row.kind);
  if (!kind) throw std::runtime_error("control " + row.name + ": unknown kind " + row.kind);
  if (row.name.empty() || fControls.count(row.name))
    throw std::runtime_error("control name missing or used twice: " + row.name);
  QWidget* container = ContainerFor(row);
  QObject* control = kind->create(row, row.kind == "timer" ? this : container);
  control->setObjectName(QString::fromStdString(row.name));
  fControls.emplace(row.name, control);

  if (auto* widget = qobject_cast<QWidget*>(control)) {
    const Settings& s = row.settings;
    widget->setFont(Fonts::Make(s.fontName, s.fontSize, s.bold, s.italic, s.underline));
    SetBounds(widget, QRect(row.left, row.top, row.width, row.height));
    if (s.hidden.value_or(false)) widget->hide();
    widget->setEnabled(!s.disabled);
    if (!s.helpTag.empty()) widget->setToolTip(QString::fromStdString(s.helpTag));
    widget->raise();  // creation order is drawing order
    fPlaced.push_back({widget, s.anchors, container->size()});
    KeepClearOfTabRow(row);
    ApplyFocus(*kind, s, *widget);
    if (PressedByReturn(widget)) widget->installEventFilter(this);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      if (s.defaultButton) SetDefaultButton(button);
      if (s.cancelButton) SetCancelButton(button);
    }
  }
  ConnectEvents(control, row);
}

// A control whose row takes the focus is a Tab stop that a click focuses
// too, whatever its widget's own default (Qt's scroll bars take none); any
// other control never takes the focus.
void FormWindow::ApplyFocus(const ControlKind& kind, const Settings& s, QWidget& widget) {
  if (!kind.takesFocus || s.noFocus) {
    widget.setFocusPolicy(Qt::NoFocus);
    return;
  }
  if ((widget.focusPolicy() & Qt::StrongFocus) != Qt::StrongFocus) widget.setFocusPolicy(Qt::StrongFocus);
  fTabStops.push_back({&widget, s.tab});
}

void FormWindow::ConnectEvents(QObject* control, const ControlRow& row) {
  const ControlKind* kind = ControlKinds::Find(row.kind);
  for (const EventBinding& binding : row.events) {
    const std::string where = row.name;
    EventHandler handler = binding.handler;
    auto forward = [this, handler, where](EventArgs& args) { return Guarded(handler, *this, args, where); };
    if (!kind->connect(control, binding.event, forward))
      throw std::runtime_error("control " + row.name + " of kind " + row.kind + " cannot raise that event");
  }
}

void FormWindow::OrderTabStops() {
  // The Tab key visits the focusable controls of one container in
  // increasing tab number.
  std::map<QWidget*, std::vector<TabStop>> byContainer;
  for (const TabStop& stop : fTabStops) {
    if (stop.tab >= 0) byContainer[stop.widget->parentWidget()].push_back(stop);
  }
  for (auto& [container, stops] : byContainer) {
    std::stable_sort(stops.begin(), stops.end(), [](const TabStop& a, const TabStop& b) { return a.tab < b.tab; });
    for (std::size_t i = 1; i < stops.size(); ++i) setTabOrder(stops[i - 1].widget, stops[i].widget);
  }
}

void FormWindow::SetSize(int width, int height) {
  if (fRecord.resizable)
    resize(width, height + MenuBarHeight());
  else
    setFixedSize(width, height + MenuBarHeight());
  LayOutArea();  // at once, also while the window is hidden
}

void FormWindow::HoldAreaSize(QSize size) {
  fHeldArea = size;
  LayOutArea();
}

void FormWindow::SetDefaultButton(QAbstractButton* button) {
  if (auto* old = qobject_cast<QPushButton*>(fDefault.data())) old->setDefault(false);
  fDefault = button;
  if (auto* push = qobject_cast<QPushButton*>(button)) push->setDefault(true);
}

void FormWindow::SetCancelButton(QAbstractButton* button) { fCancel = button; }

QRect FormWindow::Bounds(const QWidget* control) const {
  return QRect(control->mapTo(fArea, QPoint(0, 0)), control->size());
}

void FormWindow::SetBounds(QWidget* control, const QRect& bounds) {
  const QPoint origin = control->parentWidget() == fArea
                            ? QPoint(0, 0)
                            : control->parentWidget()->mapTo(fArea, QPoint(0, 0));
  control->setGeometry(bounds.translated(-origin));
  if (auto* panel = qobject_cast<TabPanel*>(control)) panel->LayoutPages();
}

void FormWindow::GrowDown(QWidget* control, int more) {
  const QRect grown = Bounds(control);
  for (const Placed& placed : fPlaced) {
    if (placed.widget == control || placed.widget->parentWidget() != control->parentWidget()) continue;
    if (const QRect bounds = Bounds(placed.widget); bounds.top() >= grown.bottom())
      SetBounds(placed.widget, bounds.translated(0, more));
  }
  SetBounds(control, grown.adjusted(0, 0, 0, more));
  SetSize(AreaSize().width(), AreaSize().height() + more);
}

// Keys that reach the window come from a control that did not take them
// (a text field, a list, a slider, a grid) or from no control.
void FormWindow::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  QAbstractButton* button = nullptr;
  if (IsReturnKey(key)) button = fDefault;
  if (key == Qt::Key_Escape) button = fCancel;
  if (PressByKey(button)) {
    event->accept();
    return;
  }
  event->ignore();
}

// As this desktop's dialogs do: when the window opens without a focus and
// its first Tab stop is a push or bevel button other than the default, the
// default takes the focus, so that the button Return presses at once is the
// one marked as the default (not No in a question whose default is Yes).
void FormWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->spontaneous() || focusWidget() || !fDefault || !fDefault->isEnabled()) return;
  QWidget* first = nextInFocusChain();
  while (first != this && !((first->focusPolicy() & Qt::TabFocus) && first->isVisibleTo(this) && first->isEnabled()))
    first = first->nextInFocusChain();
  if (first != fDefault && PressedByReturn(first) && fDefault->isVisibleTo(this))
    fDefault->setFocus(Qt::ActiveWindowFocusReason);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && IsReturnKey(static_cast<QKeyEvent*>(event)->key()) &&
      PressedByReturn(watched))
    return PressByKey(static_cast<QAbstractButton*>(watched));
  return QWidget::eventFilter(watched, event);
}

bool FormWindow::PressByKey(QAbstractButton* button) {
  if (!button || !button->isVisible() || !button->isEnabled()) return false;
  if (gKeyPressProbe)
    gKeyPressProbe(*this, *button);
  else
    button->click();
  return true;
}

bool FormWindow::Event_MouseDown(int, int) { return false; }

void FormWindow::Event_Moved() {}

// A press on the designed area's background reaches the window from the
// area, which takes no mouse events of its own.
void FormWindow::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const QWidget* hit = childAt(at);
  const QPoint inArea = at - fArea->pos();
  if ((!hit || hit == fArea) && Event_MouseDown(inArea.x(), inArea.y())) {
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // The move a window gets when first shown is its placement, not a move.
  if (isVisible()) Event_Moved();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOutArea();
}

void FormWindow::LayOutArea() {
  const int bar = MenuBarHeight();
  if (fMenuBar) fMenuBar->setGeometry(0, 0, width(), bar);
  const QSize area = fHeldArea.isEmpty() ? QSize(width(), std::max(0, height() - bar)) : fHeldArea;
  fArea->setGeometry(QRect(QPoint(0, bar), area));
  if (fArea->size() == fLaidOutSize) return;
  fLaidOutSize = fArea->size();
  ApplyAnchors();
  AreaResized();
}

void FormWindow::ApplyAnchors() {
  // Every control keeps its distances to its own container's sides. A
  // container comes before its controls in creation order, so it has its
  // new size by the time they are placed.
  for (Placed& placed : fPlaced) {
    const QSize containerSize = placed.widget->parentWidget()->size();
    const QSize delta = containerSize - placed.containerSize;
    placed.containerSize = containerSize;
    if (delta.isNull()) continue;
    const unsigned anchors = placed.anchors;
    QRect r = placed.widget->geometry();
    if (anchors & kAnchorRight) {
      if (anchors & kAnchorLeft)
        r.setWidth(std::max(0, r.width() + delta.width()));
      else
        r.translate(delta.width(), 0);
    }
    if (anchors & kAnchorBottom) {
      if (anchors & kAnchorTop)
        r.setHeight(std::max(0, r.height() + delta.height()));
      else
        r.translate(0, delta.height());
    }
    placed.widget->setGeometry(r);
    if (auto* panel = qobject_cast<TabPanel*>(placed.widget)) panel->LayoutPages();
  }
}

// A control on a tab page keeps the panel's tab row above its top.
void FormWindow::KeepClearOfTabRow(const ControlRow& row) {
  if (row.parent.empty()) return;
  if (auto* panel = qobject_cast<TabPanel*>(Find(row.parent))) panel->KeepTabRowAbove(row.top - Bounds(panel).y());
}

void FormWindow::closeEvent(QCloseEvent* event) {
  if (!fRecord.closeBox) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}
