#pragma once
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

// The titles of other programs' windows, by the process that shows them,
// so that a person asked about a process can tell a window they work in.
// Only an X11 display tells them: its windows name their process
// (_NET_WM_PID) and their machine (WM_CLIENT_MACHINE). They are asked over
// the toolkit's own connection (libxcb), where this program runs on X11; a
// Wayland display tells no program another's windows, and gives none.
namespace WindowTitles {

// The shown top-level windows' titles of each process of this machine.
std::map<pid_t, std::vector<std::string>> ByProcess();

}  // namespace WindowTitles
