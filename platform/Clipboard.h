#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ClipboardReader.h"
#include "platform/Picture.h"

// When a program sees the text that other programs put on the clipboard.
enum class ClipboardHearing {
  // Always: a program of an X11 desktop.
  Always,
  // While one of its windows is active: an X11 program on a Wayland desktop
  // (through XWayland), as some compositors (KDE's KWin) carry a Wayland
  // program's text across to XWayland only while an X11 window is active.
  WhileActive,
  // Never while it shows no window: a native Wayland program, to which the
  // compositor hands the clipboard only with the keyboard focus.
  NotWhileHidden,
};

// The system clipboard's text and picture, each read or written whole. The
// program uses the desktop's clipboard; tests put an in-memory one in force
// (tests/fakes/FakeClipboard.h).
class Clipboard {
public:
  virtual ~Clipboard() = default;
  virtual std::string Text() = 0;  // "" when the clipboard holds no text
  virtual void SetText(const std::string& text) = 0;
  virtual PicturePtr GetPicture() = 0;  // null when it holds no picture
  virtual void SetPicture(const PicturePtr& picture) = 0;  // null empties the clipboard
  virtual ClipboardHearing Hearing() = 0;

  // Whether this program holds the clipboard, as the display tells now
  // (what it sent before is taken in first); asks no other program.
  virtual bool HeldHere() = 0;
  // How many times the clipboard's holder has changed otherwise than by
  // this program (another program took it, or the one that held it went),
  // as the display tells now. Counted from the first time it is asked;
  // only differences between two answers mean anything.
  virtual std::uint64_t OwnerChanges() = 0;
  // Reads of what another program holds that never hold this program.
  virtual std::unique_ptr<ClipboardReader> Reader() = 0;
};

// The clipboard in force: the desktop's unless a test set another.
Clipboard& SystemClipboard();

// Puts a clipboard in force and gives back the previous one (null when the
// desktop's was in force by default).
std::unique_ptr<Clipboard> SetClipboard(std::unique_ptr<Clipboard> clipboard);
