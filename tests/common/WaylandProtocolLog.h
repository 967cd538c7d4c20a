#pragma once
#include <string>
#include <vector>

// What a Wayland client asked of its compositor and heard back, read from
// its protocol log (WAYLAND_DEBUG=client, on its standard error): its
// toplevel windows and where the keyboard is.
class WaylandProtocolLog {
public:
  // A toplevel window: its title, the toplevel it names as its parent (an
  // index of Toplevels(), -1 for none) and whether it still exists.
  struct Toplevel {
    std::string title;
    int parent = -1;
    bool destroyed = false;
  };

  explicit WaylandProtocolLog(const std::string& log);

  // In the order the client made them. An object number the client freed
  // may name a later object, so each line goes to what its numbers name then.
  const std::vector<Toplevel>& Toplevels() const { return fToplevels; }

  // The last toplevel of that title; null where there is none.
  const Toplevel* Titled(const std::string& title) const;

  // The index of the toplevel whose surface has the keyboard now: the one
  // the last wl_keyboard.enter named, unless a leave followed; -1 for none.
  int KeyboardToplevel() const { return fKeyboard; }

  // Its title, "" for none.
  std::string KeyboardTitle() const;

  // Whether the keyboard left a popup's surface (a menu's) last, and is on
  // no surface since.
  bool KeyboardLeftAPopup() const { return fKeyboard < 0 && fLeftAPopup; }
  // The title of the toplevel the keyboard was on before it entered that
  // popup, "" for none: the window a key gives it back to.
  std::string TitleBeforeThePopup() const;

  // Whether the compositor has placed the popup (a menu) made last: a key
  // pressed before goes to the window below, and GNOME's compositor then
  // closes the popup.
  bool LastPopupPlaced() const { return fLastPopupPlaced; }

  // The toplevel the pointer is over now (-1 for none) and where on its
  // surface, as the last wl_pointer.enter or motion said.
  int PointerToplevel() const { return fPointer; }
  // How many times the pointer entered, moved or left so far, and how many
  // of the compositor's groups of pointer events (each ends in a frame)
  // have come.
  int PointerEvents() const { return fPointerEvents; }
  int PointerFrames() const { return fPointerFrames; }
  double PointerX() const { return fPointerX; }
  double PointerY() const { return fPointerY; }

  // Every line that the pattern (a regular expression) matches.
  std::vector<std::string> Lines(const std::string& pattern) const;

private:
  std::string fLog;
  std::vector<Toplevel> fToplevels;
  int fKeyboard = -1;
  bool fKeyboardOnAPopup = false;
  bool fLeftAPopup = false;
  int fLastKeyboard = -1;  // the toplevel the keyboard was last on
  int fBeforePopup = -1;   // and before it entered the last popup
  bool fLastPopupPlaced = false;
  int fPointer = -1;
  int fPointerEvents = 0;
  int fPointerFrames = 0;
  double fPointerX = 0, fPointerY = 0;
};
