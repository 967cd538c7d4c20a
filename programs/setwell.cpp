// Setwell, the installer that ships Tolv.
#include <QApplication>

#include "foundation/GlobalsVy.h"
#include "foundation/ViewConst.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Setwell");
  GlobalsVy::VyAppInit();
  ViewConst::gIgnoreTranslocationError = true;
  return 0;
}
