#pragma once
#include <optional>
#include <string>

// Who holds what the clipboard offers. A program that writes the clipboard
// holds it until another writes it; where the desktop carries a text
// between its Wayland and X11 sides, its bridge holds it on the side it
// carried it to, and nobody does there until the text has come across.
enum class ClipboardHolder { Nobody, ThisProgram, AnotherProgram };

// What a read of the clipboard found: the text ("" for none) and who held it.
struct ClipboardRead {
  std::string text;
  ClipboardHolder holder = ClipboardHolder::Nobody;
};

// Reads of the clipboard that another program holds, for a wait on that
// program's answer, which never hold this program: a holder that is slow
// or never answers (an X11 holder is asked for its data and may not reply)
// keeps the read unanswered, never the event loop. One read at a time.
class ClipboardReader {
public:
  virtual ~ClipboardReader() = default;
  // Asks for a read, unless one asked has not been answered yet.
  virtual void Ask() = 0;
  // The answer to the read asked, once it has come (given once); none
  // before, and none while no read was asked.
  virtual std::optional<ClipboardRead> Answer() = 0;
};
