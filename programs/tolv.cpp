// Tolv, the retirement income modeler.
#include <QApplication>

#include "app/App.h"
#include "app/AppMainWindow.h"
#include "chartdesign/ChartDesignOpeners.h"
#include "grid/VyGrid.h"
#include "mainwindow/TolvWindow.h"
#include "platform/DesignPalette.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Tolv");
  DesignPalette::UseForTheApplication();
  RegisterGridControl();
  RegisterChartDesignDialogs();
  RegisterMainWindow([]() -> AppMainWindow& { return TheTolvWindow(); });
  App app;
  return app.Run();
}
