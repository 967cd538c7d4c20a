// The programs the setup names: the one run before the install, which holds
// or stops it through the clipboard, and the desktop alias made after it.
#include <QCheckBox>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "foundation/Paths.h"
#include "foundation/TextRoutines.h"
#include "installer/AnswerListener.h"
#include "installer/InstallerClock.h"
#include "installer/LeftoversQuestion.h"
#include "installer/ProgramLocation.h"
#include "installer/ProgramOfTheRun.h"
#include "installer/SetwellStubWindow.h"
#include "platform/Clipboard.h"
#include "platform/Folders.h"
#include "platform/UIServices.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kAliasSettleTicks = 60;

// Why the program run before the install is not started where the clipboard
// cannot be read while the window is hidden, and what to do.
std::string AnswerUnheard(const std::string& program) {
  return "The program \"" + program +
         "\" must run before the install and answers through the clipboard, which the installer cannot read "
         "on this Wayland desktop while its window is hidden. The program was not started and nothing was "
         "installed. Start the installer again as an X11 program: on a desktop that runs XWayland (package "
         "xwayland), with QT_QPA_PLATFORM unset or set to xcb.";
}

using Outcome = AnswerListener::Outcome;

// Why nothing is installed where the program's answer cannot be known.
std::string NoAnswerRead(const std::string& program, Outcome::Kind kind) {
  const std::string why =
      kind == Outcome::Kind::kLost
          ? "What the program \"" + program +
                "\", run before the install, put on the clipboard was gone before the installer could read it: "
                "the program that held it has ended."
          : "The program \"" + program +
                "\", run before the install, and all it started have ended without an answer the installer could "
                "read.";
  return why + " The installer cannot tell whether the install may go on, so nothing was installed.";
}

// A path below the folder it is joined to: relative, no "." or ".." parts.
bool IsPathInsideFolder(const std::string& relative) {
  if (relative.empty() || relative[0] == '/') return false;
  for (const fs::path& part : fs::path(relative)) {
    if (part == "." || part == "..") return false;
  }
  return true;
}

}  // namespace

bool SetwellStubWindow::DoExecuteBefore() {
  if (fExecuteBeforeName.empty()) return true;
  if (!ViewConst::IsPlainName(fExecuteBeforeName)) {
    ShowFailure("The setup names no plain program to run before the install (\"" + fExecuteBeforeName + "\").");
    return false;
  }
  hide();
  const std::string resources = ProgramLocation::InstallerResourcesFolder();
  if (resources.empty()) {
    show();
    return true;
  }
  Clipboard& clipboard = SystemClipboard();
  // A program that is missing or cannot start answers nothing, like one
  // that takes no part in the handshake.
  std::error_code ec;
  const bool present = fs::exists(resources + fExecuteBeforeName, ec);
  // An answer that cannot be heard must never pass for agreement: the
  // program is not started at all.
  if (present && clipboard.Hearing() == ClipboardHearing::NotWhileHidden) {
    ShowFailure(AnswerUnheard(fExecuteBeforeName));
    show();
    return false;
  }
  // The program belongs to this run: whatever ends the run before the
  // program answered ends the program and what it started, so that no later
  // answer of it reaches another run. Nor does this run start its own while
  // another run's may still answer. Its record stands until the run ends.
  fProgramOfTheRun = std::make_unique<ProgramOfTheRun>(fExecuteBeforeName);
  ProgramOfTheRun& program = *fProgramOfTheRun;
  if (present) {
    const ProgramOfTheRun::Verdict verdict = program.MayStart(LeftoversQuestion::ThePerson(fEndingPatience));
    if (!verdict.mayStart) {
      if (!verdict.said.empty()) ShowFailure(verdict.said);
      show();
      return false;
    }
    if (!verdict.said.empty()) UI().MessageBox(verdict.said);
  }
  // However the wait ends, an error's exception too, a program that did not
  // answer ends with it; one that answered runs on.
  const struct EndedUnlessAnswered {
    ProgramOfTheRun& program;
    ~EndedUnlessAnswered() { program.End(); }
  } endedUnlessAnswered{program};
  AnswerListener listener(clipboard, CustomLabel(windowTitle().toStdString(), fWindowTitle), fExecuteBeforeName,
                          [&program] { return program.Interrupted(); }, [&program] { return program.ProgramEnded(); });
  if (present) listener.ShowWaitWindowToHear();
  listener.EmptyClipboard();
  // The program's time to answer counts from its own start, once its
  // keeper says it started: a keeper slow to start on a busy machine takes
  // nothing from it.
  if (present) program.Start(resources + fExecuteBeforeName);
  const std::int64_t started = TheInstallerClock().Ticks();
  Outcome outcome = listener.FirstAnswer(started);
  // A program that wrote nothing takes no part in the handshake: it runs on.
  if (outcome.kind == Outcome::Kind::kAnswer && outcome.answer.empty()) {
    listener.CloseWaitWindow();
    program.Answered();
    show();
    return true;
  }
  if (outcome.kind == Outcome::Kind::kAnswer) outcome = listener.FinalAnswer(outcome.answer);
  listener.CloseWaitWindow();
  // The person left the wait, its keeper ended, or no answer can be known:
  // the program is ended, and nothing is installed, as after an abort.
  if (outcome.kind != Outcome::Kind::kAnswer) {
    const std::string left = program.End();
    if (outcome.kind != Outcome::Kind::kLeft) {
      ShowFailure(NoAnswerRead(fExecuteBeforeName, outcome.kind) + (left.empty() ? "" : " " + left));
    } else if (!left.empty()) {
      ShowFailure(left);
    }
    show();
    return false;
  }
  listener.LetTheServingToolEnd();
  program.Answered();
  std::string answer = outcome.answer;
  bool result = true;
  if (auto message = AfterAnswerPrefix(answer, "SetwellAbort:")) {
    answer = *message;
    if (!answer.empty()) UI().MessageBox(answer);
    result = false;
  }
  if (auto message = AfterAnswerPrefix(answer, "SetwellDone:")) {
    if (!message->empty()) UI().MessageBox(*message);
    Security::MyProcessToTop();
  }
  show();
  return result;
}

void SetwellStubWindow::CreateAlias() {
  fAliasProblem.clear();
  const bool wanted = fDesktopAlias == 2 || (fDesktopAlias == 1 && AliasCheckBox()->isChecked());
  if (!wanted) return;
  if (!ViewConst::IsPlainName(fAliasName) || !IsPathInsideFolder(fAliasTarget)) {
    fAliasProblem = "the setup names no plain alias name or no item inside the installed folder";
    return;
  }
  // In patch mode the target folder is the patch folder, gone after the
  // merge: the alias points into the installed folder.
  const std::string installed = InstalledFolder();
  const std::string target = installed + "/" + fAliasTarget;
  WaitTicksRunningEvents(kAliasSettleTicks);
  std::string desktop = Folders::Desktop();
  ViewConst::DropTrailingPathSeparator(desktop);
  std::error_code ec;
  if (installed.empty() || installed[0] != '/' || !fs::exists(target, ec)) {
    fAliasProblem = "\"" + fAliasTarget + "\" is not in the installed folder";
  } else if (!fs::is_directory(desktop, ec)) {
    fAliasProblem = "there is no Desktop folder \"" + desktop + "\"";
  } else {
    fAliasProblem = MakeAlias({target, desktop, fAliasName});
  }
  WaitTicksRunningEvents(kAliasSettleTicks);
}

std::string SetwellStubWindow::MakeAlias(const std::vector<std::string>& arguments) {
  if (arguments.size() != 3 || !ViewConst::IsPlainName(arguments[2])) return "the alias has no plain name";
  const fs::path link = fs::path(arguments[1]) / arguments[2];
  std::error_code ec;
  const fs::file_status existing = fs::symlink_status(link, ec);
  // Only an earlier alias gives way; a file or folder of that name is the
  // user's own.
  if (fs::exists(existing)) {
    if (!fs::is_symlink(existing)) {
      return std::string(fs::is_directory(existing) ? "a folder" : "a file") + " of that name is on the Desktop";
    }
    fs::remove(link, ec);
  }
  fs::create_symlink(arguments[0], link, ec);
  return ec ? "the link could not be made (" + ec.message() + ")" : std::string();
}
