#pragma once
#include <string>
#include <vector>

// What a test run leaves in the file system when it is cut short (a stop, a
// hang ended at its limit, a crash), removed by the reaper (TestReaper) once
// everything the run started has ended; the displays its servers took are
// DisplayLocks'.
namespace StaleFiles {

// Removes a private home of the tests' process ($TMPDIR/tolv-test-XXXXXX)
// with all it holds, whatever modes its tests left on its folders: each of
// them is first made readable, writable and searchable by its owner (a link
// is removed as itself, never followed). Returns what it could not remove,
// one "path: why" each; none where it removed it all.
std::vector<std::string> RemoveHome(const std::string& folder);

}  // namespace StaleFiles
