#include "xml/TXMLNodePool.h"

#include <atomic>
#include <cstdint>
#include <new>

namespace {

// Blocks are aligned to their size, so a node finds its block's header by
// clearing the low bits of its address.
constexpr std::size_t kBlockSize = std::size_t{1} << 18;

struct PoolBlock {
  // Nodes freed, as a negative count, until the making thread moves on to
  // another block: then it adds what it made, and whoever brings the sum to
  // zero frees the block. So making a node costs no atomic operation.
  std::atomic<std::int64_t> remaining{0};
};

constexpr std::size_t RoundedUp(std::size_t bytes) {
  return (bytes + TXMLNodePool::Detail::kAlignment - 1) & ~(TXMLNodePool::Detail::kAlignment - 1);
}

PoolBlock* BlockOf(void* p) {
  return reinterpret_cast<PoolBlock*>(reinterpret_cast<std::uintptr_t>(p) & ~std::uintptr_t{kBlockSize - 1});
}

void Delete(PoolBlock* block) noexcept {
  block->~PoolBlock();
  ::operator delete(block, std::align_val_t{kBlockSize});
}

// The making thread is done with the block it made that many nodes in.
void Retire(PoolBlock* block, std::int64_t made) noexcept {
  if (block->remaining.fetch_add(made, std::memory_order_acq_rel) + made == 0) Delete(block);
}

// Retires the thread's making block when the thread ends.
struct RetireAtThreadEnd {
  bool armed = false;
  ~RetireAtThreadEnd() {
    TXMLNodePool::Detail::Making& making = TXMLNodePool::Detail::tMaking;
    if (making.block) Retire(static_cast<PoolBlock*>(making.block), making.made);
    // A node made after this (at exit) takes a block of its own.
    making = {};
    making.threadEnded = true;
  }
};

thread_local RetireAtThreadEnd tRetireAtThreadEnd;

}  // namespace

namespace TXMLNodePool {
namespace Detail {

constinit thread_local Making tMaking;

void* AllocateInNewBlock(std::size_t bytes) {
  const std::size_t header = RoundedUp(sizeof(PoolBlock));
  if (bytes > kBlockSize - header) throw std::bad_alloc();
  void* memory = ::operator new(kBlockSize, std::align_val_t{kBlockSize});
  auto* block = new (memory) PoolBlock;
  Making& making = tMaking;
  if (making.block) Retire(static_cast<PoolBlock*>(making.block), making.made);
  if (!making.threadEnded) tRetireAtThreadEnd.armed = true;
  making.block = block;
  making.next = static_cast<char*>(memory) + header + bytes;
  making.end = static_cast<char*>(memory) + kBlockSize;
  making.made = 1;
  return static_cast<char*>(memory) + header;
}

}  // namespace Detail

void Free(void* p) noexcept {
  if (!p) return;
  PoolBlock* block = BlockOf(p);
  if (block->remaining.fetch_sub(1, std::memory_order_acq_rel) == 1) Delete(block);
}

void FreeSized(void* p, std::size_t bytes) noexcept {
  if (bytes <= kMaxPooledBytes) {
    Free(p);
  } else {
    ::operator delete(p);
  }
}

}  // namespace TXMLNodePool
