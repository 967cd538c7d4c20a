#pragma once
#include <string>

namespace GlobalModule {

// Shows a free text in the OK box of the message protocol and leaves no
// message pending.
void ShowMessage(const std::string& text);

}  // namespace GlobalModule
