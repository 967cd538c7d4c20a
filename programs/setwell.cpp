// Setwell, the installer that ships Tolv.
#include <QApplication>

#include "foundation/GlobalsVy.h"
#include "foundation/ViewConst.h"
#include "installer/SetwellStubWindow.h"
#include "platform/DesignPalette.h"
#include "platform/ModalOpener.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Setwell");
  DesignPalette::UseForTheApplication();
  GlobalsVy::VyAppInit();
  ViewConst::gIgnoreTranslocationError = true;
  SetwellStubWindow window;
  ModalOpener::SetMainWindow(&window);  // the opener of its pages and messages once shown
  if (window.Event_Open() == SetwellStubWindow::StartupResult::Quit) return 0;
  window.show();
  return QApplication::exec();
}
