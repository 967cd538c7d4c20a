/*
 * Checks that a menu bar's Edit items are enabled just where their commands can act. A table of
 * situations, each with a step that brings it about on a form of editors and a list of commands
 * that can act there, is the expectation; Findings compares each item's enabled state with it and
 * gathers the differences. FaultsInEverySituation walks the whole table on its own form and then
 * triggers the items that carry no command, to find those that edit all the same. Faults looks at
 * a single situation that the caller has already brought about. Both return an empty string where
 * nothing is wrong.
 */
#include "tests/common/EditItemChecks.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenuBar>
#include <QMetaObject>
#include <QMetaType>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QVariant>

#include "platform/ControlTable.h"
#include "platform/FormWindow.h"
#include "tests/common/MenuBarItems.h"
#include "tests/common/TestForm.h"

namespace EditItemChecks {
namespace {

using EditCommands::Command;

// A shown form with one control of each kind an Edit item meets.
class EditorsForm : public TestForm {
public:
  // Area turns read-only off while Reading leaves the setting unsaid, and the situations count on
  // Reading refusing edits. The names are what the accessors below look up, and each result is
  // dereferenced, so a name changed here must change there too.
  EditorsForm()
      : TestForm({
            {"text field", "Field", "", 0, 10, 10, 150, 22, "", Settings().Tab(0), "", {}},
            {"text field", "Password", "", 0, 10, 40, 150, 22, "", Settings().Password().Tab(1), "", {}},
            {"text area", "Area", "", 0, 200, 10, 200, 60, "", Settings().ReadOnly(false).Tab(2), "", {}},
            {"text area", "Reading", "", 0, 200, 80, 200, 60, "", Settings().Tab(3), "", {}},
            {"push button", "Button", "", 0, 10, 160, 80, 20, "Go", Settings().Tab(4), "", {}},
        }) {}
  QLineEdit& Field() const { return *Control<QLineEdit>("Field"); }
  QLineEdit& Password() const { return *Control<QLineEdit>("Password"); }
  QTextEdit& Area() const { return *Control<QTextEdit>("Area"); }
  QTextEdit& Reading() const { return *Control<QTextEdit>("Reading"); }
  QPushButton& Button() const { return *Control<QPushButton>("Button"); }

  // The control focused in the active form, also after a window an item
  // showed.
  bool Focus(QWidget& control) {
    // An item triggered earlier may have opened a window that took the activation, and a control
    // has the application's focus only in the active window, so the form is made active before the
    // control is focused.
    activateWindow();
    if (!QTest::qWaitForWindowActive(this)) return false;
    control.setFocus();
    // Lets what the focus change set off, such as items being enabled or greyed, happen before the
    // caller looks.
    QApplication::processEvents();
    return QApplication::focusWidget() == &control;
  }
};

void ClipboardHolds(const char* text) {
  if (*text) {
    QApplication::clipboard()->setText(text);
  } else {
    // Cleared rather than set to an empty text, so that the clipboard holds no data at all.
    QApplication::clipboard()->clear();
  }
}

// The text set by the program, so nothing to undo; the field focused.
void FieldHolds(EditorsForm& w, QLineEdit& field, const char* text) {
  field.setText(text);
  w.Focus(field);
}

// Typed by keys, so there is something to undo; the control focused.
void Typed(EditorsForm& w, QWidget& control, const char* text) {
  // Keys go in at the cursor and add to what is there, so the situations that type empty the
  // control first.
  w.Focus(control);
  QTest::keyClicks(&control, text);
}

void AreaHolds(EditorsForm& w, QTextEdit& area, const char* text) {
  // setPlainText also resets the undo history, so an area filled this way has nothing to undo.
  area.setPlainText(text);
  w.Focus(area);
}

// The first setPosition moves cursor and anchor together, the second leaves the anchor behind: 1
// to 4 in "read me" selects "ead". textCursor() gives a copy, so nothing shows until it is set
// back.
void SelectInArea(QTextEdit& area, int from, int to) {
  QTextCursor cursor = area.textCursor();
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  area.setTextCursor(cursor);
}

// A focused control and the clipboard, told as a person sees them, and the
// Edit commands that can act there.
struct Situation {
  // Both the key by which TheSituation finds the entry and the text shown in a fault, so rewording
  // one breaks whoever asks for it by its words.
  const char* words;
  std::function<void(EditorsForm&)> prepare;
  // An empty list also makes the situation one of those that EnabledWhereNoCommandActs tries.
  std::vector<Command> canAct;
};

// The commands the table describes: each situation tells by its list
// whether they can act there.
constexpr Command kDescribedCommands[] = {Command::Undo,  Command::Cut,   Command::Copy,
                                          Command::Paste, Command::Clear, Command::SelectAll};

// Where a person can undo, cut, copy, paste, delete and select all. Text on
// the clipboard is "x" unless said; a read-only area is prepared with text
// on the clipboard, which it never pastes.
const std::vector<Situation>& Situations() {
  using enum Command;
  // Built once and kept, so the pointers TheSituation hands out stay good. The situations are
  // prepared one after another on the same form, so each must set all it depends on: the
  // clipboard, the text, the selection, the undo history and the focus.
  static const std::vector<Situation> situations = {
      {"no control focused",
       [](EditorsForm& w) {
         ClipboardHolds("x");
         // Focused first, which makes the form active, so that the focus is then missing from an
         // active window and not merely elsewhere.
         w.Focus(w.Field());
         w.Field().clearFocus();
       },
       {}},
      {"a push button, text on the clipboard",
       [](EditorsForm& w) {
         ClipboardHolds("x");
         w.Focus(w.Button());
       },
       {}},
      {"an empty text field, nothing to undo, the clipboard empty",
       [](EditorsForm& w) {
         ClipboardHolds("");
         FieldHolds(w, w.Field(), "");
       },
       {}},
      {"an empty text field, nothing to undo, text on the clipboard",
       [](EditorsForm& w) {
         ClipboardHolds("x");
         FieldHolds(w, w.Field(), "");
       },
       {Paste}},
      {"a text field holding text, nothing selected, nothing to undo, the clipboard empty",
       [](EditorsForm& w) {
         ClipboardHolds("");
         FieldHolds(w, w.Field(), "abc");
       },
       {SelectAll}},
      {"a text field holding text, nothing selected, nothing to undo, text on the clipboard",
       [](EditorsForm& w) {
         ClipboardHolds("x");
         FieldHolds(w, w.Field(), "abc");
       },
       {Paste, SelectAll}},
      {"a text field wholly selected, nothing to undo, text on the clipboard",
       [](EditorsForm& w) {
         ClipboardHolds("x");
         FieldHolds(w, w.Field(), "abc");
         w.Field().selectAll();
       },
       {Cut, Copy, Paste, Clear, SelectAll}},
      {"a text field with a part selected, nothing to undo, text on the clipboard",
       [](EditorsForm& w) {
         ClipboardHolds("x");
         FieldHolds(w, w.Field(), "abc");
         // Start and length here, unlike SelectInArea's two positions: this selects the "b" of
         // "abc".
         w.Field().setSelection(1, 1);
       },
       {Cut, Copy, Paste, Clear, SelectAll}},
      {"a text field emptied by Cut, text on the clipboard",
       [](EditorsForm& w) {
         // The clipboard needs no preparing, as the cut puts "abc" there. The cut can be undone
         // although the setText before it cannot, and the emptied field leaves nothing to select.
         FieldHolds(w, w.Field(), "abc");
         w.Field().selectAll();
         w.Field().cut();
       },
       {Undo, Paste}},
      {"a text field with typed text and a part selected, text on the clipboard",
       [](EditorsForm& w) {
         ClipboardHolds("x");
         // Drops the undo history of the situations before, so that what can be undone is the
         // typing that follows.
         w.Field().setText("");
         Typed(w, w.Field(), "abc");
         w.Field().setSelection(1, 1);
       },
       {Undo, Cut, Copy, Paste, Clear, SelectAll}},
      {"a password field wholly selected, nothing to undo, text on the clipboard",
       [](EditorsForm& w) {
         // A QLineEdit that hides its text refuses to cut or copy it, so those two are missing
         // from the list even with everything selected, while Clear stays.
         ClipboardHolds("x");
         FieldHolds(w, w.Password(), "secret");
         w.Password().selectAll();
       },
       {Paste, Clear, SelectAll}},
      {"a read-only text area holding text, nothing selected",
       [](EditorsForm& w) {
         ClipboardHolds("x");
         AreaHolds(w, w.Reading(), "read me");
       },
       {SelectAll}},
      {"a read-only text area with a part selected",
       [](EditorsForm& w) {
         ClipboardHolds("x");
         AreaHolds(w, w.Reading(), "read me");
         SelectInArea(w.Reading(), 1, 4);
       },
       {Copy, SelectAll}},
      {"a read-only text area wholly selected",
       [](EditorsForm& w) {
         ClipboardHolds("x");
         AreaHolds(w, w.Reading(), "read me");
         w.Reading().selectAll();
       },
       {Copy, SelectAll}},
      {"a text area wholly selected, nothing to undo, text on the clipboard",
       [](EditorsForm& w) {
         ClipboardHolds("x");
         AreaHolds(w, w.Area(), "abc");
         w.Area().selectAll();
       },
       {Cut, Copy, Paste, Clear, SelectAll}},
      {"a text area with typed text, nothing selected, the clipboard empty",
       [](EditorsForm& w) {
         ClipboardHolds("");
         w.Area().setPlainText("");
         Typed(w, w.Area(), "abc");
       },
       {Undo, SelectAll}},
  };
  return situations;
}

// Where every command of the table can act.
constexpr const char* kEveryCommandActs = "a text field with typed text and a part selected, text on the clipboard";

// The words sought are a std::string, so the comparison is by content and not by the address of a
// literal. Null where no situation has these words.
const Situation* TheSituation(const std::string& words) {
  const std::vector<Situation>& situations = Situations();
  const auto found = std::ranges::find(situations, words, &Situation::words);
  return found == situations.end() ? nullptr : &*found;
}

bool Described(Command command) {
  return std::ranges::find(kDescribedCommands, command) != std::end(kDescribedCommands);
}

bool CanAct(const Situation& situation, Command command) {
  return std::ranges::find(situation.canAct, command) != situation.canAct.end();
}

std::string Told(const QAction& item) {
  return item.objectName().toStdString() + " (\"" + item.text().toStdString() + "\")";
}

std::string Joined(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) joined += (joined.empty() ? "" : "; ") + word;
  return joined;
}

// The bar's Edit items, looked at in one situation after another; what is
// wrong is told item by item, each fault once with its remedy.
class Findings {
public:
  explicit Findings(const QMenuBar& bar) : fBar(bar) {}

  // Compares the items as they stand now and prepares nothing, so the situation must already hold.
  // Items without a command are passed over. With a push button focused, for example, an enabled
  // Paste item goes into its enabled list, since that situation lets no command act.
  void LookIn(const Situation& situation) {
    for (QAction* item : MenuBarItems(fBar)) {
      const std::optional<Command> command = CommandOf(*item);
      if (!command) continue;
      Found& found = fFound[item];
      // Tested first, because no situation's list can be relied on for a command outside the
      // table: it would seem wrong wherever it is enabled. Being one value and not a list, it is
      // told once however many situations were looked at.
      if (!Described(*command)) {
        found.undescribed = command;
      } else if (item->isEnabled() && !CanAct(situation, *command)) {
        found.enabled.push_back(situation.words);
      } else if (!item->isEnabled() && CanAct(situation, *command)) {
        found.greyed.push_back(situation.words);
      }
    }
  }

  // Goes by the bar's order and not the map's, whose keys are pointers and would order the report
  // differently from run to run. An item looked at without fault has an entry too, with nothing in
  // it, and adds no text.
  std::string Text() const {
    std::string text;
    for (QAction* item : MenuBarItems(fBar)) {
      const auto found = fFound.find(item);
      if (found == fFound.end()) continue;
      const Found& f = found->second;
      if (f.undescribed) {
        text += "\n  " + Told(*item) + " carries out an Edit command (EditCommands::Command " +
                std::to_string(static_cast<int>(*f.undescribed)) +
                ") that tests/common/EditItemChecks.cpp does not describe: add it to kDescribedCommands there, "
                "and to the commands of each situation in Situations() where it can act";
      }
      if (!f.enabled.empty()) {
        text += "\n  " + Told(*item) + " is enabled where its command cannot act: " + Joined(f.enabled) +
                ". platform/EditItems enables an Edit item where EditCommands::Applies "
                "(platform/EditCommands.cpp) says its command applies to the control that has the focus: "
                "make Applies refuse it on such a control (or, where it can act after all, add it to that "
                "situation's commands in tests/common/EditItemChecks.cpp)";
      }
      if (!f.greyed.empty()) {
        text += "\n  " + Told(*item) + " is greyed where its command can act: " + Joined(f.greyed) +
                ". platform/EditItems enables an Edit item where EditCommands::Applies "
                "(platform/EditCommands.cpp) says its command applies to the control that has the focus, "
                "looked at again as its text, selection and undo and the clipboard change: make Applies "
                "accept it on such a control (or, where it cannot act, take it from that situation's "
                "commands in tests/common/EditItemChecks.cpp)";
      }
    }
    return text;
  }

private:
  struct Found {
    std::optional<Command> undescribed;
    std::vector<std::string> enabled;  // the situations' words
    std::vector<std::string> greyed;
  };
  const QMenuBar& fBar;
  std::map<const QAction*, Found> fFound;
};

// The situations in which no Edit command can act and the item is enabled.
std::vector<std::string> EnabledWhereNoCommandActs(const QAction& item, EditorsForm& w) {
  std::vector<std::string> enabled;
  for (const Situation& situation : Situations()) {
    if (!situation.canAct.empty()) continue;
    situation.prepare(w);
    if (item.isEnabled()) enabled.push_back(situation.words);
  }
  return enabled;
}

// Each item without an Edit command, triggered on a text field where every
// Edit command can act: one that changes the field or the clipboard edits
// as an Edit item does, but nothing greys it where it cannot act.
std::string EditingWithoutACommand(const QMenuBar& bar, EditorsForm& w) {
  // Dereferenced at once, so kEveryCommandActs must match the words of one situation letter for
  // letter.
  const Situation& everyCommandActs = *TheSituation(kEveryCommandActs);
  // The field's text, its selection and the clipboard in one string: "abc|b|x" once prepared. A
  // paste makes it "axc||x", a copy "abc|b|b" and a select all "abc|abc|x", so each shows as a
  // change.
  const auto edits = [&w] {
    return (w.Field().text() + "|" + w.Field().selectedText() + "|" + QApplication::clipboard()->text()).toStdString();
  };
  std::string faults;
  for (QAction* item : MenuBarItems(bar)) {
    if (CommandOf(*item)) continue;
    // Prepared anew for each item, since the one before may have changed the text or the
    // clipboard, or taken the focus.
    everyCommandActs.prepare(w);
    const std::string before = edits();
    // The item is really carried out, and what it does after trigger() has returned is not seen by
    // the comparison.
    item->trigger();
    if (edits() == before) continue;
    const std::vector<std::string> enabled = EnabledWhereNoCommandActs(*item, w);
    const std::string addedBy = std::string(bar.metaObject()->className()) + "::AddEditItem";
    faults += "\n  " + Told(*item) +
              " changes the focused text field or the clipboard, as an Edit item does, but carries no Edit "
              "command, so platform/EditItems does not grey it where it cannot act" +
              (enabled.empty() ? "" : " (it is enabled where no Edit command can act: " + Joined(enabled) + ")") +
              ". Make it as the bar's Edit items are made (" + addedBy +
              "), with a command of platform/EditCommands whose Applies says where it can act";
  }
  return faults;
}

}  // namespace

// The type must be exactly Command: an item whose data is a plain number or a string, or that has
// none, counts as carrying no command, and no conversion is tried.
std::optional<Command> CommandOf(const QAction& item) {
  const QVariant data = item.data();
  if (data.metaType() != QMetaType::fromType<Command>()) return std::nullopt;
  return data.value<Command>();
}

std::string Faults(const QMenuBar& bar, const std::string& situation) {
  const Situation* told = TheSituation(situation);
  // Words that match no situation are returned as a fault, so that a misspelt name cannot pass for
  // a bar without faults.
  if (!told) return "\n  no situation of tests/common/EditItemChecks.cpp is told as \"" + situation + "\"";
  Findings findings(bar);
  findings.LookIn(*told);
  return findings.Text();
}

std::string FaultsInEverySituation(const QMenuBar& bar) {
  const std::vector<QAction*> items = MenuBarItems(bar);
  // Without this a bar with no Edit commands would give empty findings and seem right.
  if (std::ranges::none_of(items, [](const QAction* item) { return CommandOf(*item).has_value(); }))
    return "\n  the bar holds no item with an Edit command (platform/EditItems gives each Edit item its command)";
  EditorsForm w;
  // Asked once up front, because the prepare steps ignore what Focus returns; on a form that
  // cannot become active, the items would be judged in situations that never came about.
  if (!w.Focus(w.Button())) return "\n  the form of text fields and areas does not become active";
  Findings findings(bar);
  for (const Situation& situation : Situations()) {
    situation.prepare(w);
    findings.LookIn(situation);
  }
  // Items are triggered only after all the situations have been looked at, so that whatever they
  // do cannot disturb those findings.
  return findings.Text() + EditingWithoutACommand(bar, w);
}

}  // namespace EditItemChecks
