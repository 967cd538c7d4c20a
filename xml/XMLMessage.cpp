/*
 * Sends each message to the installed handler, or to the message box while none is set.
 */
#include "xml/XMLMessage.h"

#include <utility>

#include "platform/UIServices.h"

namespace XMLMessage {
namespace {

Handler& CurrentHandler() {
  // Constructed on first call, so static initializers elsewhere can use it.
  static Handler handler;
  return handler;
}

}  // namespace

void Show(const std::string& text) {
  if (const Handler& handler = CurrentHandler()) {
    handler(text);
  } else {
    UI().MessageBox(text);
  }
}

Handler SetHandler(Handler handler) { return std::exchange(CurrentHandler(), std::move(handler)); }

}  // namespace XMLMessage
