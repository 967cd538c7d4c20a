// Tolv, the retirement income modeler.
#include <QApplication>

#include "app/App.h"
#include "app/AppMainWindow.h"
#include "chartdesign/ChartDesignOpeners.h"
#include "grid/VyGrid.h"
#include "mainwindow/TolvWindow.h"
#include "platform/DesignPalette.h"
#include "platform/ModalOpener.h"
#include "platform/ProcessEnd.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Tolv");
  DesignPalette::UseForTheApplication();
  RegisterGridControl();
  RegisterChartDesignDialogs();
  // The main window, made on first use, is the opener of the windows shown
  // modally where no other is: the start-up's case file manager.
  RegisterMainWindow([]() -> AppMainWindow& {
    TolvWindow& window = TheTolvWindow();
    ModalOpener::SetMainWindow(&window);
    return window;
  });
  App app;
  const int code = app.Run();
  ProcessEnd::EndAfterTeardown(code);
  return code;
}
