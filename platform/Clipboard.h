#pragma once
#include <memory>
#include <string>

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

// Who holds what the clipboard offers now. A program that writes the
// clipboard holds it until another writes it; where the desktop carries a
// text between its Wayland and X11 sides, its bridge holds it on the side
// it carried it to, and nobody does there until the text has come across.
enum class ClipboardHolder { Nobody, ThisProgram, AnotherProgram };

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
  virtual ClipboardHolder Holder() = 0;
};

// The clipboard in force: the desktop's unless a test set another.
Clipboard& SystemClipboard();

// Puts a clipboard in force and gives back the previous one (null when the
// desktop's was in force by default).
std::unique_ptr<Clipboard> SetClipboard(std::unique_ptr<Clipboard> clipboard);
