#pragma once
#include <functional>
#include <string>

// The XML model's few messages to the user ("Exceeded MaxAttribute for
// XMLNode", ...) go through one replaceable sink, so that the model needs no
// window of its own: by default they show in the platform's message box, and
// a test may put its own recorder in place.
namespace XMLMessage {

using Handler = std::function<void(const std::string& text)>;

void Show(const std::string& text);

// Replaces the sink; an empty handler restores the message box. Returns the previous one.
Handler SetHandler(Handler handler);

}  // namespace XMLMessage
