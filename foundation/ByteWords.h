#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Eight bytes of a text at a time: the word loads and byte tests behind the
// fast scans of the text routines.
namespace ByteWords {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = kOnes * 0x80;

// The 8 bytes from p, the first of them in the lowest byte of the word.
inline std::uint64_t Load(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// The high bit of each byte of word that is zero, and no other bit.
inline std::uint64_t ZeroBytes(std::uint64_t word) {
  constexpr std::uint64_t kLow7 = kOnes * 0x7F;
  return ~(((word & kLow7) + kLow7) | word | kLow7);
}

// Whether some byte of word is zero: fewer steps than ZeroBytes, for a
// first look at a word that most often holds none.
inline bool AnyZeroByte(std::uint64_t word) { return ((word - kOnes) & ~word & kHighBits) != 0; }

// The high bit of each byte b of word with (b | mask) == value.
inline std::uint64_t BytesLike(std::uint64_t word, std::uint8_t mask, std::uint8_t value) {
  return ZeroBytes((word | kOnes * mask) ^ (kOnes * value));
}

// Index of the first byte whose high bit is set in flags (flags != 0).
inline unsigned FirstFlagged(std::uint64_t flags) { return unsigned(std::countr_zero(flags)) / 8; }

// Offset of the first byte equal to byte at or after from; npos when none.
// Inline and a word at a time: cheaper than a memchr call over short tokens.
inline std::size_t FindByte(std::string_view text, std::size_t from, char byte) {
  const char* data = text.data();
  std::size_t pos = from;
#if defined(__SSE2__)
  // Sixteen bytes at a time where the processor has the instructions for it.
  const __m128i wanted = _mm_set1_epi8(byte);
  for (; pos < text.size() && text.size() - pos >= 16; pos += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
    if (const int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, wanted))) {
      return pos + static_cast<unsigned>(std::countr_zero(static_cast<unsigned>(hits)));
    }
  }
#endif
  for (; pos < text.size() && text.size() - pos >= 8; pos += 8) {
    if (const std::uint64_t hits = ZeroBytes(Load(data + pos) ^ (kOnes * static_cast<std::uint8_t>(byte)))) {
      return pos + FirstFlagged(hits);
    }
  }
  for (; pos < text.size(); ++pos) {
    if (data[pos] == byte) return pos;
  }
  return std::string_view::npos;
}

// Whether every byte of the text is ASCII.
inline bool AllAscii(std::string_view text) {
  std::size_t pos = 0;
#if defined(__SSE2__)
  __m128i highs = _mm_setzero_si128();
  for (; text.size() - pos >= 16; pos += 16) {
    highs = _mm_or_si128(highs, _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos)));
  }
  if (_mm_movemask_epi8(highs) != 0) return false;
#endif
  std::uint64_t high = 0;
  for (; text.size() - pos >= 8; pos += 8) high |= Load(text.data() + pos);
  for (; pos < text.size(); ++pos) high |= static_cast<std::uint8_t>(text[pos]);
  return (high & kHighBits) == 0;
}

}  // namespace ByteWords
