#include "tests/common/StaleFiles.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <regex>
#include <system_error>

namespace StaleFiles {

void RemoveHome(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void RemoveStaleLocksOf(const std::vector<long>& servers) {
  if (servers.empty()) return;
  const std::regex lockName(R"(\.X([0-9]+)-lock)");
  std::error_code failed;
  for (const auto& entry : std::filesystem::directory_iterator("/tmp", failed)) {
    std::smatch number;
    const std::string name = entry.path().filename().string();
    if (!std::regex_match(name, number, lockName)) continue;
    struct stat file {};
    if (::lstat(entry.path().c_str(), &file) != 0 || !S_ISREG(file.st_mode) || file.st_uid != ::getuid()) continue;
    long server = 0;
    std::ifstream(entry.path()) >> server;
    if (server <= 0 || std::find(servers.begin(), servers.end(), server) == servers.end()) continue;
    // A lock whose server still runs is not stale.
    if (::kill(static_cast<pid_t>(server), 0) == 0 || errno != ESRCH) continue;
    ::unlink(("/tmp/.X11-unix/X" + number[1].str()).c_str());
    ::unlink(entry.path().c_str());
  }
}

}  // namespace StaleFiles
