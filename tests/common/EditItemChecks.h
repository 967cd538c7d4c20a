#pragma once
#include <optional>
#include <string>

#include "platform/EditCommands.h"

class QAction;
class QMenuBar;

// A menu bar's Edit items checked against what each kind of focused control
// allows, as a person tells it: a table of situations of our own (the
// focused control, its text, selection and undo, and the clipboard), each
// with the Edit commands that can act there, written apart from
// EditCommands::Applies, whose rules it does not restate. The items are the
// bar's own: every item, in whatever menu, that carries an Edit command
// (platform/EditItems gives each its command).
namespace EditItemChecks {

// The Edit command the item carries out on the focused control, or none.
std::optional<EditCommands::Command> CommandOf(const QAction& item);

// A line for each Edit item of the bar that is enabled where its command
// cannot act in the situation told by those words (a row of the table), or
// greyed where it can, or whose command the table does not describe, each
// with the remedy; a line for words that tell no situation.
std::string Faults(const QMenuBar& bar, const std::string& situation);

// The same in every situation of the table, each prepared in turn on a
// shown form of text fields, text areas and a button; and a line for each
// item that carries no Edit command but changes a focused text field or the
// clipboard when triggered, as only an Edit item may (nothing greys it
// where it cannot act).
std::string FaultsInEverySituation(const QMenuBar& bar);

}  // namespace EditItemChecks
