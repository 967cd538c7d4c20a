#include "tests/common/StaleFiles.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace StaleFiles {

void RemoveHome(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void RemoveStaleDisplay(const std::string& display) {
  const std::size_t colon = display.find(':');
  if (colon == std::string::npos) return;
  char* end = nullptr;
  const long number = std::strtol(display.c_str() + colon + 1, &end, 10);
  if (end == display.c_str() + colon + 1 || number < 0) return;
  const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
  struct stat file {};
  if (::lstat(lock.c_str(), &file) != 0 || !S_ISREG(file.st_mode) || file.st_uid != ::getuid()) return;
  long server = 0;
  std::ifstream(lock) >> server;
  // A lock whose server runs (or that names none it can tell) is not stale.
  if (server <= 0 || ::kill(static_cast<pid_t>(server), 0) == 0 || errno != ESRCH) return;
  ::unlink(("/tmp/.X11-unix/X" + std::to_string(number)).c_str());
  ::unlink(lock.c_str());
}

}  // namespace StaleFiles
