#pragma once
#include <functional>
#include <string>

// The XML model's few messages to the user ("Exceeded MaxAttribute for
// XMLNode", ...) go through one replaceable sink, so that the model needs no
// window of its own: the application connects it to its message box, tests
// record what would be shown. Until connected, messages go to the log.
namespace XMLMessage {

using Handler = std::function<void(const std::string& text)>;

void Show(const std::string& text);

// Replaces the sink; an empty handler restores the log. Returns the previous one.
Handler SetHandler(Handler handler);

}  // namespace XMLMessage
