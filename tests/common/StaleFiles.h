#pragma once
#include <string>
#include <vector>

// What a test run leaves in the file system when it is cut short (a stop, a
// hang ended at its limit, a crash), removed by the reaper (TestReaper) once
// everything the run started has ended.
namespace StaleFiles {

// A private home of the tests' process ($TMPDIR/tolv-test-XXXXXX), with all
// it holds.
void RemoveHome(const std::string& folder);

// The lock files and sockets of the X displays (/tmp/.X5-lock and
// /tmp/.X11-unix/X5) that name one of the servers as theirs, where it has
// ended without removing them (a killed Xvfb, or a killed compositor's
// XWayland, whose locks name the compositor). Left alone while the process
// a lock names runs, or where the lock is not the user's.
void RemoveStaleLocksOf(const std::vector<long>& servers);

}  // namespace StaleFiles
