#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <string>

// One of a node's two attribute arrays (names, values). A node starts with
// three entries held inline, so that reading a document costs no allocation
// for them, and grows once to 26 entries when a fourth attribute comes.
class TXMLAttributeArray {
 public:
  static constexpr std::size_t kInitialSize = 3;
  static constexpr std::size_t kFullSize = 26;

  std::size_t size() const { return fRest ? kFullSize : kInitialSize; }
  void GrowToFull() {
    if (!fRest) fRest = std::make_unique<std::string[]>(kFullSize - kInitialSize);
  }
  std::string& operator[](std::size_t i) { return i < kInitialSize ? fFirst[i] : fRest[i - kInitialSize]; }
  const std::string& operator[](std::size_t i) const {
    return i < kInitialSize ? fFirst[i] : fRest[i - kInitialSize];
  }

 private:
  std::array<std::string, kInitialSize> fFirst;
  std::unique_ptr<std::string[]> fRest;
};
