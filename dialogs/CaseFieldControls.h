#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/CaseFields.h"

class FormWindow;
class QLineEdit;
class QTextEdit;

// The case fields that a case dialog shows, as the table of case fields
// gives them (GlobalModule::CaseFields): the client data and quick-edit
// dialogs load and store them through here.
namespace CaseFieldControls {

using GlobalModule::CaseDialogs;
using GlobalModule::CaseField;

// The text a dialog shows for a field's number.
using NumberForm = std::function<std::string(const CaseField&, double)>;

// Sets the control of every field the dialog shows from the case record, in
// the table's order: a text field to the text, the whole number as integer
// text or the number in numberForm; a check box or radio button to the flag,
// the other radio button of its set to the opposite. Each text set runs the
// field's change handler, as a person's typing does.
void Load(FormWindow& dialog, CaseDialogs which, const NumberForm& numberForm);

// The number in a field's text control, read whole as a person types one
// (TypedNumber), or none: an age or a number of years a whole number, none
// for a kind no person types as a number. An amount the person typed is
// held to cents: "85.000" is no number rather than $85. The text the dialog
// set from the case shows the stored amount as it is (a case file may hold
// more decimals), so it reads as shown until the person edits it.
std::optional<double> TypedValue(const CaseField& field, const QLineEdit& control);

// Stores the control of every field the dialog shows, hidden ones too, into
// the case record, in the table's order: a text as typed, a number as a
// person types one (TypedValue), a flag as its button's state. A text that
// is no number (TypedBounds refuses a shown one, so only a hidden field can
// hold it) leaves the stored value as it was.
void Save(FormWindow& dialog, CaseDialogs which);

// A text area shows a stored text with its line feeds as line breaks, set
// unedited, so that EditedText leaves the stored text alone until a person
// edits it: the area shows a carriage return or a line separator as a line
// break and gives back a no-break space as a space, which would change an
// untouched text. The advisor dialog's disclosure is loaded and stored so,
// and so is any text a dialog of its own shows in a text area.
void ShowInTextArea(QTextEdit& area, const std::string& text);
// The text a person edited in the area, read raw, each paragraph or line
// break a line feed; none when it was not edited since ShowInTextArea.
std::optional<std::string> EditedText(const QTextEdit& area);

// A dialog's rows of the second client (each row's fields and the labels
// standing with them), their controls one after the other.
using Client2Rows = std::vector<std::vector<std::string>>;
std::vector<std::string> ControlsOfRows(const Client2Rows& rows);

// Years to model outside their bounds, as a dialog stored them, become the
// most there may be, and the user is told so after beforeMessage has run.
// True when they were corrected.
bool CorrectYearsToModel(const std::function<void()>& beforeMessage = {});

// The rows of fields that hold a rate within a range of its own
// (CaseField::range), by increasing turn.
std::vector<const CaseField*> RatesInTurn(std::span<const CaseField> fields);

// The client data dialog's correction of the rates it holds within their
// ranges, as it stored them, in turn: a rate outside its range is announced
// by its title and, once the message is dismissed, replaced. A second
// client's rate is neither tested nor announced in a case with one client,
// as the dialog hides it there. fields is the table of case fields but in
// tests.
void CorrectRates(std::span<const CaseField> fields = GlobalModule::CaseFields());

}  // namespace CaseFieldControls
