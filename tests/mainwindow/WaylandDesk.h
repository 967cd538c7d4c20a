#pragma once
// Tolv's main window on a test's Wayland desktop (WaylandChild), driven as a
// person drives it: keys and clicks go through the compositor, and each
// step waits for what it needs (the keyboard on the window the next key is
// for, a menu shown before the click that chooses from it), each with a
// deadline a loaded machine keeps.
#include <map>
#include <string>
#include <vector>

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QProcess>

#include "mainwindow/TolvWindow.h"

class QAction;
class QEvent;
class QLineEdit;
class QMenu;
class QWidget;
class QWindow;

namespace WaylandDesk {

// The longest waits for a window to show or the keyboard to come, and for
// what a key or click does: a loaded machine's compositor may take seconds
// where an idle one takes a tenth of one.
inline constexpr int kWindowMs = 30000;
inline constexpr int kChosenMs = 20000;

// Presses keys on the desktop as xdotool names them ("alt+e", "Return").
bool Keys(const std::vector<std::string>& keys);

// Waits until the next key pressed goes to the window, as the program's
// protocol log says (OwnProtocolLog): the compositor's keyboard is on it,
// or, under KDE's compositor, on no surface at all since a menu of the
// window left it, which the next key gives back to the window (a window
// shown since, on a loaded desktop maybe still unmapped, waits for the
// keyboard itself: the key would go to the window below). Qt's own word (its
// active window) can lag behind, or in Qt 6.4 never come until a key does.
// False where it does not come in time.
bool KeyboardOn(const QWindow* window, int milliseconds = kWindowMs);
bool KeyboardOn(const QWidget& window, int milliseconds = kWindowMs);

// The popup menu open now, once one is (null when none opens in time).
QMenu* OpenMenu();

// Waits until the menu is shown and the compositor has placed it, as the
// protocol log says: a key pressed before goes to the window below, and
// GNOME's compositor then closes the menu it had not yet placed.
bool MenuTakesKeys(const QMenu& menu, int milliseconds = kChosenMs);
// The popup menu open now, once it takes the keys (null when none does).
QMenu* OpenMenuTakingKeys();

// An item's place among the items a menu offers now (-1: not offered); Up
// or Down, once the menu takes the keys and each once it shows what the
// last one did, until the item is the open menu's current one, then Return.
int PlaceAmongOffered(const QMenu& menu, const QAction* item);
bool ChooseByArrows(QMenu& menu, QAction* item);

// What the program hears of the pointer: the window it is over (none once
// it has left them all), and where; the left button's presses, by the
// desktop's timestamps (milliseconds), and the double clicks Qt made of them.
class PointerHeard : public QObject {
public:
  PointerHeard();
  ~PointerHeard() override;
  PointerHeard(const PointerHeard&) = delete;
  PointerHeard& operator=(const PointerHeard&) = delete;

  QPointer<QWindow> fWindow;
  QPoint fAt;
  std::vector<unsigned long long> fPresses;
  int fDoubleClicks = 0;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The desktop as a person sees and touches it. The compositor tells no
// client where its windows are, and mutter places a window at first, and a
// menu always, apart from where the program asked: the pointer goes where
// the program would see a point, and then by as much as the program heard
// it come beside that point, as a person's eye guides the hand, until the
// program heard it there twice in a row (a window the desktop still moves
// or scales into place is heard somewhere else each time). It comes from
// off the window's surface each time: mutter tells a move within a surface
// only with its next frame or click, but a coming at once.
// How a double click went: heard by the program as one, or not and why:
// the desktop's pace (its two clicks reached the program further apart than
// the double-click time in each of a few runs, each said with its figures),
// or a fault of its own.
struct DoubleClicked {
  bool heard = false;
  bool tooSlow = false;
  std::string said;
};

class Desk {
public:
  bool Point(const QWidget& widget, QPoint local);
  bool Click(const QWidget& widget, QPoint local, int button = 1);
  // Where the program heard two single clicks, because the desktop carried
  // them too far apart, the run is said (TestChild::kLateMark) and made
  // again; a test skips with `said` where it stays too slow.
  DoubleClicked DoubleClick(const QWidget& widget, QPoint local);
  // Onto the item, then the click, which makes it the menu's current item
  // if the pointer's coming did not.
  bool ClickItem(QMenu& menu, QAction* item);
  // Clicks the item of that text ("Cut") of the menu that opens.
  bool ClickItemOfOpenMenu(const QString& text);

private:
  bool Over(const QWidget& window) const;
  bool Away(const QWidget& window);
  QPoint OffTheWindow(const QWidget& window) const;
  bool Find(const QWidget& window);
  QPoint At(const QWidget& widget, QPoint local, bool fromFrame);

  PointerHeard fHeard;
  std::map<const QWidget*, QPoint> fOrigins;
  QPoint fAt;  // where the pointer stands
};

// What the desktop's clipboard holds, as another program reads it. Under
// GNOME's compositor the reader takes the keyboard for a moment: this waits
// until the window that had it has it again.
// A kind of data ("text/html") may be asked for.
std::string DesktopClipboard(const QString& kind = QString());

// Tolv's main window shown on the desktop, the modal windows' opener, at
// its Reference Calcs page once the compositor has given it the keys.
class MainWindowShown {
public:
  MainWindowShown();
  ~MainWindowShown();
  MainWindowShown(const MainWindowShown&) = delete;
  MainWindowShown& operator=(const MainWindowShown&) = delete;

  bool Active();

  TolvWindow fMain;
};

// Another program's copy of the text: a Wayland one (wl-copy) or an X11
// one through XWayland (xclip), which gives its text once and is gone
// where `once` is set. Each runs in the foreground and ends with the test.
class OtherCopy {
public:
  enum Kind { kWayland, kX11, kX11ReadOnce };
  OtherCopy(Kind kind, const std::string& text);
  ~OtherCopy();
  OtherCopy(const OtherCopy&) = delete;
  OtherCopy& operator=(const OtherCopy&) = delete;
  bool Gone() const { return fProgram.state() == QProcess::NotRunning; }
  std::string Said();

private:
  QProcess fProgram;
};

// The field focused, holding that text all selected.
void Select(QLineEdit& field, const QString& text);

}  // namespace WaylandDesk
