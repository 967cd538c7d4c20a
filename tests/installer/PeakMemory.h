#pragma once
#include <cstdint>
#include <fstream>
#include <string>

// The growth of the process's peak memory (resident bytes) from the moment
// the object is made, which resets the peak to what is resident then.
class PeakMemory {
 public:
  PeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
    fStart = Read("VmRSS:");
  }
  std::int64_t Growth() const { return Read("VmHWM:") - fStart; }

 private:
  static std::int64_t Read(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind(field, 0) == 0) return std::stoll(line.substr(field.size())) * 1024;
    }
    return 0;
  }
  std::int64_t fStart = 0;
};
