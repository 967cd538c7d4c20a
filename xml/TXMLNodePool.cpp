#include "xml/TXMLNodePool.h"

#include <atomic>
#include <cstdint>
#include <new>

namespace {

// Blocks are aligned to their size, so a node finds its block's header by
// clearing the low bits of its address.
constexpr std::size_t kBlockSize = std::size_t{1} << 18;
constexpr std::size_t kNodeAlignment = alignof(std::max_align_t);

struct PoolBlock {
  // One for each node in the block, and one while nodes are still made in it.
  std::atomic<std::int64_t> references{1};
  std::size_t used = 0;  // bytes from the block's start; only the making thread changes it
};

constexpr std::size_t RoundedUp(std::size_t bytes) { return (bytes + kNodeAlignment - 1) & ~(kNodeAlignment - 1); }

PoolBlock* BlockOf(void* p) {
  return reinterpret_cast<PoolBlock*>(reinterpret_cast<std::uintptr_t>(p) & ~std::uintptr_t{kBlockSize - 1});
}

void Release(PoolBlock* block) noexcept {
  if (block->references.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  block->~PoolBlock();
  ::operator delete(block, std::align_val_t{kBlockSize});
}

PoolBlock* NewBlock() {
  void* memory = ::operator new(kBlockSize, std::align_val_t{kBlockSize});
  auto* block = new (memory) PoolBlock;
  block->used = RoundedUp(sizeof(PoolBlock));
  return block;
}

// The block this thread makes nodes in; its own reference goes when it is
// full or the thread ends.
struct MakingBlock {
  PoolBlock* block = nullptr;
  ~MakingBlock() {
    if (block) Release(block);
  }
};

thread_local MakingBlock tMaking;

}  // namespace

namespace TXMLNodePool {

void* Allocate(std::size_t bytes) {
  bytes = RoundedUp(bytes);
  if (bytes > kBlockSize - RoundedUp(sizeof(PoolBlock))) throw std::bad_alloc();
  PoolBlock*& block = tMaking.block;
  if (!block || kBlockSize - block->used < bytes) {
    PoolBlock* fresh = NewBlock();
    if (block) Release(block);
    block = fresh;
  }
  void* p = reinterpret_cast<char*>(block) + block->used;
  block->used += bytes;
  block->references.fetch_add(1, std::memory_order_relaxed);
  return p;
}

void Free(void* p) noexcept {
  if (p) Release(BlockOf(p));
}

}  // namespace TXMLNodePool
