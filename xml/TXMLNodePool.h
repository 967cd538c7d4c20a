#pragma once
#include <cstddef>
#include <cstdint>
#include <new>

// Memory for the nodes of XML trees, their longer texts and their child
// lists, taken from large blocks rather than one heap allocation each:
// reading a document makes hundreds of thousands of them, one after the
// other, so a document's nodes and texts lie together. A block counts what
// it holds and goes back to the heap when the last of it is freed and no
// more is being made in it, so a node keeps its shared ownership and may
// outlive the rest of its tree.
namespace TXMLNodePool {

namespace Detail {

inline constexpr std::size_t kAlignment = alignof(std::max_align_t);

// The free room of the block this thread makes nodes in, and how many it
// has made there (the block learns the count when the thread moves on).
struct Making {
  char* next = nullptr;
  char* end = nullptr;
  std::int64_t made = 0;
  void* block = nullptr;
  bool threadEnded = false;
};
extern constinit thread_local Making tMaking;

void* AllocateInNewBlock(std::size_t bytes);

}  // namespace Detail

// Room for one node, or a node's attribute list, of that many bytes (at
// most kMaxPooledBytes). Inline: reading a document makes a million of them.
inline void* Allocate(std::size_t bytes) {
  // At least one unit, so that no room starts where its block ends.
  bytes = bytes == 0 ? Detail::kAlignment : (bytes + Detail::kAlignment - 1) & ~(Detail::kAlignment - 1);
  Detail::Making& making = Detail::tMaking;
  if (static_cast<std::size_t>(making.end - making.next) < bytes) return Detail::AllocateInNewBlock(bytes);
  char* p = making.next;
  making.next += bytes;
  ++making.made;
  return p;
}
void Free(void* p) noexcept;

// Room of any size (a text, a child list): up to kMaxPooledBytes from the
// blocks, more from the heap. It is freed with the size it was made with.
inline constexpr std::size_t kMaxPooledBytes = 8192;
inline void* AllocateSized(std::size_t bytes) {
  return bytes <= kMaxPooledBytes ? Allocate(bytes) : ::operator new(bytes);
}
void FreeSized(void* p, std::size_t bytes) noexcept;

}  // namespace TXMLNodePool

// A standard allocator over the pool, for std::allocate_shared and the child lists.
template <typename T>
struct TXMLNodeAllocator {
  using value_type = T;

  TXMLNodeAllocator() = default;
  template <typename U>
  TXMLNodeAllocator(const TXMLNodeAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) { return static_cast<T*>(TXMLNodePool::AllocateSized(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { TXMLNodePool::FreeSized(p, n * sizeof(T)); }
};

template <typename T, typename U>
bool operator==(const TXMLNodeAllocator<T>&, const TXMLNodeAllocator<U>&) {
  return true;
}
