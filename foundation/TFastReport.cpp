#include "foundation/TFastReport.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "foundation/Utf8.h"
#include "foundation/ViewConst.h"

namespace {

constexpr std::size_t kCommentPieceLength = 225;  // characters

// A block of the given size whose bytes are not initialised (the pages of a
// large block are only touched as text is written into them); none when the
// memory cannot be had.
std::optional<TFastReport::Block> NewBlock(std::int64_t size) {
  try {
    return TFastReport::Block{std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size)), size};
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace

void TFastReport::Start() {
  fBlock.reset();
  fBlock = NewBlock(kFirstBlockSize);
  fLen = 0;
}

void TFastReport::Finish() {
  ViewConst::gNewText = Text();
}

// Grows the block, when the piece and one more byte do not fit, to the text
// plus the piece plus kGrowthRoom. False when there is no block or it cannot
// grow; the block is then left as it was.
bool TFastReport::EnsureRoom(std::int64_t pieceLength) {
  if (!fBlock) return false;
  if (fBlock->size >= fLen + pieceLength + 1) return true;
  if (pieceLength > std::numeric_limits<std::int64_t>::max() - kGrowthRoom - fLen) return false;
  std::optional<Block> grown = NewBlock(fLen + pieceLength + kGrowthRoom);
  if (!grown) return false;
  // After FinishAndGetStr the old bytes are gone while fLen stays: what is
  // missing comes back as zero bytes, never as uninitialised memory.
  const std::int64_t kept = std::min(fLen, fBlock->size);
  if (kept > 0) std::memcpy(grown->bytes.get(), fBlock->bytes.get(), static_cast<std::size_t>(kept));
  std::memset(grown->bytes.get() + kept, 0, static_cast<std::size_t>(fLen - kept));
  fBlock = std::move(grown);
  return true;
}

void TFastReport::AppendString(const std::string& text, bool addCR) {
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max() / 2) ||
      !EnsureRoom(static_cast<std::int64_t>(text.size()))) {
    ViewConst::gReadWriteError = true;
    return;
  }
  std::memcpy(fBlock->bytes.get() + fLen, text.data(), text.size());
  fLen += static_cast<std::int64_t>(text.size());
  if (addCR) fBlock->bytes[fLen++] = '\r';
}

void TFastReport::WriteStringSTMT(std::int64_t number, const std::string& text) {
  std::string rest = text;
  std::replace(rest.begin(), rest.end(), '"', '\'');
  while (!rest.empty()) {
    const std::size_t cut = Utf8::ByteOffset(rest, kCommentPieceLength);
    AddComment(number, rest.substr(0, cut));
    rest.erase(0, cut);
  }
}

void TFastReport::AddComment(std::int64_t, const std::string&) {}

std::string TFastReport::FinishAndGetStr() {
  if (fLen <= 0) return {};
  std::string text = Text();
  if (fBlock) *fBlock = Block{};
  return text;
}

void TFastReport::Restart() {
  fLen = 0;
}

// The first fLen bytes of the block, as far as the block holds them.
std::string TFastReport::Text() const {
  if (!fBlock || fLen <= 0) return {};
  return std::string(fBlock->bytes.get(), static_cast<std::size_t>(std::min(fLen, fBlock->size)));
}
