#include "tests/mainwindow/WaylandDesk.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointF>
#include <QRect>
#include <QScreen>
#include <QSinglePointEvent>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

#include "mainwindow/TolvWindowForm.h"
#include "platform/ModalOpener.h"
#include "platform/TabPanel.h"
#include "tests/common/OwnProtocolLog.h"
#include "tests/common/TestChild.h"
#include "tests/common/WaylandDesktop.h"
#include "tests/common/WaylandProtocolLog.h"

namespace WaylandDesk {

namespace {

// How long the program may take to hear the pointer come to its window.
constexpr int kHeardMs = 5000;
// How many times a double click that the desktop carried too slowly to be
// one is made again before the test gives it up.
constexpr int kDoubleClickRuns = 3;

// The title of the window the compositor's keyboard is on, "" for none.
std::string KeyboardTitle() { return WaylandProtocolLog(OwnProtocolLog::Text()).KeyboardTitle(); }

// A point as "(x, y)".
std::string PointText(QPoint point) { return "(" + std::to_string(point.x()) + ", " + std::to_string(point.y()) + ")"; }

// How many times the compositor's keyboard has left a surface of the program.
std::size_t KeyboardLeaves() {
  return WaylandProtocolLog(OwnProtocolLog::Text()).Lines(R"(wl_keyboard@\d+\.leave\()").size();
}

}  // namespace

bool Keys(const std::vector<std::string>& keys) { return WaylandChild::PressKeys(keys); }

bool KeyboardOn(const QWindow* window, int milliseconds) {
  if (!window) return false;
  const std::string title = window->title().toStdString();
  const bool kwin = WaylandChild::CompositorOfChild() == Compositor::KWin;
  return QTest::qWaitFor(
      [&] {
        const WaylandProtocolLog log(OwnProtocolLog::Text());
        return log.KeyboardTitle() == title ||
               (kwin && log.KeyboardLeftAPopup() && log.TitleBeforeThePopup() == title);
      },
      milliseconds);
}

bool KeyboardOn(const QWidget& window, int milliseconds) {
  return KeyboardOn(window.window()->windowHandle(), milliseconds);
}

QMenu* OpenMenu() {
  (void)QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }, kChosenMs);
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

bool MenuTakesKeys(const QMenu& menu, int milliseconds) {
  return QTest::qWaitFor(
      [&] { return menu.isVisible() && WaylandProtocolLog(OwnProtocolLog::Text()).LastPopupPlaced(); }, milliseconds);
}

QMenu* OpenMenuTakingKeys() {
  QMenu* menu = OpenMenu();
  return menu && MenuTakesKeys(*menu) ? menu : nullptr;
}

int PlaceAmongOffered(const QMenu& menu, const QAction* item) {
  int place = -1;
  for (const QAction* action : menu.actions()) {
    if (action->isSeparator() || !action->isEnabled()) continue;
    ++place;
    if (action == item) return place;
  }
  return -1;
}

bool ChooseByArrows(QMenu& menu, QAction* item) {
  const int wanted = PlaceAmongOffered(menu, item);
  if (!MenuTakesKeys(menu) || !QTest::qWaitFor([&] { return menu.activeAction(); }, kChosenMs)) return false;
  for (int press = 0; wanted >= 0 && press < 10 && menu.activeAction() != item; ++press) {
    QAction* now = menu.activeAction();
    if (!Keys({PlaceAmongOffered(menu, now) < wanted ? "Down" : "Up"})) return false;
    if (!QTest::qWaitFor([&] { return menu.activeAction() != now; }, kChosenMs)) return false;
  }
  return menu.activeAction() == item && Keys({"Return"});
}

PointerHeard::PointerHeard() { qApp->installEventFilter(this); }

PointerHeard::~PointerHeard() { qApp->removeEventFilter(this); }

bool PointerHeard::eventFilter(QObject* watched, QEvent* event) {
  if (!watched->isWindowType()) return false;
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    const QPointF at = static_cast<const QSinglePointEvent&>(*event).position();
    // Where Qt draws the window's frame itself (under mutter), a coming from
    // the frame into the window is told first with no position (0, 0), the
    // position following with a move.
    if (event->type() == QEvent::Enter && at.isNull()) return false;
    fWindow = static_cast<QWindow*>(watched);
    fAt = at.toPoint();
  } else if (event->type() == QEvent::Leave && watched == fWindow) {
    fWindow = nullptr;
  } else if (event->type() == QEvent::MouseButtonPress &&
             static_cast<const QMouseEvent&>(*event).button() == Qt::LeftButton) {
    fPresses.push_back(static_cast<const QMouseEvent&>(*event).timestamp());
  } else if (event->type() == QEvent::MouseButtonDblClick) {
    ++fDoubleClicks;
  }
  return false;
}

// The point is reached once two comings in a row to the same place of the
// output were heard there: the desktop may still be moving or scaling the
// window into place (mutter zooms a window in for a quarter of a second
// after it maps, so that each coming is heard somewhere else), and a point
// heard once may be gone by the click.
bool Desk::Point(const QWidget& widget, QPoint local) {
  const QWidget& window = *widget.window();
  const QPoint wanted = widget.mapTo(&window, local);
  QPoint at = At(widget, local, true);
  std::optional<QPoint> heardThere;  // the place whose last coming was heard at the point
  std::string lastHeard = "nowhere";
  QElapsedTimer pointing;
  pointing.start();
  int tries = 0;
  for (; !pointing.hasExpired(kChosenMs); ++tries) {
    if (!Away(window) || !WaylandChild::MovePointer(at.x(), at.y())) return false;
    // Where the window is known, the program hears the pointer come there,
    // in a moment or, loaded, in seconds; a guess may miss.
    if (QTest::qWaitFor([&] { return Over(window); }, kHeardMs)) {
      const QPoint off = wanted - fHeard.fAt;
      if (off.isNull() && heardThere == at) {
        fAt = at;
        if (window.windowType() != Qt::Popup) fOrigins[&window] = at - wanted;
        return true;
      }
      lastHeard = PointText(fHeard.fAt);
      heardThere = off.isNull() ? std::optional(at) : std::nullopt;
      at += off;
      continue;
    }
    lastHeard = "off the window";
    heardThere.reset();
    if (window.windowType() == Qt::Popup) {
      at = At(widget, local, tries % 2 == 1);
    } else if (Find(window)) {
      at = At(widget, local, false);
    }
  }
  const QString name = window.windowTitle().isEmpty() ? window.metaObject()->className() : window.windowTitle();
  ADD_FAILURE() << "the pointer, brought to " << PointText(wanted) << " of " << name.toStdString() << " " << tries << " times in " << kChosenMs / 1000 << " s, was never heard there twice in a row; last heard "
                << lastHeard;
  return false;
}

bool Desk::Click(const QWidget& widget, QPoint local, int button) {
  return Point(widget, local) && WaylandChild::Click(fAt.x(), fAt.y(), button, 0);
}

DoubleClicked Desk::DoubleClick(const QWidget& widget, QPoint local) {
  const long long allowed = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  std::string apart;  // each slow run's figure
  for (int run = 1; run <= kDoubleClickRuns; ++run) {
    const std::size_t pressed = fHeard.fPresses.size();
    const int doubled = fHeard.fDoubleClicks;
    // Pointing comes to the widget from off its window, which also ends
    // whatever click went before.
    if (!Point(widget, local) || !WaylandChild::DoubleClick(fAt.x(), fAt.y()))
      return {false, false, "the double click could not be done as a person does it"};
    if (!QTest::qWaitFor([&] { return fHeard.fPresses.size() >= pressed + 2; }, kChosenMs)) {
      return {false, false, "the program heard " + std::to_string(fHeard.fPresses.size() - pressed) +
                                " of the double click's two presses within " + std::to_string(kChosenMs / 1000) + " s"};
    }
    if (fHeard.fDoubleClicks > doubled) return {true, false, ""};
    const long long gap = static_cast<long long>(fHeard.fPresses[pressed + 1] - fHeard.fPresses[pressed]);
    if (gap < allowed) {
      return {false, false, "the program heard the two presses " + std::to_string(gap) +
                                " ms apart, within the double-click time (" + std::to_string(allowed) +
                                " ms), and no double click"};
    }
    apart += (apart.empty() ? "" : ", ") + std::to_string(gap) + " ms";
    std::printf("%s a double click, run %d: the desktop carried its two presses %lld ms apart, past the "
                "double-click time (%lld ms), so the program heard two single clicks: run again\n",
                TestChild::kLateMark, run, gap, allowed);
    std::fflush(stdout);
  }
  return {false, true, "in each of " + std::to_string(kDoubleClickRuns) +
                           " runs the desktop carried a double click's two presses further apart than the "
                           "double-click time (" + std::to_string(allowed) + " ms): " + apart +
                           ": too slow a desktop to judge the program by"};
}

bool Desk::ClickItem(QMenu& menu, QAction* item) { return item && Click(menu, menu.actionGeometry(item).center()); }

bool Desk::ClickItemOfOpenMenu(const QString& text) {
  QMenu* menu = OpenMenu();
  if (!menu) return false;
  for (QAction* item : menu->actions())
    if (item->text().section('\t', 0, 0).remove('&') == text) return ClickItem(*menu, item);
  return false;
}

// Whether the program last heard the pointer over the window. While a
// menu is open, the program hears every move as the menu's, wherever the
// pointer is.
bool Desk::Over(const QWidget& window) const {
  return fHeard.fWindow == window.windowHandle() && window.rect().contains(fHeard.fAt);
}

// The pointer off the window, so that it comes to it afresh: off a menu
// onto the corner of its window, or off the window's whole surface, the
// frame that Qt draws itself under mutter too (Qt hears the frame as off the
// window, but mutter tells a move within a surface only with its next
// frame, so that a coming from the frame may go unheard): to a corner of
// the output that the window leaves free, as far as where it is is known.
bool Desk::Away(const QWidget& window) {
  QPoint away;
  if (window.windowType() == Qt::Popup) {
    const QWidget& below = *window.parentWidget()->window();
    away = At(below, QPoint(4, below.height() - 4), false);
  } else {
    away = OffTheWindow(window);
  }
  return WaylandChild::MovePointer(away.x(), away.y()) && QTest::qWaitFor([&] { return !Over(window); }, kChosenMs);
}

QPoint Desk::OffTheWindow(const QWidget& window) const {
  const QRect output = window.screen()->geometry().adjusted(2, 2, -2, -2);
  const QPoint corners[] = {output.topLeft(), output.topRight(), output.bottomLeft(), output.bottomRight()};
  const auto origin = fOrigins.find(&window);
  if (origin == fOrigins.end()) return corners[0];
  const QRect framed = QRect(origin->second, window.size()).marginsAdded(window.windowHandle()->frameMargins());
  for (const QPoint corner : corners)
    if (!framed.contains(corner)) return corner;
  return corners[0];
}

// Where the window is: probing from the middle of the output (a dialog
// stands over the middle of the window it was opened from) until the
// window hears the pointer come.
bool Desk::Find(const QWidget& window) {
  for (int y = 600; y > 0; y -= 100) {
    for (int x = 800; x < 1600; x += 150) {
      if (!Away(window) || !WaylandChild::MovePointer(x, y)) return false;
      if (QTest::qWaitFor([&] { return Over(window); }, 1000)) {
        fOrigins[&window] = QPoint(x, y) - fHeard.fAt;
        return true;
      }
    }
  }
  return false;
}

// Where the program would see the point, on the compositor's output: a
// menu from the window of the widget it was opened from, maybe by the
// corner of that window's frame where the program draws the frame itself
// (under mutter).
QPoint Desk::At(const QWidget& widget, QPoint local, bool fromFrame) {
  const QWidget* window = widget.window();
  QPoint frame;
  while (window->windowType() == Qt::Popup && window->parentWidget()) {
    window = window->parentWidget()->window();
    const QMargins margins = window->windowHandle()->frameMargins();
    if (fromFrame) frame = QPoint(margins.left(), margins.top());
  }
  if (!fOrigins.count(window) && !Find(*window)) return {};
  return fOrigins[window] + frame + widget.mapToGlobal(local) - window->mapToGlobal(QPoint(0, 0));
}

std::string DesktopClipboard(const QString& kind) {
  const std::string had = KeyboardTitle();
  const std::size_t left = KeyboardLeaves();
  QProcess paste;
  QStringList arguments{"--no-newline"};
  if (!kind.isEmpty()) arguments << "--type" << kind;
  paste.start("wl-paste", arguments);
  if (!QTest::qWaitFor([&] { return paste.state() == QProcess::NotRunning; }, kChosenMs)) {
    paste.kill();
    paste.waitForFinished();
  }
  if (!had.empty()) {
    // Where the reader takes the keyboard (every compositor here but KDE's,
    // which offers readers the clipboard without it), the leave may reach
    // the program only after the reader has ended, a key pressed before
    // the keyboard is back going to no window of the program.
    if (WaylandChild::CompositorOfChild() != Compositor::KWin)
      (void)QTest::qWaitFor([&] { return KeyboardLeaves() > left; }, kWindowMs);
    (void)QTest::qWaitFor([&] { return KeyboardTitle() == had; }, kWindowMs);
  }
  return paste.readAllStandardOutput().toStdString();
}

MainWindowShown::MainWindowShown() {
  ModalOpener::SetMainWindow(&fMain);
  fMain.show();
}

MainWindowShown::~MainWindowShown() { ModalOpener::SetMainWindow(nullptr); }

bool MainWindowShown::Active() {
  if (!KeyboardOn(fMain)) return false;
  fMain.TabPanel1()->SetValue(TolvWindowForm::kReferenceCalcsPage - 1);
  return true;
}

OtherCopy::OtherCopy(Kind kind, const std::string& text) {
  if (kind == kWayland) {
    fProgram.start("wl-copy", {"--foreground", QString::fromStdString(text)});
  } else {
    QStringList arguments{"-selection", "clipboard", "-quiet"};
    if (kind == kX11ReadOnce) arguments << "-loops" << "1";
    fProgram.start("xclip", arguments);
    fProgram.write(text.c_str());
    fProgram.closeWriteChannel();
  }
}

OtherCopy::~OtherCopy() {
  fProgram.kill();
  fProgram.waitForFinished();
}

std::string OtherCopy::Said() {
  return fProgram.readAllStandardError().toStdString() + " exit " + std::to_string(fProgram.exitCode());
}

void Select(QLineEdit& field, const QString& text) {
  field.setFocus();
  field.setText(text);
  field.selectAll();
}

}  // namespace WaylandDesk
