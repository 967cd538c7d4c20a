#pragma once
#include "app/CaseFields.h"

class FormWindow;

// A number typed into a case dialog's field that its case field cannot take
// is refused at OK, while the user can still mend it, and nothing of the
// dialog reaches the case: a text that is no number (TypedNumber: "12abc",
// "2,5", or an amount typed with more than cents, "85.000"), which would
// otherwise be stored as some other number; an age no person can have (a
// case's ages are held within GlobalModule::kMinAge to kMaxAge, so that the
// model's age arithmetic stays far from the integer limits); or an amount of
// more than GlobalModule::kMaxAmount dollars either way (no client's, and
// the model's sums of it would pass what a money text can show).
namespace TypedBounds {

// Reads every shown field of the dialog in the order of refusals
// (GlobalModule::OrderOfRefusals), as a person types numbers (an age as a
// whole number). On the first
// that is no number, or an age or amount outside its field's bounds: brings
// its page to the front, selects its text and shows "<title> must be a
// number, such as 24000 or 24,000." (the example fits the field's kind) or
// "<title> must be a value between 0 and 150." (or "-999,999,999,999 and
// 999,999,999,999."), then answers false. True when every shown field holds
// a number within its bounds. Hidden fields (those of an absent second
// client) cannot be mended there and are not refused.
bool Accept(FormWindow& dialog, GlobalModule::CaseDialogs which);

}  // namespace TypedBounds
