#pragma once
#include <string>

// What a test program sees of its desktop, for a failure's message or a
// deadline: the running test, its windows shown, Qt's focused and active
// windows and focused control, the menu open, the messages the fake UI
// services showed, and where it runs as a native Wayland client
// (OwnProtocolLog), where the compositor's keyboard is and its last
// keyboard and menu events.
namespace DesktopPicture {

std::string Now();

// Prints Now() on the standard output whenever the process is sent SIGUSR1,
// from its event loop: a parent whose child test ran past its deadline asks
// so before it ends the child (TestChild). Needs the application object.
void TellWhenAsked();

// The line that begins what the program prints when asked.
inline constexpr const char* kHeading = "[ what the test program saw ]";

}  // namespace DesktopPicture
