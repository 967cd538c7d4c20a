#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/Clipboard.h"

class ProgramWaitWindow;

// The text after a prefix that the answer begins with, ignoring case; none
// when it does not begin with it.
std::optional<std::string> AfterAnswerPrefix(const std::string& answer, const char* prefix);

// Reads the answers of the program run before the install as the desktop
// carries them to Setwell. Only a text that another program holds is the
// program's answer: where the desktop carries a text between Wayland and
// X11, a read may come before it has (it then finds nobody holding the
// clipboard, or Setwell's own emptied text), and an answer lost must never
// pass for agreement. Setwell's own text counts only at the first read, as
// "the program wrote nothing", and only where the clipboard's holder has not
// changed since Setwell emptied it: a change there that left nothing to
// read is an answer lost with its holder. Where the desktop carries the
// clipboard to Setwell only while one of its windows is active, the wait
// window shows while the program works, and the clipboard is read only
// while that window is active; elsewhere it shows once the program asked
// to wait, without taking the keyboard.
//
// After a wait text, only the program's own words end the wait (a text
// beginning "SetwellDone:" or "SetwellAbort:") or renew it ("SetwellWait"):
// any other text is the person's, and the wait goes on. What cannot be sure
// installs nothing: an abort once read is final, whatever is read after
// it; after an answer, a read that finds nobody holding the clipboard, an
// empty text, Setwell's own or the person's keeps that answer; and a wait
// ends once the program and all it started have ended and the desktop has
// had its time to carry what they wrote, as nothing can answer it any
// more, whoever holds the clipboard.
//
// The tool that serves an answer (xclip, wl-copy) is the run's, not a
// program of the person's: once Setwell has read one of the program's
// texts, it takes the clipboard back (as it emptied it before the program
// started) where nothing changed its holder since the read, so that the
// tool ends by itself, as it does once another holds the clipboard; where
// the desktop carries texts across, the wait text only once it has stood
// for the desktop's time to carry.
//
// No read holds the event loop: another program's text is read by the
// clipboard's reader, whose answer is awaited from the event loop.
class AnswerListener {
public:
  // What the wait for the program's answer came to.
  struct Outcome {
    enum class Kind {
      kAnswer,  // the answer: "" where the program wrote nothing
      kLeft,    // the person left the wait, or it was interrupted
      kEnded,   // the program and all it started ended without an answer that could be read
      kLost,    // what the program wrote was gone before it could be read
    };
    Kind kind = Kind::kAnswer;
    std::string answer;
  };

  // The wait stops as when the person leaves it where `interrupted` says so
  // (the program's keeper has ended, or the process was asked to end);
  // `programEnded` tells whether the program and all it started have ended.
  // The title and the program's name are the wait window's.
  AnswerListener(Clipboard& clipboard, std::string title, std::string program, std::function<bool()> interrupted,
                 std::function<bool()> programEnded);
  ~AnswerListener();
  AnswerListener(const AnswerListener&) = delete;
  AnswerListener& operator=(const AnswerListener&) = delete;

  // Where only an active window hears the clipboard: shows the wait window
  // and lets the desktop activate it before the clipboard is emptied, so
  // that the empty text replaces on the Wayland side too whatever stood
  // there, and a carrying of the desktop's own then counts as no change.
  void ShowWaitWindowToHear();

  // Empties the clipboard before the program starts: changes of its holder
  // count from here.
  void EmptyClipboard();

  // The program's first answer, once its time to answer has passed (the
  // program started at that tick, just before): "" when it wrote nothing.
  Outcome FirstAnswer(std::int64_t started);

  // The answer that follows a first one that was not empty.
  Outcome FinalAnswer(const std::string& first);

  // The program answered: the tool that served its answer, which lost the
  // clipboard when Setwell took it back, is given its moment to end before
  // the program is left to run on.
  void LetTheServingToolEnd();

  // The wait window goes, once the wait is over.
  void CloseWaitWindow();

private:
  struct Read;

  // Another program's text, the wait text included.
  static bool Holds(const Read& read);
  // Another program's text that ends the wait: neither empty nor the wait
  // text, and after a wait text the program's own words alone.
  static bool Ends(const Read& read, bool afterAWaitText);

  void ShowWaitWindow(bool toHear);
  bool Left() const;
  bool WaitedWithoutLeaving(std::int64_t ticks);
  std::optional<Read> Heard(bool afterAnAnswer = false);
  std::optional<Read> ReadNow();
  void TakeBack(const Read& read);
  bool ProgramGone();
  bool Hears() const;

  Clipboard& fClipboard;
  std::string fTitle;
  std::string fProgram;
  std::function<bool()> fInterrupted;
  std::function<bool()> fProgramEnded;
  bool fHearsWhileActive = false;  // the wait window shows, and hears only while active
  std::unique_ptr<ClipboardReader> fReader;
  std::unique_ptr<ProgramWaitWindow> fWindow;
  std::uint64_t fChangesAtEmptying = 0;
  std::optional<std::uint64_t> fAskedAt;         // the holder's changes told when the read awaited was asked
  std::optional<std::int64_t> fEndedAt;          // the tick the program was first seen ended
  std::optional<std::int64_t> fTakenBackAt;      // the tick Setwell last took the clipboard back
  // The holder's changes told when the wait text standing now was first
  // read, and that tick (where the desktop carries texts across).
  std::optional<std::pair<std::uint64_t, std::int64_t>> fWaitTextSeen;
};
