#include "xml/XMLMessage.h"

#include <QtGlobal>
#include <utility>

namespace XMLMessage {
namespace {

Handler& CurrentHandler() {
  static Handler handler;
  return handler;
}

}  // namespace

void Show(const std::string& text) {
  if (const Handler& handler = CurrentHandler()) {
    handler(text);
  } else {
    qWarning("%s", text.c_str());
  }
}

Handler SetHandler(Handler handler) { return std::exchange(CurrentHandler(), std::move(handler)); }

}  // namespace XMLMessage
