#include "app/AppMainWindow.h"

namespace {

std::function<AppMainWindow&()>& Registered() {
  static std::function<AppMainWindow&()> instance;
  return instance;
}

}  // namespace

void RegisterMainWindow(std::function<AppMainWindow&()> instance) { Registered() = std::move(instance); }

AppMainWindow* MainWindow() {
  const auto& instance = Registered();
  return instance ? &instance() : nullptr;
}
