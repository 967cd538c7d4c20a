#include "app/AppMainWindow.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace {

std::function<AppMainWindow&()>& Registered() {
  static std::function<AppMainWindow&()> instance;
  return instance;
}

}  // namespace

void AppMainWindow::RunCommand(const char*, Command command) { (this->*command)(); }

void AppMainWindow::NotCarriedOut(const char* command) { qWarning("The main window does not carry out %s", command); }

void RegisterMainWindow(std::function<AppMainWindow&()> instance) { Registered() = std::move(instance); }

AppMainWindow* MainWindow() {
  const auto& instance = Registered();
  return instance ? &instance() : nullptr;
}

bool QuitApplication() {
  // QCoreApplication::quit would close every visible window once more and so
  // run the main window's close handling twice; the handling runs here once
  // and the loop is then ended directly.
  if (AppMainWindow* window = MainWindow(); window && !window->CloseForQuit()) return false;
  QCoreApplication::exit(0);
  return true;
}
