#include "xml/TXMLText.h"

#include <limits>
#include <new>

#include "xml/TXMLNodePool.h"

TXMLText& TXMLText::AssignElsewhere(std::string_view text) {
  if (text.size() > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
  // The new text is in place before the old one is let go: it may be a part of it.
  char fresh[kInlineSize + 1];
  if (text.size() <= kInlineSize) {
    std::memcpy(fresh, text.data(), text.size());
    fresh[kInlineSize] = static_cast<char>(kInlineSize - text.size());
  } else {
    auto* p = static_cast<char*>(TXMLNodePool::AllocateSized(text.size()));
    std::memcpy(p, text.data(), text.size());
    const auto size = static_cast<std::uint32_t>(text.size());
    std::memcpy(fresh, &p, sizeof p);
    std::memcpy(fresh + sizeof p, &size, sizeof size);
    fresh[kInlineSize] = static_cast<char>(kOutOfLine);
  }
  Release();
  std::memcpy(fBytes, fresh, sizeof fBytes);
  return *this;
}

void TXMLText::FreeElsewhere() {
  TXMLNodePool::FreeSized(const_cast<char*>(OutOfLineData()), OutOfLineSize());
  SetInlineSize(0);
}
