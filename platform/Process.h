#pragma once
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// Runs a program with an argument vector (never through a shell) and waits
// for it to end. The result is its exit code, or -1 when it could not be
// started or did not end normally.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments);

// Starts a program with an argument vector and does not wait for it; false
// when it could not be started.
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments);

// Starts a program with an argument vector, its output dropped, and does
// not wait for it: once it has ended, `ended` runs from the event loop with
// its exit code (-1 when it did not end normally). A program still running
// when this one ends keeps running. False when it could not be started
// (then `ended` never runs).
bool StartWatched(const std::string& program, const std::vector<std::string>& arguments,
                  std::function<void(int exitCode)> ended);

// Tests: while a log is set, every detached start also appends its program
// path to it; null stops the logging.
void SetDetachedStartLog(std::vector<std::string>* log);

// Appends a program started otherwise without waiting for it (a kept
// program, platform/KeptProgram) to that log, where one is set.
void NoteDetachedStart(const std::string& program);

// Opens /dev/null on each of the standard streams that is closed (as some
// launchers start a program), before anything else opens a file: else the
// first connection opened would be taken for the program's input or output,
// and so for the programs it starts.
void OpenNullOnClosedStandardStreams();

// Starts this program's own executable anew (never a fork of a program
// that runs threads), the words its arguments (the first its name) and the
// environment its environment: fresh /dev/null as its standard streams,
// `connection` as its descriptor `at` (above them) and no other descriptor
// of this process's, with the signals of a new program. Its pid, or -1.
pid_t StartThisExecutableAnew(std::vector<std::string> words, std::vector<std::string> environment, int connection,
                              int at);
