#pragma once
#include <cstddef>
#include <new>
#include <utility>

// Storage of the tree's nodes. A document of a few megabytes holds hundreds of
// thousands of nodes of one size; keeping freed node blocks on a free list of
// the thread reuses them at once, where the general heap spends most of a
// read sorting freed blocks. Sanitizer builds use the heap directly, so that
// every node's life stays visible to them.
namespace TXMLNodeStorage {

#if defined(__SANITIZE_ADDRESS__)
template <std::size_t Size>
void* Take() { return ::operator new(Size); }
template <std::size_t Size>
void Give(void* block) { ::operator delete(block); }
#else
struct FreeBlock {
  FreeBlock* next;
};

// Trivially destructible, so it can be read after the thread's other storage is gone.
inline thread_local bool tPoolsClosed = false;

template <std::size_t Size>
struct Pool {
  FreeBlock* head = nullptr;
  ~Pool() {
    tPoolsClosed = true;
    while (head) ::operator delete(std::exchange(head, head->next));
  }
};

template <std::size_t Size>
inline thread_local Pool<Size> tPool;

template <std::size_t Size>
void* Take() {
  static_assert(Size >= sizeof(FreeBlock));
  Pool<Size>& pool = tPool<Size>;
  if (!pool.head) return ::operator new(Size);
  return std::exchange(pool.head, pool.head->next);
}

template <std::size_t Size>
void Give(void* block) {
  if (tPoolsClosed) return ::operator delete(block);
  Pool<Size>& pool = tPool<Size>;
  pool.head = ::new (block) FreeBlock{pool.head};
}
#endif

}  // namespace TXMLNodeStorage

// The allocator with which the tree makes its nodes (std::allocate_shared).
template <class T>
struct TXMLNodeAllocator {
  using value_type = T;
  TXMLNodeAllocator() = default;
  template <class U>
  TXMLNodeAllocator(const TXMLNodeAllocator<U>&) {}

  T* allocate(std::size_t n) {
    if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T)));
    return static_cast<T*>(TXMLNodeStorage::Take<sizeof(T)>());
  }
  void deallocate(T* block, std::size_t n) {
    if (n != 1) return ::operator delete(block);
    TXMLNodeStorage::Give<sizeof(T)>(block);
  }
  friend bool operator==(const TXMLNodeAllocator&, const TXMLNodeAllocator&) { return true; }
};
