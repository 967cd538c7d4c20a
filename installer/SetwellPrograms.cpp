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
#include "installer/InstallerClock.h"
#include "installer/LeftoversQuestion.h"
#include "installer/ProgramLocation.h"
#include "installer/ProgramOfTheRun.h"
#include "installer/ProgramWaitWindow.h"
#include "installer/SetwellStubWindow.h"
#include "platform/Clipboard.h"
#include "platform/Folders.h"
#include "platform/UIServices.h"
#include "platform/WindowActivation.h"

namespace fs = std::filesystem;

namespace {

// A little more than one second: the program's time to answer, and again to
// write its final answer after the wait text.
constexpr std::int64_t kAnswerTicks = 61;
// Where the desktop carries the clipboard between Wayland and X11, the time
// it may take a text written within that second to reach Setwell (4 s).
// GNOME's compositor gives a Wayland tool (wl-copy) the clipboard only once
// it has had the keyboard: that took up to 1.1 s on an idle machine, 1.3 s
// on a busy one and 2.1 s on one loaded three times over.
constexpr std::int64_t kCarryingTicks = 240;
// How often the wait text is read again (about 50 ms).
constexpr std::int64_t kWaitPollTicks = 3;
// The emptied clipboard's time to reach the desktop (about 100 ms): where the
// desktop carries it between X11 and Wayland, a program that answered at
// once could otherwise have its answer replaced by the empty text.
constexpr std::int64_t kClearedSettleTicks = 6;
constexpr std::int64_t kAliasSettleTicks = 60;

// The text after a prefix that the answer begins with, ignoring case; none
// when it does not begin with it.
std::optional<std::string> AfterPrefix(const std::string& answer, const char* prefix) {
  const auto found = ViewConst::FoldedSearch(prefix).FindIn(answer);
  if (!found || found.begin != 0) return std::nullopt;
  return answer.substr(found.end);
}

// Why the program run before the install is not started where the clipboard
// cannot be read while the window is hidden, and what to do.
std::string AnswerUnheard(const std::string& program) {
  return "The program \"" + program +
         "\" must run before the install and answers through the clipboard, which the installer cannot read "
         "on this Wayland desktop while its window is hidden. The program was not started and nothing was "
         "installed. Start the installer again as an X11 program: on a desktop that runs XWayland (package "
         "xwayland), with QT_QPA_PLATFORM unset or set to xcb.";
}

// What the wait for the program's answer came to.
struct Outcome {
  enum class Kind {
    kAnswer,      // the answer: "" where the program wrote nothing
    kLeft,        // the person left the wait, or it was interrupted
    kEnded,       // the program and all it started ended without an answer that could be read
    kLost,        // what the program wrote was gone before it could be read
  };
  Kind kind = Kind::kAnswer;
  std::string answer;
};

bool IsAbort(const std::string& text) { return AfterPrefix(text, "SetwellAbort:").has_value(); }

// Reads the program's answers as the desktop carries them to Setwell. Only
// a text that another program holds is the program's answer: where the
// desktop carries a text between Wayland and X11, a read may come before it
// has (it then finds nobody holding the clipboard, or Setwell's own emptied
// text), and an answer lost must never pass for agreement. Setwell's own
// text counts only at the first read, as "the program wrote nothing". Where
// the desktop carries the clipboard to Setwell only while one of its
// windows is active, the wait window shows while the program works, and the
// clipboard is read only while that window is active.
//
// What cannot be sure installs nothing: an abort once read is final,
// whatever is read after it; after an answer, a read that finds nobody
// holding the clipboard, an empty text or Setwell's own keeps that answer;
// and a wait ends once the program and all it started have ended and the
// desktop has had its time to carry what they wrote, as nothing can answer
// it any more.
//
// The wait stops as when the person leaves it where `interrupted` says so
// (the program's keeper has ended, or the process was asked to end).
class AnswerListener {
public:
  AnswerListener(Clipboard& clipboard, std::function<bool()> interrupted, std::function<bool()> programEnded)
      : fClipboard(clipboard), fInterrupted(std::move(interrupted)), fProgramEnded(std::move(programEnded)) {}
  AnswerListener(const AnswerListener&) = delete;
  AnswerListener& operator=(const AnswerListener&) = delete;

  // Shows the wait window and lets the desktop activate it before the
  // clipboard is emptied, so that the empty text replaces on the Wayland
  // side too whatever stood there.
  void ShowWaitWindow(const std::string& title, const std::string& program) {
    fWindow = std::make_unique<ProgramWaitWindow>();
    fWindow->Dress(title, program);
    fWindow->show();
    fWindow->raise();
    WindowActivation::Activate(*fWindow);
    for (std::int64_t waited = 0; waited < kActivationTicks && !fWindow->ActiveFor(kCarriedTicks);
         waited += kWaitPollTicks) {
      WaitTicksRunningEvents(kWaitPollTicks);
    }
  }

  // The wait window goes, once the wait is over.
  void CloseWaitWindow() { fWindow.reset(); }

  // The program's first answer, once its time to answer has passed since
  // the tick it was started: "" when it wrote nothing.
  Outcome FirstAnswer(std::int64_t started) {
    for (;;) {
      const std::optional<Read> read = Heard();
      if (!read) return {Outcome::Kind::kLeft, ""};
      if (read->holder == ClipboardHolder::AnotherProgram) return {Outcome::Kind::kAnswer, read->text};
      // Nobody holds what somebody wrote over Setwell's emptied text: its
      // holder has gone, and what it wrote with it. Where a wait window
      // hears, nobody is heard only once the program has gone.
      if (read->holder == ClipboardHolder::Nobody) return {fWindow ? Outcome::Kind::kEnded : Outcome::Kind::kLost, ""};
      if (!fWindow) return {Outcome::Kind::kAnswer, ""};
      // Setwell's own text: the program wrote nothing, once a text written
      // within its second has had the desktop's time to come across, while
      // the wait window heard it. A text written while the person was
      // elsewhere reaches the wait window only once it is active again.
      if (fWindow->ActiveFor(kHeardTicks) && TheInstallerClock().Ticks() - started >= kHeardTicks)
        return {Outcome::Kind::kAnswer, ""};
      if (read->programGone) return {Outcome::Kind::kEnded, ""};
      WaitTicksRunningEvents(kWaitPollTicks);
    }
  }

  // The answer that follows a first one that was not empty: read again
  // while the program asks to wait (or nothing answers after its wait
  // text), then once more after its time to write the answer. A wait text
  // at that last read (an early read may have ended the wait before its
  // time) means waiting again.
  Outcome FinalAnswer(const std::string& first) {
    Read read{first, ClipboardHolder::AnotherProgram, false};
    for (;;) {
      while (!Answers(read)) {
        if (read.programGone) return {Outcome::Kind::kEnded, ""};
        WaitTicksRunningEvents(kWaitPollTicks);
        const std::optional<Read> next = Heard();
        if (!next) return {Outcome::Kind::kLeft, ""};
        read = *next;
      }
      const Read answer = read;
      WaitTicksRunningEvents(kAnswerTicks);
      const std::optional<Read> last = Heard(true);
      if (!last) return {Outcome::Kind::kLeft, ""};
      if (Answers(*last) && IsAbort(last->text)) return {Outcome::Kind::kAnswer, last->text};
      if (IsAbort(answer.text) || !Holds(*last)) return {Outcome::Kind::kAnswer, answer.text};
      if (!Answers(*last)) {
        read = *last;  // the wait text again
        continue;
      }
      return {Outcome::Kind::kAnswer, last->text};
    }
  }

private:
  struct Read {
    std::string text;
    ClipboardHolder holder;
    // Nothing of the program runs any more, and the desktop has had its
    // time to carry what it wrote: no later read can bring an answer.
    bool programGone = false;
  };

  static bool IsWaitText(const std::string& text) {
    static const ViewConst::FoldedSearch waitText("SetwellWait");
    return waitText.Equals(text);
  }
  // Another program's text, the wait text included.
  static bool Holds(const Read& read) { return read.holder == ClipboardHolder::AnotherProgram && !read.text.empty(); }
  // Another program's text that answers: neither empty nor the wait text.
  static bool Answers(const Read& read) { return Holds(read) && !IsWaitText(read.text); }

  // The clipboard's text once it is heard: read while it was held by the
  // same program from before to after, and, on a desktop that carries the
  // text across, while the wait window is active and somebody holds it (or,
  // after an answer, once the window has been active for the desktop's time
  // to carry: nobody holding it then keeps that answer). Where no read can
  // be heard once the program has gone, a read of nobody that says so.
  // None once the person left the wait or it was interrupted.
  std::optional<Read> Heard(bool afterAnAnswer = false) {
    for (;;) {
      if ((fWindow && fWindow->Quitted()) || fInterrupted()) return std::nullopt;
      const bool gone = ProgramGone();
      if (!fWindow || fWindow->isActiveWindow()) {
        const ClipboardHolder before = fClipboard.Holder();
        Read read{fClipboard.Text(), fClipboard.Holder(), gone};
        const bool carried = !fWindow || read.holder != ClipboardHolder::Nobody ||
                             (afterAnAnswer && fWindow->ActiveFor(kCarriedTicks));
        if (read.holder == before && carried) return read;
      }
      if (gone) return Read{"", ClipboardHolder::Nobody, true};
      if (fWindow) fWindow->AskForActivation(!fWindow->isActiveWindow());
      WaitTicksRunningEvents(kWaitPollTicks);
    }
  }

  // Whether the program and all it started have ended, and the desktop has
  // had its time since to carry across what they wrote: where it carries
  // texts to the wait window alone, while that window was active (what a
  // clipboard keeper holds for the program comes across only then).
  bool ProgramGone() {
    if (!fEndedAt && fProgramEnded()) fEndedAt = TheInstallerClock().Ticks();
    if (!fEndedAt || TheInstallerClock().Ticks() - *fEndedAt < kHeardTicks) return false;
    return !fWindow || fWindow->ActiveFor(kHeardTicks);
  }

  // The desktop's time to carry the emptied clipboard across once the
  // window is active (about 100 ms), and the longest wait for it to be
  // activated at first (about 2 s; a read waits for it anyway).
  static constexpr std::int64_t kCarriedTicks = 6;
  static constexpr std::int64_t kActivationTicks = 120;
  // A text written within the program's second has come across by then.
  static constexpr std::int64_t kHeardTicks = kAnswerTicks + kCarryingTicks;

  Clipboard& fClipboard;
  std::function<bool()> fInterrupted;
  std::function<bool()> fProgramEnded;
  std::unique_ptr<ProgramWaitWindow> fWindow;
  std::optional<std::int64_t> fEndedAt;  // the tick the program was first seen ended
};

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
  AnswerListener listener(clipboard, [&program] { return program.Interrupted(); },
                          [&program] { return program.ProgramEnded(); });
  if (present && clipboard.Hearing() == ClipboardHearing::WhileActive) {
    listener.ShowWaitWindow(CustomLabel(windowTitle().toStdString(), fWindowTitle), fExecuteBeforeName);
  }
  clipboard.SetText("");
  WaitTicksRunningEvents(kClearedSettleTicks);
  // The program's time to answer counts from its own start, once its
  // keeper says it started: a keeper slow to start on a busy machine takes
  // nothing from it.
  if (present) program.Start(resources + fExecuteBeforeName);
  const std::int64_t started = TheInstallerClock().Ticks();
  WaitTicksRunningEvents(kAnswerTicks);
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
  program.Answered();
  std::string answer = outcome.answer;
  bool result = true;
  if (auto message = AfterPrefix(answer, "SetwellAbort:")) {
    answer = *message;
    if (!answer.empty()) UI().MessageBox(answer);
    result = false;
  }
  if (auto message = AfterPrefix(answer, "SetwellDone:")) {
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
