#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "xml/TXMLNodePool.h"
#include "xml/TXMLText.h"

// One of a node's two attribute arrays (names, values). The first entry, the
// "Name" attribute that every element has, is held inline, so that most
// nodes of a document cost no allocation for their attributes; room for the
// others is made when they come, two at first (a point, a count), then all,
// in the blocks the nodes come from.
class TXMLAttributeArray {
 public:
  static constexpr std::size_t kFullSize = 26;

  TXMLAttributeArray() = default;
  TXMLAttributeArray(const TXMLAttributeArray&) = delete;
  TXMLAttributeArray& operator=(const TXMLAttributeArray&) = delete;
  ~TXMLAttributeArray() { Release(fRest, fRestSize); }

  // Entries that can be assigned.
  std::size_t size() const { return 1 + fRestSize; }
  // Room for at least one more entry, empty, up to kFullSize.
  void Grow() {
    const std::size_t room = fRestSize == 0 ? 2 : kFullSize - 1;
    if (room <= fRestSize) return;
    auto* grown = static_cast<TXMLText*>(TXMLNodePool::Allocate(room * sizeof(TXMLText)));
    for (std::size_t i = 0; i < room; ++i) new (grown + i) TXMLText(i < fRestSize ? std::move(fRest[i]) : TXMLText());
    Release(fRest, fRestSize);
    fRest = grown;
    fRestSize = static_cast<std::uint8_t>(room);
  }
  TXMLText& operator[](std::size_t i) { return i == 0 ? fFirst : fRest[i - 1]; }
  const TXMLText& operator[](std::size_t i) const { return i == 0 ? fFirst : fRest[i - 1]; }

 private:
  static void Release(TXMLText* entries, std::size_t count) {
    if (!entries) return;
    std::destroy_n(entries, count);
    TXMLNodePool::Free(entries);
  }

  TXMLText fFirst;
  TXMLText* fRest = nullptr;  // fRestSize entries
  std::uint8_t fRestSize = 0;
};
