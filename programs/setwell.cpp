// Setwell, the installer that ships Tolv.
#include <QApplication>

#include <optional>
#include <string>
#include <vector>

#include "foundation/GlobalsVy.h"
#include "foundation/ViewConst.h"
#include "installer/SetwellPlatform.h"
#include "installer/SetwellStubWindow.h"
#include "platform/ClipboardReaderProcess.h"
#include "platform/DesignPalette.h"
#include "platform/KeptProgram.h"
#include "platform/ModalOpener.h"
#include "platform/Process.h"
#include "platform/ProcessEnd.h"
#include "platform/UIServices.h"
#include "platform/UnplannedEnd.h"
#ifdef TOLV_SETWELL_TEST_SEAMS
#include "tests/common/SetwellTestSeams.h"
#endif

int main(int argc, char* argv[]) {
  // Before anything opens a file: nothing of Setwell's, its display's
  // connection least of all, is ever a standard stream of its own or of a
  // program it starts.
  OpenNullOnClosedStandardStreams();
#ifdef TOLV_SETWELL_TEST_SEAMS
  SetwellTestSeams::DelayIfKeeper(argc, argv);
  SetwellTestSeams::PlaceRecords();
#endif
  KeptProgram::KeepIfAsked(argc, argv);
  ClipboardReaderProcess::ServeIfAsked(argc, argv);
  // An argument, not the environment, which the program run before the
  // install would inherit.
  std::vector<std::string> arguments =
      SetwellPlatform::QtArguments(SetwellPlatform::OfThisProcess(), std::vector<std::string>(argv, argv + argc));
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  int count = static_cast<int>(arguments.size());
  QApplication app(count, pointers.data());
  QApplication::setApplicationName("Setwell");
  DesignPalette::UseForTheApplication();
  // Started anew to say how a run ended that could not say it itself.
  if (const std::optional<std::string> said = UnplannedEnd::ToSay(QCoreApplication::arguments())) {
    UI().MessageBox(*said);
    ProcessEnd::EndAfterTeardown(1);
    return 1;
  }
  GlobalsVy::VyAppInit();
  ViewConst::gIgnoreTranslocationError = true;
  SetwellStubWindow window;
  // A run that ends otherwise than through here (the display's connection
  // lost, an exit from inside a library) installed nothing or has not
  // finished its install: it says so, as every run that installed nothing
  // does.
  UnplannedEnd::Arm([&window](const std::string& warning) -> std::string {
    if (window.ExitStatus() == 0) return "";
    return window.FailureText("The installer ended before it could finish" +
                              (warning.empty() ? std::string() : " (the last it heard: \"" + warning + "\")") +
                              ". Nothing was installed.");
  });
  ModalOpener::SetMainWindow(&window);  // the opener of its pages and messages once shown
  if (window.Event_Open() == SetwellStubWindow::StartupResult::Show) {
    window.show();
    QApplication::exec();
  }
  // Whether this run installed, so that a script can tell (docs/installer.md).
  const int code = window.ExitStatus();
  UnplannedEnd::Planned();
  ProcessEnd::EndAfterTeardown(code);
  return code;
}
