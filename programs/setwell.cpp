// Setwell, the installer that ships Tolv.
#include <QApplication>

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

namespace {

// The words as the toolkit takes a program's arguments, null-terminated.
std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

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
  // Started anew to watch a run: it says how the run ended where the run
  // could not say it itself.
  UnplannedEnd::WatchIfAsked(argc, argv, [](const std::string& platform, const std::string& text) {
    std::vector<std::string> words{"setwell", "-platform", platform};
    std::vector<char*> pointers = Pointers(words);
    int count = static_cast<int>(words.size());
    QApplication app(count, pointers.data());
    QApplication::setApplicationName("Setwell");
    DesignPalette::UseForTheApplication();
    UI().MessageBox(text);
  });
  // An argument, not the environment, which the program run before the
  // install would inherit.
  std::vector<std::string> arguments =
      SetwellPlatform::QtArguments(SetwellPlatform::OfThisProcess(), std::vector<std::string>(argv, argv + argc));
  std::vector<char*> pointers = Pointers(arguments);
  int count = static_cast<int>(arguments.size());
  QApplication app(count, pointers.data());
  QApplication::setApplicationName("Setwell");
  DesignPalette::UseForTheApplication();
  GlobalsVy::VyAppInit();
  ViewConst::gIgnoreTranslocationError = true;
  SetwellStubWindow window;
#ifdef TOLV_SETWELL_TEST_SEAMS
  SetwellTestSeams::ShortenEnding(window);
#endif
  // A run that ends otherwise than through here (a crash, the display's
  // connection lost, an exit from inside a library, a signal) says so, with
  // what it had installed by then.
  UnplannedEnd::Watch(window.UnplannedEndSaying());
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
