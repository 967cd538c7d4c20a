// Tolv, the retirement income modeler.
#include <QApplication>

#include "foundation/GlobalsVy.h"
#include "grid/VyGrid.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tolv");
  GlobalsVy::VyAppInit();
  RegisterGridControl();
  return 0;
}
