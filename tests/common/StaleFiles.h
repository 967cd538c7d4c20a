#pragma once
#include <string>

// What a test run leaves in the file system when it is cut short (a stop, a
// hang ended at its limit, a crash), removed by the reaper (TestReaper) once
// everything the run started has ended.
namespace StaleFiles {

// A private home of the tests' process ($TMPDIR/tolv-test-XXXXXX), with all
// it holds.
void RemoveHome(const std::string& folder);

// The lock file and socket of an X display (":5": /tmp/.X5-lock and
// /tmp/.X11-unix/X5) that a desktop of the run took, where its server has
// ended without removing them (a killed Xvfb, XWayland or compositor). Left
// alone while the process the lock names runs, or where the lock is not
// the user's.
void RemoveStaleDisplay(const std::string& display);

}  // namespace StaleFiles
