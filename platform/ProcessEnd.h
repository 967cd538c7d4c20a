#pragma once
#include <chrono>

// The end of a program's process, whatever its teardown does.
namespace ProcessEnd {

// Ends the process with that exit code once the time has passed, unless it
// has ended before; standard output and error are flushed first.
void EndWithin(std::chrono::milliseconds time, int code);

// Called once the program's work is done and it returns from main: on a
// Wayland platform the process ends with that code at the latest a few
// seconds later. Qt's Wayland client can wait for ever while the application
// object is destroyed: its event thread may quit without giving up a read
// the main thread prepared for it just before, and the thread of the frame
// events then waits in that read for good. Elsewhere, nothing: an X11
// program may take its time to hand the clipboard to the desktop.
void EndAfterTeardown(int code);

}  // namespace ProcessEnd
