#pragma once
#include <functional>

class QObject;
class QWidget;

// The Edit menu's standard editing, carried out on the focused text field
// (QLineEdit) or text area (QTextEdit); no other control takes it.
namespace EditCommands {

enum class Command { Undo, Cut, Copy, Paste, Clear, SelectAll };

// Whether the command applies to that widget now: it is a text field or area,
// editable where the command changes text, holding a selection where the
// command acts on one (a read-only area offers Copy and Select All only),
// and for Paste where the clipboard offers text (asked by the kinds of data
// it offers; the text is read only by Paste itself).
bool Applies(Command command, const QWidget* focus);

// Runs refresh, on the receiver's side, each time the clipboard changed:
// Paste may have come to apply, or ceased to.
void OnClipboardChange(QObject& receiver, const std::function<void()>& refresh);

// Carries the command out when it applies; otherwise nothing happens. Where
// a new clipboard offer would be refused (StandingOffer), Copy and Cut put
// their text into the program's offer that stands on the clipboard, and
// where none can take it they change nothing and say so.
void Run(Command command, QWidget* focus);

}  // namespace EditCommands
