#pragma once
#include <cstddef>

// Memory for the nodes of XML trees, taken from large blocks rather than one
// heap allocation per node: reading a document makes hundreds of thousands of
// them. A block counts the nodes it holds and goes back to the heap when the
// last of them is freed and no more are being made in it, so a node keeps its
// shared ownership and may outlive the rest of its tree.
namespace TXMLNodePool {

// Room for one node, or a node's attribute list, of that many bytes (at
// most a few kilobytes).
void* Allocate(std::size_t bytes);
void Free(void* p) noexcept;

}  // namespace TXMLNodePool

// A standard allocator over the pool, for std::allocate_shared.
template <typename T>
struct TXMLNodeAllocator {
  using value_type = T;

  TXMLNodeAllocator() = default;
  template <typename U>
  TXMLNodeAllocator(const TXMLNodeAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) { return static_cast<T*>(TXMLNodePool::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t) noexcept { TXMLNodePool::Free(p); }
};

template <typename T, typename U>
bool operator==(const TXMLNodeAllocator<T>&, const TXMLNodeAllocator<U>&) {
  return true;
}
