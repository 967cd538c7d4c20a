#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

// One of a node's two attribute arrays (names, values). The first entry, the
// "Name" attribute that every element has, is held inline, so that most
// nodes of a document cost no allocation for their attributes; room for the
// others is made when they come: two at first (a point, a count), then all.
class TXMLAttributeArray {
 public:
  static constexpr std::size_t kFullSize = 26;

  // Entries that can be assigned.
  std::size_t size() const { return 1 + fRestSize; }
  // Room for at least one more entry, empty, up to kFullSize.
  void Grow() {
    const std::size_t room = fRestSize == 0 ? 2 : kFullSize - 1;
    if (room <= fRestSize) return;
    auto grown = std::make_unique<std::string[]>(room);
    for (std::size_t i = 0; i < fRestSize; ++i) grown[i] = std::move(fRest[i]);
    fRest = std::move(grown);
    fRestSize = static_cast<std::uint8_t>(room);
  }
  std::string& operator[](std::size_t i) { return i == 0 ? fFirst : fRest[i - 1]; }
  const std::string& operator[](std::size_t i) const { return i == 0 ? fFirst : fRest[i - 1]; }

 private:
  std::string fFirst;
  std::unique_ptr<std::string[]> fRest;
  std::uint8_t fRestSize = 0;
};
