#pragma once
#include <string>
#include <vector>

// What a test run leaves in the file system when it is cut short (a stop, a
// hang ended at its limit, a crash), removed by the reaper (TestReaper) once
// everything the run started has ended; the displays its servers took are
// DisplayLocks', what its tests made outside its folders SystemState's.
namespace StaleFiles {

// Removes a private home of the tests' process with all it holds, whatever
// modes its tests left on its folders, and only such a home: a folder (not
// a link) of this user's, named as the test main names one
// (tolv-test-XXXXXX), in this process's temporary folder. Each folder is
// held by the descriptor it was opened by, without following a link, then
// made readable, writable and searchable by its owner, listed and emptied
// through that descriptor, so that a folder swapped for a link meanwhile
// has nothing behind the link removed; a link is removed as itself, and
// another file system mounted in the home is left. Returns what it could
// not remove, one "path: why" each; none where it removed it all.
std::vector<std::string> RemoveHome(const std::string& folder);

// Why the path is no place of such a home ("" where it is one): it must lie
// in this process's temporary folder and be named as the test main names a
// home.
std::string WhyNoHome(const std::string& folder);

// The system's temporary folder, shared by every user, where a test makes
// a folder that another user than the run's must reach (SystemState).
inline constexpr const char* kSharedTemporary = "/tmp";

// Removes such a folder of a test's, named tolv-NAME-XXXXXX, walked as a
// home is: a folder, not a link, of this user's (as root, of any: a test
// hands it to another user). What it could not remove, as RemoveHome.
std::vector<std::string> RemoveSharedFolder(const std::string& folder);

// Why the path is no place of such a folder ("" where it is one).
std::string WhyNoSharedFolder(const std::string& folder);

}  // namespace StaleFiles
