#pragma once
#include <memory>
#include <string>

#include "platform/Picture.h"

// The system clipboard's text and picture, each read or written whole. The
// program uses the desktop's clipboard; tests put an in-memory one in force
// (platform/FakeClipboard.h).
class Clipboard {
public:
  virtual ~Clipboard() = default;
  virtual std::string Text() = 0;  // "" when the clipboard holds no text
  virtual void SetText(const std::string& text) = 0;
  virtual PicturePtr GetPicture() = 0;  // null when it holds no picture
  virtual void SetPicture(const PicturePtr& picture) = 0;  // null empties the clipboard
  // False where a program with no window shown (none holding the keyboard
  // focus) does not see what other programs put on the clipboard: a native
  // Wayland client, to which the compositor hands it only with the focus.
  virtual bool ReadableWhileHidden() = 0;
};

// The clipboard in force: the desktop's unless a test set another.
Clipboard& SystemClipboard();

// Puts a clipboard in force and gives back the previous one (null when the
// desktop's was in force by default).
std::unique_ptr<Clipboard> SetClipboard(std::unique_ptr<Clipboard> clipboard);
