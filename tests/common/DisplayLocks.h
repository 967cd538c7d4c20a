#pragma once
#include <functional>
#include <string>
#include <vector>

#include <QStringList>

class QProcess;

// The X displays a test run's servers take, and what of them a run cut short
// leaves. Xvfb listens on its abstract socket alone and makes no file; a
// compositor's XWayland display (weston, mutter, KWin) is a lock file naming
// the compositor (/tmp/.X5-lock) and a socket (/tmp/.X11-unix/X5), which the
// compositor removes when it ends, but not when it is killed.
// Each run notes the pid of every server it starts before the server can
// take a display (between fork and exec), in a record of its own in a
// private folder of the user's below /tmp, where the reaper (TestReaper)
// and every later run find it, whatever their environment. Once a server
// has ended, the lock naming it and its display's socket are removed, by
// the reaper when the run ends, else (the reaper killed too) by the next
// test program that starts; so is a display of a server that was still
// starting when the run was cut, which had told the run nothing yet.
// Only the very file that was checked is removed: a lock or socket that a
// new server put in its place meanwhile stays.
namespace DisplayLocks {

// In the test program's first process, before the tests' process is forked:
// keeps this run's record (held by a lock on the file while the run lives),
// and removes what the servers of runs that have ended left.
void KeepRecord();

// Notes a server of the run by its pid; nothing where no record is kept.
// System calls alone: a server's child calls it between fork and exec.
void NoteServer(long pid);

// Makes `server` a server of the run: it ends with the tests
// (EndsWithTests) and is noted before it runs.
void StartsAsServer(QProcess& server);

// Starts Xvfb as a server of the run, at that screen size ("640x480"): it
// chooses its display and tells it on its standard output (-displayfd), and
// listens on its abstract socket alone, so that even killed it leaves no
// file behind.
void StartXvfb(QProcess& xvfb, const QString& screenSize);

// Makes the folder of the displays' sockets (/tmp/.X11-unix), where the
// machine has none: no compositor makes it, nor Xvfb on its abstract socket.
void MakeSocketFolder();

// The command that runs `command` noted as a server, for a compositor that
// another program starts (dbus-run-session): through sh, which notes its own
// pid and becomes the compositor. `command` itself where no record is kept.
QStringList NotingItsPid(const QStringList& command);

// The servers this run noted.
std::vector<long> ServersOfThisRun();

// For each of the servers that has ended, removes the lock of the display
// that names it and the display's socket, where nothing listens on it any
// more; true where none of them runs. A lock whose file is not the user's,
// or that names a process that runs, is left alone.
bool RemoveWhatEndedServersLeft(const std::vector<long>& servers);

// For tests: runs between the check of a lock or socket and its removal,
// with its path.
void SetBetweenCheckAndRemoval(std::function<void(const std::string& path)> hook);

}  // namespace DisplayLocks
