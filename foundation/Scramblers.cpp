/*
 * Scrambles texts in three reversible ways and converts between bytes and hexadecimal text.
 * Encrypt with DecryptStr and FastEncrypt with FastDecrypt shift bytes at fixed offsets, without a
 * password. EncryptMessage surrounds the message with random bytes and the password, shifts each
 * frame byte by a running counter and writes it as two characters; DecryptMessage undoes these
 * steps in reverse and checks the password at the frame's end. Both must normalize the password
 * alike, because its byte length sets the counter's cycle. gRandom must be set before
 * EncryptMessage is called.
 */
#include "foundation/Scramblers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "foundation/Utf8.h"
#include "foundation/ViewConst.h"

namespace ViewConst {

namespace {

constexpr std::string_view kFastMarker = "MirelRT";
// Part of the text format: a different pad would keep messages made with a short password from
// being read back.
constexpr std::string_view kPasswordPad = "-VyCipher-";  // any fixed 10 characters
constexpr std::string_view kInvalidPassword = "Invalid Password";
constexpr std::size_t kMinPasswordLength = 10;
constexpr std::size_t kMaxPasswordLength = 100;
constexpr std::int64_t kFrameRandomBytes = 127;  // the count byte plus these make 128
constexpr std::size_t kCipherLineLength = 100;

// Copies n bytes from source to target (which may be the same buffer), adding
// delta modulo 256 to the bytes at odd offsets. Eight bytes are handled at a
// time: the odd bytes are masked out and shifted together, and the carry out
// of each lands in a masked even byte, so no byte disturbs its neighbour.
void AddToOddBytes(const unsigned char* source, unsigned char* target, std::size_t n,
                   unsigned char delta) {
  constexpr bool little = std::endian::native == std::endian::little;
  // The byte at offset 1 is bits 8 to 15 of a little-endian word but bits 48 to 55 of a big-endian
  // one, hence two masks.
  constexpr std::uint64_t oddMask = little ? 0xFF00FF00FF00FF00ull : 0x00FF00FF00FF00FFull;
  constexpr std::uint64_t oddOnes = little ? 0x0100010001000100ull : 0x0001000100010001ull;
  const std::uint64_t add = oddOnes * delta;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    // memcpy lets source and target start at any address, aligned or not.
    std::memcpy(&word, source + i, 8);
    word = (word & ~oddMask) | (((word & oddMask) + add) & oddMask);
    std::memcpy(target + i, &word, 8);
  }
  // i is a multiple of 8 here, so its parity still matches the offset in the text.
  for (; i < n; ++i) target[i] = static_cast<unsigned char>(source[i] + ((i & 1) ? delta : 0));
}

// Shifts offsets 0, 3, 6 and so on, wrapping modulo 256; end must not exceed the text's size.
void AddToEveryThirdByte(std::string& text, std::size_t end, unsigned char delta) {
  for (std::size_t i = 0; i < end; i += 3) text[i] = static_cast<char>(text[i] + delta);
}

unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

// The counter that shifts the frame bytes: 0, 1, ..., length + 1, and again.
class CipherCounter {
public:
  explicit CipherCounter(std::size_t passwordLength) : fTop(passwordLength) {}
  std::int64_t Value() const { return fValue; }
  // For a password of 10 bytes the values run from 0 to 11, a cycle of 12. Writer and reader must
  // each advance once per frame byte to stay in step.
  void Advance() { fValue = fValue > static_cast<std::int64_t>(fTop) ? 0 : fValue + 1; }

private:
  std::size_t fTop;
  std::int64_t fValue = 0;
};

// The character code that NibbleToChar stands for.
char32_t NibbleCode(std::int64_t n) {
  // Values above 15 carry on through the alphabet, 16 being "G", which the message cipher needs
  // for sums above 255.
  const std::int64_t code = n < 10 ? 48 + n : 55 + n;
  return code >= 0 && code <= 0x10FFFF ? static_cast<char32_t>(code) : U'\uFFFD';
}

// The worth of one character in the hexadecimal readers of the message cipher.
std::int64_t CharacterValue(char32_t c) {
  // Undoes NibbleCode for the values the cipher writes. Only capitals have their hexadecimal
  // worth: "A" is 10, but "a" is 42.
  return c >= U'0' && c <= U'9' ? c - U'0' : static_cast<std::int64_t>(c) - 55;
}

// The worth of one byte in the memory-block reader.
constexpr std::array<std::uint8_t, 256> kHexDigitValue = [] {
  std::array<std::uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c)
    table[c] = static_cast<std::uint8_t>(c >= '0' && c <= '9' ? c - '0' : c >= 65 ? c - 55 : c);
  return table;
}();

constexpr std::string_view kUpperHexDigits = "0123456789ABCDEF";

// Lays out the count n, n random bytes, the message, 127 - n more random bytes and the password.
// The total is thus 128 plus both lengths whatever n is, which lets the reader work out the
// message length from the frame size.
std::vector<std::uint8_t> BuildMessageFrame(std::string_view message, std::string_view password) {
  std::vector<std::uint8_t> frame;
  frame.reserve(1 + kFrameRandomBytes + message.size() + password.size());
  const std::int64_t n = gRandom->InRange(1, kFrameRandomBytes);
  frame.push_back(static_cast<std::uint8_t>(n));
  const auto addRandomBytes = [&frame](std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i)
      frame.push_back(static_cast<std::uint8_t>(gRandom->InRange(1, 127)));
  };
  addRandomBytes(n);
  frame.insert(frame.end(), message.begin(), message.end());
  addRandomBytes(kFrameRandomBytes - n);
  frame.insert(frame.end(), password.begin(), password.end());
  return frame;
}

std::string BreakIntoCipherLines(const std::string& hex) {
  std::string lines;
  lines.reserve(hex.size() + 2 * (hex.size() / kCipherLineLength));
  for (std::size_t start = 0; start < hex.size(); start += kCipherLineLength) {
    lines.append(hex, start, kCipherLineLength);
    // Only full lines get a break: 250 characters give two breaks, and 200 also give two, the
    // second at the very end.
    if (start + kCipherLineLength <= hex.size()) lines.append("\r\n");
  }
  return lines;
}

// The frame bytes of a cipher text without line breaks, or false when it is
// not a whole number of character pairs.
bool DecodeFrame(std::string_view hex, std::size_t passwordLength, std::vector<std::uint8_t>& frame) {
  std::vector<char32_t> characters;
  characters.reserve(hex.size());
  for (std::size_t pos = 0; pos < hex.size();) characters.push_back(Utf8::Next(hex, pos));
  if (characters.size() % 2 != 0) return false;
  CipherCounter counter(passwordLength);
  frame.reserve(characters.size() / 2);
  for (std::size_t i = 0; i < characters.size(); i += 2) {
    const std::int64_t value = 16 * CharacterValue(characters[i]) + CharacterValue(characters[i + 1]);
    // The cast wraps modulo 256, so a wrong counter gives other bytes, not an error; the caller's
    // password comparison has to notice.
    frame.push_back(static_cast<std::uint8_t>(value - counter.Value()));
    counter.Advance();
  }
  return true;
}

}  // namespace

std::string Encrypt(std::string_view text) {
  std::string scrambled(text.size(), '\0');
  // Offsets count from 0, so "abcd" becomes "acce".
  AddToOddBytes(reinterpret_cast<const unsigned char*>(text.data()), Bytes(scrambled), text.size(), 1);
  return scrambled;
}

void DecryptStr(std::string& text) {
  AddToOddBytes(Bytes(text), Bytes(text), text.size(), 0xFF);  // 0xFF is -1 modulo 256
}

void FastEncrypt(std::string& text) {
  // The marker is appended after the shift and so stays readable for FastDecrypt; "abcd" becomes
  // "bbce" plus the marker.
  AddToEveryThirdByte(text, text.size(), 1);
  text.append(kFastMarker);
}

bool FastDecrypt(std::string& text) {
  // A text no longer than the marker is refused. Whenever the result is false, the text is left
  // unchanged.
  if (text.size() <= kFastMarker.size()) return false;
  const std::size_t bodyLength = text.size() - kFastMarker.size();
  if (!Utf8::EqualsIgnoreCase(std::string_view(text).substr(bodyLength), kFastMarker)) return false;
  text.resize(bodyLength);
  AddToEveryThirdByte(text, bodyLength, 0xFF);
  return true;
}

std::string NormalizePassword(std::string_view password) {
  std::string normalized(password);
  // Lengths are counted in characters. "abc" grows to 13, and an empty password becomes the pad
  // itself.
  if (Utf8::Length(normalized) < kMinPasswordLength) normalized.append(kPasswordPad);
  if (Utf8::Length(normalized) > kMaxPasswordLength) normalized = Utf8::Mid(normalized, 0, kMaxPasswordLength);
  return normalized;
}

// The message and the password go into the frame as their UTF-8 bytes, so the
// counter cycle follows the password's length in bytes.
void EncryptMessage(std::string& text, std::string_view password) {
  const std::string normalized = NormalizePassword(password);
  const std::vector<std::uint8_t> frame = BuildMessageFrame(text, normalized);
  std::string hex;
  hex.reserve(2 * frame.size());
  CipherCounter counter(normalized.size());
  for (std::uint8_t byte : frame) {
    // May exceed 255: byte 255 with counter 11 gives 266, written as "GA" (16 and 10). DecodeFrame
    // reads 16 * 16 + 10 = 266 and subtracts 11 again.
    const std::int64_t shifted = byte + counter.Value();
    Utf8::Append(hex, NibbleCode(shifted / 16));
    Utf8::Append(hex, NibbleCode(shifted % 16));
    counter.Advance();
  }
  text = BreakIntoCipherLines(hex);
}

void DecryptMessage(std::string& text, std::string_view password) {
  std::string hex = text;
  // Line breaks must go first, or they would be paired up as digits.
  std::erase(hex, '\r');
  std::erase(hex, '\n');
  const std::string normalized = NormalizePassword(password);
  const std::size_t length = normalized.size();
  std::vector<std::uint8_t> frame;
  const std::size_t frameBytesAroundMessage = 1 + kFrameRandomBytes + length;
  // The size test must precede the lines below, which read frame[0] and subtract from the frame
  // size. Failure shows only in text, as there is no return value.
  if (!DecodeFrame(hex, length, frame) || frame.size() < frameBytesAroundMessage) {
    text = kInvalidPassword;
    return;
  }
  // With a 10-byte password a frame of 141 bytes holds a message of 141 - 138 = 3 bytes.
  const std::size_t messageLength = frame.size() - frameBytesAroundMessage;
  const std::size_t messageStart = std::size_t{frame[0]} + 1;
  const std::string_view stored(reinterpret_cast<const char*>(frame.data()) + frame.size() - length, length);
  // The first test holds the count byte to 127 at most, so that the message cannot run into the
  // password. The password is compared without regard to case.
  if (messageStart + messageLength > frame.size() - length || !Utf8::EqualsIgnoreCase(stored, normalized)) {
    text = kInvalidPassword;
    return;
  }
  text.assign(reinterpret_cast<const char*>(frame.data()) + messageStart, messageLength);
}

std::string NibbleToChar(std::int64_t n) {
  std::string character;
  Utf8::Append(character, NibbleCode(n));
  return character;
}

std::string ByteToHex(std::int64_t v) {
  return NibbleToChar(v / 16) + NibbleToChar(v % 16);
}

std::int64_t HexToByte(std::string_view pair) {
  std::size_t pos = 0;
  // A missing character counts as "0", so "A" gives 160 and an empty text 0. The result is not cut
  // to a byte: "GA" gives 266.
  const char32_t first = pos < pair.size() ? Utf8::Next(pair, pos) : U'0';
  const char32_t second = pos < pair.size() ? Utf8::Next(pair, pos) : U'0';
  return 16 * CharacterValue(first) + CharacterValue(second);
}

void MemoryBlockByteToHex(std::span<const std::uint8_t> source, std::span<char> target,
                          std::size_t count) {
  // count is in bytes, two characters each, and is lowered to what both blocks hold; the rest of
  // target is left untouched.
  count = std::min({count, source.size(), target.size() / 2});
  for (std::size_t i = 0; i < count; ++i) {
    target[2 * i] = kUpperHexDigits[source[i] >> 4];
    target[2 * i + 1] = kUpperHexDigits[source[i] & 0x0F];
  }
}

void MemoryBlockHexToByte(std::span<const char> source, std::span<std::uint8_t> target,
                          std::size_t count) {
  count = std::min({count, source.size() / 2, target.size()});
  for (std::size_t i = 0; i < count; ++i) {
    const auto high = kHexDigitValue[static_cast<unsigned char>(source[2 * i])];
    const auto low = kHexDigitValue[static_cast<unsigned char>(source[2 * i + 1])];
    target[i] = static_cast<std::uint8_t>(16 * high + low);
  }
}

}  // namespace ViewConst
