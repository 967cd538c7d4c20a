#include "mainwindow/TolvWindow.h"

#include <memory>

TolvWindow& TheTolvWindow() {
  static const std::unique_ptr<TolvWindow> instance = std::make_unique<TolvWindow>();
  return *instance;
}
