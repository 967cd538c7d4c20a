#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/common/TestProgress.h"

// What a test makes of the system beyond its run's folders that no end of a
// process undoes: a freezer group of the first cgroup hierarchy's, which
// holds its processes where no signal ends them until it is thawed, a file
// system mounted in the run's home, and a folder in the system's shared
// temporary folder, which another user reaches (the run's home is closed
// to others). Each is noted in the run's progress before it is made, so
// that the reaper (TestReaper) undoes it however the tests' process ended
// (a stop, a crash, a limit): it thaws the groups before it ends what the
// run left, and once everything has ended, unmounts what was mounted,
// removes the groups and the folders.
namespace SystemState {

// The freezer group a test of the tests' process `tests` may make (root
// only): the one place of the tests' own that the reaper thaws and removes.
std::string FreezerGroupOf(pid_t tests);

// In the tests' process, before the group (FreezerGroupOf this process)
// is made, or the folder in the run's home is mounted on.
void NoteFreezerGroup(const std::string& group);
void NoteMount(const std::string& folder);

// In the tests' process: makes a folder of the test's own, owner-only,
// /tmp/tolv-NAME-XXXXXX (NAME lowercase words), noted before it is made;
// the test removes it, or the reaper does. "" where none could be made.
std::string MakeSharedFolder(const std::string& name);

// In the reaper, once the tests' process `tests` of the run has ended:
// thaws the run's freezer groups, so that what is frozen there hears the
// signals that end it. A group that is not the run's own is never touched.
void Thaw(const TestProgress::Record& run, pid_t tests);

// Once everything the run started has ended: unmounts the file systems
// mounted in its homes, moves what still stands in its freezer groups
// (a process the run did not start) to the group above, thawed, removes
// the groups, and the shared folders its tests made with all they hold
// (StaleFiles). Returns what it could not undo, one "path: why" each.
std::vector<std::string> Undo(const TestProgress::Record& run, pid_t tests);

}  // namespace SystemState
