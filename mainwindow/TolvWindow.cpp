#include "mainwindow/TolvWindow.h"

#include <memory>

TolvWindow::TolvWindow() { SetCaseReturns(this); }

TolvWindow::~TolvWindow() { SetCaseReturns(nullptr); }

TolvWindow& TheTolvWindow() {
  static const std::unique_ptr<TolvWindow> instance = std::make_unique<TolvWindow>();
  return *instance;
}
