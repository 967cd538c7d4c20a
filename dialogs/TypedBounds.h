#pragma once
#include <functional>
#include <span>
#include <string>

class FormWindow;

// A number typed into a case dialog's field that its case field cannot take
// is refused at OK, while the user can still mend it.
namespace TypedBounds {

// A field of the dialogs by its control name, and the title its message
// gives it.
struct Field {
  const char* control;
  const char* title;
};

// Reads each shown field of fields that the dialog has with read; on the
// first whose value lies outside low to high (both included): brings its
// page to the front, selects its text and shows "<title> must be a value
// between <lowText> and <highText>.", then answers false. True when every
// shown field is within the bounds. Hidden fields (those of an absent second
// client) cannot be mended there and are not refused.
bool Accept(FormWindow& dialog, std::span<const Field> fields, const std::function<double(const std::string&)>& read,
            double low, double high, const std::string& lowText, const std::string& highText);

}  // namespace TypedBounds
