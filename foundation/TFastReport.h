#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Builds one long text from many pieces in a single large byte block that is
// allocated once and grows rarely, so an append never copies the text built
// so far. Start must come first. A failed append sets gReadWriteError.
class TFastReport {
public:
  static constexpr std::int64_t kFirstBlockSize = 20'000'000;
  static constexpr std::int64_t kGrowthRoom = 20'000'001;  // spare room after a growth, plus one

  // A resizable block of bytes; only the first fLen carry text.
  struct Block {
    std::unique_ptr<char[]> bytes;
    std::int64_t size = 0;
  };

  virtual ~TFastReport() = default;

  // A fresh block of kFirstBlockSize bytes and an empty text.
  virtual void Start();
  // gNewText := the text built so far; the builder stays as it is.
  virtual void Finish();
  // Appends the text's bytes, then one CR when addCR is true.
  virtual void AppendString(const std::string& text, bool addCR);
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
  std::string Text() const;
};
