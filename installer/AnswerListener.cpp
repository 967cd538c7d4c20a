#include "installer/AnswerListener.h"

#include <Qt>

#include <utility>

#include "foundation/TextRoutines.h"
#include "installer/InstallerClock.h"
#include "installer/ProgramWaitWindow.h"
#include "platform/WindowActivation.h"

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
// A text written within the program's second has come across by then.
constexpr std::int64_t kHeardTicks = kAnswerTicks + kCarryingTicks;
// How often the clipboard is read again, and the person's leaving looked
// for (about 50 ms).
constexpr std::int64_t kWaitPollTicks = 3;
// The emptied clipboard's time to reach the desktop (about 100 ms): where the
// desktop carries it between X11 and Wayland, a program that answered at
// once could otherwise have its answer replaced by the empty text.
constexpr std::int64_t kClearedSettleTicks = 6;
// The desktop's time to carry the emptied clipboard across once the window
// is active (about 100 ms), and the longest wait for it to be activated at
// first (about 2 s; a read waits for it anyway).
constexpr std::int64_t kCarriedTicks = 6;
constexpr std::int64_t kActivationTicks = 120;
// The time a tool that served an answer has to end once Setwell took the
// clipboard back from it (1 s): xclip ends as soon as the display tells it,
// wl-copy once the compositor has carried Setwell's text to Wayland.
constexpr std::int64_t kToolEndingTicks = 60;

bool IsWaitText(const std::string& text) {
  static const ViewConst::FoldedSearch waitText("SetwellWait");
  return waitText.Equals(text);
}
bool IsAbort(const std::string& text) { return AfterAnswerPrefix(text, "SetwellAbort:").has_value(); }
// The program's own words: its answer after a wait text.
bool IsProgramsWord(const std::string& text) {
  return IsAbort(text) || AfterAnswerPrefix(text, "SetwellDone:").has_value();
}

}  // namespace

std::optional<std::string> AfterAnswerPrefix(const std::string& answer, const char* prefix) {
  const auto found = ViewConst::FoldedSearch(prefix).FindIn(answer);
  if (!found || found.begin != 0) return std::nullopt;
  return answer.substr(found.end);
}

struct AnswerListener::Read {
  std::string text;
  ClipboardHolder holder = ClipboardHolder::Nobody;
  // Nothing of the program runs any more, and the desktop has had its
  // time to carry what it wrote: no later read can bring an answer.
  bool programGone = false;
  // The holder's changes told when the read was asked: what it found stood
  // there from then on, unless they have grown since.
  std::uint64_t changes = 0;
};

bool AnswerListener::Holds(const Read& read) {
  return read.holder == ClipboardHolder::AnotherProgram && !read.text.empty();
}

bool AnswerListener::Ends(const Read& read, bool afterAWaitText) {
  return Holds(read) && !IsWaitText(read.text) && (!afterAWaitText || IsProgramsWord(read.text));
}

AnswerListener::AnswerListener(Clipboard& clipboard, std::string title, std::string program,
                               std::function<bool()> interrupted, std::function<bool()> programEnded)
    : fClipboard(clipboard),
      fTitle(std::move(title)),
      fProgram(std::move(program)),
      fInterrupted(std::move(interrupted)),
      fProgramEnded(std::move(programEnded)) {}

AnswerListener::~AnswerListener() = default;

void AnswerListener::ShowWaitWindowToHear() {
  if (fClipboard.Hearing() != ClipboardHearing::WhileActive) return;
  fHearsWhileActive = true;
  ShowWaitWindow(true);
  for (std::int64_t waited = 0; waited < kActivationTicks && !fWindow->ActiveFor(kCarriedTicks);
       waited += kWaitPollTicks) {
    WaitTicksRunningEvents(kWaitPollTicks);
  }
}

// Where it is needed to hear, the window is activated; elsewhere it shows
// without taking the keyboard from the person's program.
void AnswerListener::ShowWaitWindow(bool toHear) {
  if (fWindow) return;
  fWindow = std::make_unique<ProgramWaitWindow>();
  fWindow->Dress(fTitle, fProgram);
  fWindow->setAttribute(Qt::WA_ShowWithoutActivating, !toHear);
  fWindow->show();
  if (!toHear) return;
  fWindow->raise();
  WindowActivation::Activate(*fWindow);
}

void AnswerListener::CloseWaitWindow() { fWindow.reset(); }

void AnswerListener::EmptyClipboard() {
  fReader = fClipboard.Reader();
  fClipboard.SetText("");
  fChangesAtEmptying = fClipboard.OwnerChanges();
  WaitTicksRunningEvents(kClearedSettleTicks);
}

bool AnswerListener::Left() const { return (fWindow && fWindow->Quitted()) || fInterrupted(); }

// Waits that many ticks; false where the person left the wait meanwhile.
bool AnswerListener::WaitedWithoutLeaving(std::int64_t ticks) {
  InstallerClock& clock = TheInstallerClock();
  const std::int64_t start = clock.Ticks();
  do {
    if (Left()) return false;
    clock.RunPendingEvents();
  } while (clock.Ticks() - start < ticks);
  return !Left();
}

bool AnswerListener::Hears() const { return !fHearsWhileActive || fWindow->isActiveWindow(); }

AnswerListener::Outcome AnswerListener::FirstAnswer(std::int64_t started) {
  if (!WaitedWithoutLeaving(kAnswerTicks)) return {Outcome::Kind::kLeft, ""};
  for (;;) {
    const std::optional<Read> read = Heard();
    if (!read) return {Outcome::Kind::kLeft, ""};
    if (read->holder == ClipboardHolder::AnotherProgram) {
      TakeBack(*read);
      return {Outcome::Kind::kAnswer, read->text};
    }
    // Nobody holds what somebody wrote over Setwell's emptied text: its
    // holder has gone, and what it wrote with it. Where a wait window
    // hears, nobody is heard only once the program has gone.
    if (read->holder == ClipboardHolder::Nobody)
      return {fHearsWhileActive || read->programGone ? Outcome::Kind::kEnded : Outcome::Kind::kLost, ""};
    // Setwell's own text: the program wrote nothing, once a text written
    // within its second has had the desktop's time to come across, while
    // the wait window heard it (a text written while the person was
    // elsewhere reaches the wait window only once it is active again); but
    // where the holder changed since Setwell emptied it, what was written
    // went with its holder.
    const bool carried = !fHearsWhileActive ||
                         (fWindow->ActiveFor(kHeardTicks) && TheInstallerClock().Ticks() - started >= kHeardTicks);
    if (carried) {
      const bool lost = fClipboard.OwnerChanges() != fChangesAtEmptying;
      return {lost ? Outcome::Kind::kLost : Outcome::Kind::kAnswer, ""};
    }
    if (read->programGone) return {Outcome::Kind::kEnded, ""};
    WaitTicksRunningEvents(kWaitPollTicks);
  }
}

// Read again while the program asks to wait (or nothing answers after its
// wait text, or after it the person copies), then once more after its time
// to write the answer. A wait text at that last read (an early read may
// have ended the wait before its time) means waiting again.
AnswerListener::Outcome AnswerListener::FinalAnswer(const std::string& first) {
  Read read{first, ClipboardHolder::AnotherProgram, false, 0};
  bool afterAWaitText = false;
  for (;;) {
    while (!Ends(read, afterAWaitText)) {
      if (Holds(read) && IsWaitText(read.text) && !afterAWaitText) {
        afterAWaitText = true;
        if (!fHearsWhileActive) ShowWaitWindow(false);
      }
      if (read.programGone) return {Outcome::Kind::kEnded, ""};
      WaitTicksRunningEvents(kWaitPollTicks);
      const std::optional<Read> next = Heard();
      if (!next) return {Outcome::Kind::kLeft, ""};
      read = *next;
      TakeBack(read);
    }
    const Read answer = read;
    if (!WaitedWithoutLeaving(kAnswerTicks)) return {Outcome::Kind::kLeft, ""};
    const std::optional<Read> last = Heard(true);
    if (!last) return {Outcome::Kind::kLeft, ""};
    TakeBack(*last);
    if (Ends(*last, afterAWaitText) && IsAbort(last->text)) return {Outcome::Kind::kAnswer, last->text};
    if (IsAbort(answer.text) || !Holds(*last)) return {Outcome::Kind::kAnswer, answer.text};
    if (IsWaitText(last->text)) {
      read = *last;
      continue;
    }
    // After a wait text, what the person copied keeps the program's answer.
    return {Outcome::Kind::kAnswer, Ends(*last, afterAWaitText) ? last->text : answer.text};
  }
}

void AnswerListener::LetTheServingToolEnd() {
  if (!fTakenBackAt) return;
  while (!fProgramEnded() && TheInstallerClock().Ticks() - *fTakenBackAt < kToolEndingTicks)
    WaitTicksRunningEvents(kWaitPollTicks);
}

// The clipboard's text once it is heard: on a desktop that carries the text
// across, while the wait window is active and somebody holds it (or, after
// an answer, once the window has been active for the desktop's time to
// carry: nobody holding it then keeps that answer). Where no read can be
// heard once the program has gone, a read of nobody that says so. None once
// the person left the wait or it was interrupted.
std::optional<AnswerListener::Read> AnswerListener::Heard(bool afterAnAnswer) {
  for (;;) {
    if (Left()) return std::nullopt;
    const bool gone = ProgramGone();
    if (Hears()) {
      if (std::optional<Read> read = ReadNow()) {
        read->programGone = gone;
        const bool carried = !fHearsWhileActive || read->holder != ClipboardHolder::Nobody ||
                             (afterAnAnswer && fWindow->ActiveFor(kCarriedTicks));
        if (carried) return read;
      }
    }
    if (gone) return Read{"", ClipboardHolder::Nobody, true, fClipboard.OwnerChanges()};
    if (fHearsWhileActive) fWindow->AskForActivation(!fWindow->isActiveWindow());
    WaitTicksRunningEvents(kWaitPollTicks);
  }
}

// What the clipboard holds now, where that is known: Setwell's own text at
// once; another program's once the reader has answered, and only where its
// holder did not change meanwhile (else it is asked again). None while the
// answer is awaited.
std::optional<AnswerListener::Read> AnswerListener::ReadNow() {
  if (fClipboard.HeldHere()) return Read{fClipboard.Text(), ClipboardHolder::ThisProgram, false, fClipboard.OwnerChanges()};
  if (!fAskedAt) fAskedAt = fClipboard.OwnerChanges();
  fReader->Ask();
  const std::optional<ClipboardRead> answer = fReader->Answer();
  if (!answer) return std::nullopt;
  const std::uint64_t asked = *std::exchange(fAskedAt, std::nullopt);
  if (fClipboard.OwnerChanges() != asked) return std::nullopt;
  return Read{answer->text, answer->holder, false, asked};
}

// Takes the clipboard back from the tool that serves the program's text,
// once the events that came meanwhile have run, where its holder did not
// change since the read: a person's copy that came in between is never
// replaced. Only the handshake's texts are taken back: any other text may
// be the person's.
// Where the desktop carries the clipboard between Wayland and X11, the wait
// text is taken back only once it has stood for the desktop's time to
// carry: an answer the program wrote on the Wayland side just after it,
// not yet carried across, would otherwise be replaced by Setwell's text.
void AnswerListener::TakeBack(const Read& read) {
  if (!Holds(read) || !(IsWaitText(read.text) || IsProgramsWord(read.text))) return;
  if (fHearsWhileActive && IsWaitText(read.text)) {
    const std::int64_t now = TheInstallerClock().Ticks();
    if (!fWaitTextSeen || fWaitTextSeen->first != read.changes) fWaitTextSeen = std::make_pair(read.changes, now);
    if (now - fWaitTextSeen->second < kCarryingTicks) return;
  }
  TheInstallerClock().RunPendingEvents();
  if (fClipboard.OwnerChanges() != read.changes) return;
  fClipboard.SetText("");
  fTakenBackAt = TheInstallerClock().Ticks();
}

// Whether the program and all it started have ended, and the desktop has
// had its time since to carry across what they wrote: where it carries
// texts to the wait window alone, while that window was active (what a
// clipboard keeper holds for the program comes across only then).
bool AnswerListener::ProgramGone() {
  if (!fEndedAt && fProgramEnded()) fEndedAt = TheInstallerClock().Ticks();
  if (!fEndedAt || TheInstallerClock().Ticks() - *fEndedAt < kHeardTicks) return false;
  return !fHearsWhileActive || fWindow->ActiveFor(kHeardTicks);
}
