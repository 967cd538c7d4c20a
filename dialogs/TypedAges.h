#pragma once

class FormWindow;

// The ages typed into a case dialog's fields. A case file's ages are held
// within the ages a person can have (GlobalModule::kMinAge to kMaxAge), so
// that the model's age arithmetic stays far from the integer limits; a typed
// age outside them is refused before the dialog closes, so the user can mend
// it, and nothing of the dialog reaches the case.
namespace TypedAges {

// Reads every shown age field of the dialog (the client data and quick-edit
// dialogs share the fields' names) as the dialogs read integers. On the first
// one outside the bounds: brings its page to the front, selects its text and
// shows "<title> must be a value between 0 and 150.", then answers false.
// True when every shown age is within the bounds. Hidden fields (those of an
// absent second client) cannot be mended here and are not refused.
bool Accept(FormWindow& dialog);

}  // namespace TypedAges
