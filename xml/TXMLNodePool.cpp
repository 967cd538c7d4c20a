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
  // Nodes made in the block, counted by the making thread alone.
  std::int64_t made = 0;
  // Nodes freed, as a negative count, until the block is full: then the
  // making thread adds what it made, and whoever brings the sum to zero
  // frees the block. So making a node costs no atomic operation.
  std::atomic<std::int64_t> remaining{0};
  std::size_t used = 0;  // bytes from the block's start
};

constexpr std::size_t RoundedUp(std::size_t bytes) { return (bytes + kNodeAlignment - 1) & ~(kNodeAlignment - 1); }

PoolBlock* BlockOf(void* p) {
  return reinterpret_cast<PoolBlock*>(reinterpret_cast<std::uintptr_t>(p) & ~std::uintptr_t{kBlockSize - 1});
}

void Delete(PoolBlock* block) noexcept {
  block->~PoolBlock();
  ::operator delete(block, std::align_val_t{kBlockSize});
}

// The making thread is done with the block.
void Retire(PoolBlock* block) noexcept {
  if (block->remaining.fetch_add(block->made, std::memory_order_acq_rel) + block->made == 0) Delete(block);
}

PoolBlock* NewBlock() {
  void* memory = ::operator new(kBlockSize, std::align_val_t{kBlockSize});
  auto* block = new (memory) PoolBlock;
  block->used = RoundedUp(sizeof(PoolBlock));
  return block;
}

// The block this thread makes nodes in, until it is full or the thread ends.
struct MakingBlock {
  PoolBlock* block = nullptr;
  ~MakingBlock() {
    if (block) Retire(block);
    block = nullptr;  // a node made after this (at exit) takes a block of its own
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
    if (block) Retire(block);
    block = fresh;
  }
  void* p = reinterpret_cast<char*>(block) + block->used;
  block->used += bytes;
  ++block->made;
  return p;
}

void Free(void* p) noexcept {
  if (!p) return;
  PoolBlock* block = BlockOf(p);
  if (block->remaining.fetch_sub(1, std::memory_order_acq_rel) == 1) Delete(block);
}

}  // namespace TXMLNodePool
