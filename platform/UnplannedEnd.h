#pragma once
#include <functional>
#include <string>

// An end of the program's process that the program did not plan is said all
// the same: a crash (SIGSEGV, an abort, a fatal message of the toolkit, an
// exception nothing caught), an exit from inside a library (the toolkit's
// where it loses its display: a display server that ended or dropped it,
// an XWayland that a compositor stops), a signal. Such an end leaves no box
// behind, and the person sees a window flash and go.
//
// So the run is watched from its start: this program's executable started
// anew in its watcher's part (never a fork of the threaded program, as the
// keeper of a kept program), which the run tells, as it goes, what such an
// end would have to say. The watcher sees the run's end of their
// connection close; where the run did not say first that it ends as
// planned, the watcher says what it was told, with how the run ended as far
// as it heard (a crash's signal, the toolkit's last warning): on its
// standard error, and in a box on whichever display still answers (X11,
// else Wayland). Where none does, the standard error alone says it, and the
// watcher ends with status 1, leaving no core.
namespace UnplannedEnd {

// What an end that is not planned is to say: `lead`, then how the run
// ended, then `rest`; and the status it ends with where it can still choose
// one (an exit from inside a library: the toolkit's on a lost display). An
// empty lead says nothing.
struct Saying {
  std::string lead;
  std::string rest;
  int status = 1;
};

// Shows the text in a box, once the toolkit is started on that platform
// ("xcb", "wayland"), which the display named there answers on.
using Show = std::function<void(const std::string& platform, const std::string& text)>;

// The first thing the program's main does after a kept program's keeper's
// check: started as a watcher, it watches its run to its end and never
// returns.
void WatchIfAsked(int argc, char** argv, const Show& show);

// Starts this run's watcher: from now on an end that is not planned says
// what the latest saying tells.
void Watch(const Saying& saying);

// What an end that is not planned says from now on.
void Tell(const Saying& saying);

// The program ends as it planned: nothing more is said.
void Planned();

}  // namespace UnplannedEnd
