#pragma once
#include <string>

// What a test run leaves in the file system when it is cut short (a stop, a
// hang ended at its limit, a crash), removed by the reaper (TestReaper) once
// everything the run started has ended; the displays its servers took are
// DisplayLocks'.
namespace StaleFiles {

// A private home of the tests' process ($TMPDIR/tolv-test-XXXXXX), with all
// it holds.
void RemoveHome(const std::string& folder);

}  // namespace StaleFiles
