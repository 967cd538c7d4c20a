#pragma once

class FormWindow;

// The dollar amounts typed into a case dialog's fields. An amount of more
// than GlobalModule::kMaxAmount dollars either way is refused before the
// dialog closes, so the user can mend it, and nothing of the dialog reaches
// the case: such an amount is no client's, and the model's sums of it would
// pass what a money text can show.
namespace TypedAmounts {

// Reads every shown amount field of the dialog (the client data and
// quick-edit dialogs share the fields' names) as the dialogs read numbers.
// On the first one outside the bounds: brings its page to the front, selects
// its text and shows "<title> must be a value between -999,999,999,999 and
// 999,999,999,999.", then answers false. True when every shown amount is
// within the bounds; hidden fields are not refused.
bool Accept(FormWindow& dialog);

}  // namespace TypedAmounts
