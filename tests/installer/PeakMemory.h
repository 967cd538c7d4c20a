#pragma once
#include <gtest/gtest.h>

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
  // The growth in kilobytes, a figure to read and no check, kept as a
  // property of the running test (build/test_installer --gtest_output=xml:FILE).
  void Record(const std::string& key) const {
    ::testing::Test::RecordProperty(key, std::to_string(Growth() / 1024));
  }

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
