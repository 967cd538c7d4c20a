#pragma once
#include <string>

// This test program's own protocol log, where it runs as a native Wayland
// client in a child on a test's desktop (WaylandChild, which asks for
// WAYLAND_DEBUG=client): what libwayland prints is read by a thread of its
// own, which keeps the lines that tell its windows, the keyboard and the
// pointer (WaylandProtocolLog reads them) and passes every other line on to
// the standard error. So a test
// knows where the compositor's keyboard is as the protocol says, whatever
// Qt has made of it.
namespace OwnProtocolLog {

// Starts reading, where this is such a child; must come before the
// application object connects to the compositor. Changes nothing elsewhere.
void StartInAWaylandChild();

// Once the application object has connected: the programs a test starts
// log nothing (libwayland reads WAYLAND_DEBUG as a program connects).
void AfterConnecting();

// The lines kept so far, each one libwayland wrote before the call among
// them; "" where nothing was started.
std::string Text();

}  // namespace OwnProtocolLog
