#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Builds one long text from many pieces in a single large block of room that
// is allocated once and grows rarely, so an append never copies the text built
// so far, and the finished text leaves without a copy. Start must come first.
// A failed append sets gReadWriteError.
class TFastReport {
public:
  static constexpr std::int64_t kFirstBlockSize = 20'000'000;
  static constexpr std::int64_t kGrowthRoom = 20'000'001;  // spare room after a growth, plus one

  // The text built so far in room for size bytes (reserved, not filled).
  struct Block {
    std::string text;
    std::int64_t size = 0;
  };

  virtual ~TFastReport() = default;

  // A fresh block of kFirstBlockSize bytes and an empty text.
  virtual void Start();
  // gNewText := the text built so far; the builder stays as it is.
  virtual void Finish();
  // Appends the text's bytes, then one CR when addCR is true. The usual
  // case, a piece and one more byte fitting in the block, is inline and costs
  // one test; the rest is out of the way.
  virtual void AppendString(const std::string& text, bool addCR) {
    if (!fBlock || fBlock->size - fLen <= static_cast<std::int64_t>(text.size()) ||
        fBlock->text.size() != static_cast<std::size_t>(fLen)) {
      return AppendMakingRoom(text, addCR);
    }
    fBlock->text.append(text);
    if (addCR) fBlock->text.push_back('\r');
    fLen = static_cast<std::int64_t>(fBlock->text.size());
  }
  // Hands the text, double quotes made single, to AddComment in pieces of at
  // most 225 characters.
  virtual void WriteStringSTMT(std::int64_t number, const std::string& text);
  virtual void AddComment(std::int64_t number, const std::string& text);
  // The text built so far; the block's memory is released (fLen stays), so
  // Restart or Start must come before the next append.
  virtual std::string FinishAndGetStr();
  // An empty text in the same block.
  virtual void Restart();

  std::optional<Block> fBlock;  // absent until Start
  std::int64_t fLen = 0;        // bytes of text in fBlock

private:
  bool EnsureRoom(std::int64_t pieceLength);
  bool MakeRoom(std::size_t pieceLength);
  void AppendMakingRoom(const std::string& text, bool addCR);
  std::string Text() const;
};
