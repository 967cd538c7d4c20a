#include "foundation/TFastReport.h"

#include <algorithm>
#include <limits>
#include <new>

#include "foundation/Utf8.h"
#include "foundation/ViewConst.h"

namespace {

constexpr std::size_t kCommentPieceLength = 225;  // characters

// An empty block with room for size bytes (the pages of a large block are
// only touched as text is written into them); none when the memory cannot be had.
std::optional<TFastReport::Block> NewBlock(std::int64_t size) {
  try {
    TFastReport::Block block{{}, size};
    block.text.reserve(static_cast<std::size_t>(size));
    return block;
  } catch (const std::exception&) {  // bad_alloc, or length_error beyond any string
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
  // After FinishAndGetStr the old text is gone while fLen stays: what is
  // missing comes back as zero bytes, never as uninitialised memory.
  grown->text.assign(fBlock->text, 0, static_cast<std::size_t>(fLen));
  grown->text.resize(static_cast<std::size_t>(fLen), '\0');
  fBlock = std::move(grown);
  return true;
}

void TFastReport::AppendMakingRoom(const std::string& text, bool addCR) {
  if (!MakeRoom(text.size())) {
    ViewConst::gReadWriteError = true;
    return;
  }
  fBlock->text.append(text);
  if (addCR) fBlock->text.push_back('\r');
  fLen = static_cast<std::int64_t>(fBlock->text.size());
}

// Room for a piece of that length and one more byte after the first fLen
// bytes of text, also when a caller has set fLen; false when there is none.
bool TFastReport::MakeRoom(std::size_t pieceLength) {
  if (pieceLength > static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max() / 2) ||
      !EnsureRoom(static_cast<std::int64_t>(pieceLength))) {
    return false;
  }
  fBlock->text.resize(static_cast<std::size_t>(fLen), '\0');
  return true;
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
  if (fLen <= 0 || !fBlock) return {};
  std::string text = std::move(fBlock->text);
  *fBlock = Block{};
  text.resize(std::min(text.size(), static_cast<std::size_t>(fLen)));
  return text;
}

void TFastReport::Restart() {
  fLen = 0;
  if (fBlock) fBlock->text.clear();
}

// The first fLen bytes of the text, as far as the block holds them.
std::string TFastReport::Text() const {
  if (!fBlock || fLen <= 0) return {};
  return fBlock->text.substr(0, static_cast<std::size_t>(fLen));
}
