#pragma once
// A program run before the install that works on, for as long as a test
// lets it, and starts programs of its own of three kinds: a child, one in a
// session of its own, and one whose parent has gone (detached). Each of the
// four writes its pid beside it, so that a test can tell that a run ended
// them all.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/KeptProcesses.h"
#include "tests/common/ProcessTree.h"
#include "tests/files/TempFolder.h"

namespace WorkingProgram {

// Before its work it writes `first` on the clipboard with xclip, where one
// is given, as a program that asks Setwell to wait does; `also` are lines of
// the shell that start more before it works on ($d is its folder).
inline void Put(const std::string& path, const std::string& first = "", const std::string& also = "") {
  const std::string answer = first.empty() ? "" : "printf '%s' '" + first + "' | xclip -selection clipboard\n";
  PutFile(path, "#!/bin/sh\n"
                "d=$(dirname \"$0\")\n" +
                    answer +
                    "sleep 600 </dev/null >/dev/null 2>&1 &\n"
                    "echo $! > \"$d/child.pid\"\n"
                    "setsid sh -c 'echo $$ > \"$1/own-session.pid\"; exec sleep 600' sh \"$d\" </dev/null >/dev/null "
                    "2>&1 &\n"
                    "(sleep 600 </dev/null >/dev/null 2>&1 & echo $! > \"$d/detached.pid\")\n" +
                    also + "echo $$ > \"$d/program.pid\"\n"
                    "exec sleep 600\n");
  std::filesystem::permissions(path, std::filesystem::perms(0755));
}

// The pids it and those it started wrote in that folder, once all four
// have; none before.
inline std::vector<pid_t> Pids(const std::string& folder) {
  std::vector<pid_t> pids;
  for (const char* file : {"program.pid", "child.pid", "own-session.pid", "detached.pid"}) {
    std::error_code ec;
    const std::string path = folder + "/" + file;
    const std::string text = std::filesystem::exists(path, ec) ? Slurp(path) : "";
    if (text.empty() || text.back() != '\n') return {};
    pids.push_back(static_cast<pid_t>(std::stol(text)));
  }
  return pids;
}

// Those of the processes that still run, described; "" where none does.
inline std::string StillRunning(const std::vector<pid_t>& pids) {
  std::vector<pid_t> running;
  for (const pid_t pid : pids)
    if (KeptProcesses::StartOf(pid) != 0) running.push_back(pid);
  return KeptProcesses::Described(running);
}

// Ends those of the processes that still run.
inline void End(const std::vector<pid_t>& pids) {
  std::vector<ProcessTree::Process> running;
  for (const pid_t pid : pids)
    if (const unsigned long long start = KeptProcesses::StartOf(pid)) running.push_back({pid, start, ""});
  ProcessTree::End(running);
}

}  // namespace WorkingProgram
