#pragma once
#include <string>

class QWidget;

namespace ViewConst {

// Tells the user that a control failed: "Exception in control <name> in
// window <title of its window>" in the platform's simple message box.
void ShowException(const QWidget& control);

// Takes a progress mark: the text replaces gDebugStr.
void DebugConsole(const std::string& text);

}  // namespace ViewConst
