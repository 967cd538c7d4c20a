#pragma once
// A program whose main thread ends while another thread of it works on
// (tests/common/programs/MainThreadEndsProgram.cpp), as the tests watch it.
#include <sys/types.h>

#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace MainThreadEnds {

// Whether /proc shows the process's main thread as ended (a zombie).
inline bool MainThreadEnded(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

// The pid the program wrote at that path, once its main thread has ended;
// 0 where that did not come within a minute, which only a hang takes.
inline pid_t Pid(const std::filesystem::path& pidFile) {
  pid_t pid = 0;
  (void)QTest::qWaitFor([&] {
    if (pid == 0 && std::filesystem::exists(pidFile)) {
      std::ifstream written(pidFile);
      written >> pid;
    }
    return pid != 0 && MainThreadEnded(pid);
  }, 60000);
  return pid != 0 && MainThreadEnded(pid) ? pid : 0;
}

}  // namespace MainThreadEnds
