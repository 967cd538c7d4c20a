/*
 * Pins the exact output of several reversible text transformations and of the hexadecimal helpers.
 * Encrypt and FastEncrypt shift bytes by position, and the fast form also appends a marker that
 * FastDecrypt demands. EncryptMessage hides the message between random filler in a frame closed by
 * the password, adds a repeating counter and writes hexadecimal pairs in lines of 100 characters.
 * Its filler comes from the global gRandom, so the fixture seeds that generator and the tests
 * rebuild the same frame with one of their own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Scramblers.h"
#include "foundation/ViewConst.h"

using namespace ViewConst;

namespace {

// Since 7 shares no factor with 256, a stretch of 256 offsets holds every byte value once.
std::string AllByteValues(std::size_t length) {
  std::string text(length, '\0');
  for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>(i * 7 + 3);
  return text;
}

// A text that ends in a break yields a final empty piece; TextOfWholeLinesEndsWithALineBreak
// relies on this.
std::vector<std::string> SplitAtCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

// Reads a cipher text back into its frame by hand: pairs of characters worth
// 0-9 for digits and code - 55 otherwise, less the counter 0..L+1.
std::vector<int> FrameOf(std::string cipher, std::size_t passwordLength) {
  // The breaks must go first, because i / 2 below is the frame offset only when the pairs lie back
  // to back.
  std::erase(cipher, '\r');
  std::erase(cipher, '\n');
  const auto worth = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c - 55; };
  std::vector<int> frame;
  for (std::size_t i = 0; i + 1 < cipher.size(); i += 2) {
    const int counter = static_cast<int>((i / 2) % (passwordLength + 2));
    // Adding 256 keeps the remainder from going negative: the pair "00" at counter 5 gives 251.
    // Byte 255 at counter 1 was written as "G0", worth 256, and comes back as 255.
    frame.push_back((16 * worth(cipher[i]) + worth(cipher[i + 1]) - counter + 256) % 256);
  }
  return frame;
}

class MessageCipher : public ::testing::Test {
protected:
  static constexpr std::uint64_t kSeed = 20261214;
  // A fresh generator for each test. ExpectedFrame starts from the same seed, so it matches only
  // the first EncryptMessage call of a test.
  void SetUp() override { gRandom = std::make_unique<TRandom>(kSeed); }

  // The frame that EncryptMessage must build with the seeded generator.
  static std::vector<int> ExpectedFrame(const std::string& message, const std::string& password) {
    TRandom random(kSeed);
    // The draws must follow the order used by EncryptMessage: first the count n, then n filler
    // bytes, then 127 - n more after the message. Together with the count byte that is always 128
    // bytes, whatever n is.
    const int n = static_cast<int>(random.InRange(1, 127));
    std::vector<int> frame{n};
    for (int i = 0; i < n; ++i) frame.push_back(static_cast<int>(random.InRange(1, 127)));
    for (unsigned char byte : message) frame.push_back(byte);
    for (int i = 0; i < 127 - n; ++i) frame.push_back(static_cast<int>(random.InRange(1, 127)));
    for (unsigned char byte : password) frame.push_back(byte);
    return frame;
  }
};

}  // namespace

TEST(FileScrambler, GoldenBytes) {
  // Bytes at odd offsets go up by one, so only "b" changes.
  EXPECT_EQ(Encrypt("abc"), "acc");
  EXPECT_EQ(Encrypt("a"), "a");
  EXPECT_EQ(Encrypt(""), "");
  // The explicit lengths are needed because the middle byte wraps from 0xFF to 0, where a C string
  // would end.
  EXPECT_EQ(Encrypt(std::string("\xFF\xFF\xFF", 3)), std::string("\xFF\x00\xFF", 3));
  std::string text = "acc";
  DecryptStr(text);
  EXPECT_EQ(text, "abc");
}

TEST(FileScrambler, EveryByteValueAtBothParitiesAndEveryTailLength) {
  // The lengths lie on and around multiples of 8, so that a routine working in blocks is also
  // checked on its remainder.
  for (std::size_t length : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 256u, 512u, 515u}) {
    const std::string plain = AllByteValues(length);
    const std::string scrambled = Encrypt(plain);
    ASSERT_EQ(scrambled.size(), length);
    for (std::size_t i = 0; i < length; ++i) {
      // The cast drops the carry, so the expected sum is taken modulo 256.
      const auto expected = static_cast<unsigned char>(plain[i] + (i % 2));
      ASSERT_EQ(static_cast<unsigned char>(scrambled[i]), expected) << "length " << length << " offset " << i;
    }
    std::string back = scrambled;
    DecryptStr(back);
    EXPECT_EQ(back, plain) << "length " << length;
  }
}

TEST(FastScrambler, GoldenBytesAndMarker) {
  std::string text = "abcdefg";
  FastEncrypt(text);
  // Offsets 0, 3 and 6 go up by one: "a", "d" and "g" become "b", "e" and "h". The marker follows
  // unshifted.
  EXPECT_EQ(text, "bbceefhMirelRT");
  EXPECT_TRUE(FastDecrypt(text));
  EXPECT_EQ(text, "abcdefg");

  std::string wraps("\xFF\x01\x02\xFF", 4);
  FastEncrypt(wraps);
  EXPECT_EQ(wraps, std::string("\x00\x01\x02\x00MirelRT", 11));
  EXPECT_TRUE(FastDecrypt(wraps));
  EXPECT_EQ(wraps, std::string("\xFF\x01\x02\xFF", 4));
}

TEST(FastScrambler, MarkerInAnyCaseOnlyAtTheEndAfterAByte) {
  std::string empty;
  FastEncrypt(empty);
  // An empty text becomes the bare marker, which FastDecrypt refuses because no byte stands before
  // it.
  EXPECT_EQ(empty, "MirelRT");
  EXPECT_FALSE(FastDecrypt(empty));
  EXPECT_EQ(empty, "MirelRT");

  std::string anyCase = "bbcmIRELrt";
  EXPECT_TRUE(FastDecrypt(anyCase));
  EXPECT_EQ(anyCase, "abc");

  for (std::string refused : {"MirelRTabc", "abcMirelR", "", "xMirelRTx"}) {
    // A refusal must leave the text untouched, so its earlier state is kept for comparison.
    const std::string before = refused;
    EXPECT_FALSE(FastDecrypt(refused)) << before;
    EXPECT_EQ(refused, before);
  }
}

TEST(MessagePassword, PaddedToTenAndCutToHundredCharacters) {
  // Normalizing an empty password yields the pad itself, so the test need not spell it out. A
  // short password gets the whole pad appended: "abc" grows to 13 characters, not 10.
  const std::string pad = NormalizePassword("");
  EXPECT_EQ(pad.size(), 10u);
  EXPECT_EQ(NormalizePassword("abc"), "abc" + pad);
  EXPECT_EQ(NormalizePassword("0123456789"), "0123456789");
  EXPECT_EQ(NormalizePassword(std::string(100, 'x')), std::string(100, 'x'));
  EXPECT_EQ(NormalizePassword(std::string(150, 'x')), std::string(100, 'x'));
  EXPECT_EQ(NormalizePassword("\u00e9t\u00e9"), "\u00e9t\u00e9" + pad);  // three characters
  std::string wide;
  for (int i = 0; i < 120; ++i) wide += "\u00e9";
  EXPECT_EQ(NormalizePassword(wide), wide.substr(0, 200));  // 100 characters, 200 bytes
}

TEST_F(MessageCipher, EmptyMessageFramingAndLines) {
  std::string text;
  EncryptMessage(text, "Secret1234");
  const auto lines = SplitAtCrLf(text);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 100u);
  EXPECT_EQ(lines[1].size(), 100u);
  // 128 + 0 + 10 frame bytes make 276 characters: two lines of 100 and a rest of 76. The password
  // starts at character 256, which is 56 in this line; "S" is 0x53 and with counter 8 becomes
  // "5B".
  EXPECT_EQ(lines[2].size(), 76u);
  // The password closes the frame at offsets 128 to 137, where the counter
  // (cycle of 12) stands at 8, 9, 10, 11, 0, 1, ...
  EXPECT_EQ(lines[2].substr(56), "5B6E6D7D657533353739");
  EXPECT_EQ(FrameOf(text, 10), ExpectedFrame("", "Secret1234"));

  EXPECT_EQ(text.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n"), std::string::npos);
  DecryptMessage(text, "Secret1234");
  EXPECT_EQ(text, "");
}

TEST_F(MessageCipher, ShortMessageFramingAndLines) {
  std::string text = "Hi";
  const std::string password = NormalizePassword("abc");
  EncryptMessage(text, "abc");
  const auto lines = SplitAtCrLf(text);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 100u);
  EXPECT_EQ(lines[1].size(), 100u);
  // Thirteen is the length of the padded password, which also sets the counter cycle to 15.
  EXPECT_EQ(lines[2].size(), 2u * (128 + 2 + 13) - 200);
  EXPECT_EQ(FrameOf(text, 13), ExpectedFrame("Hi", password));
}

TEST_F(MessageCipher, TextOfWholeLinesEndsWithALineBreak) {
  std::string text(12, 'm');  // 128 + 12 + 10 bytes = 300 characters
  EncryptMessage(text, "0123456789");
  // Three full lines with a two-character break after each, the last included: 300 + 6.
  EXPECT_EQ(text.size(), 306u);
  EXPECT_EQ(text.substr(304), "\r\n");
  EXPECT_EQ(SplitAtCrLf(text).back(), "");
}

TEST_F(MessageCipher, RoundTripsAnyBytesAndLineBreakForms) {
  // The counter runs up to 101 here, so a pair can be worth 255 + 101 = 356, written "M4".
  const std::string password(100, '~');  // counter and bytes reach beyond "F" in the high digit
  std::string message = AllByteValues(256) + "Gr\u00f6\u00dfe \u20ac";
  std::string text = message;
  EncryptMessage(text, password);
  EXPECT_NE(text.find_first_of("GHIJKLMNOPQ"), std::string::npos);

  std::string unixBreaks = text;
  // Removes only the carriage return of each pair and leaves the line feed.
  for (std::size_t at; (at = unixBreaks.find("\r\n")) != std::string::npos;) unixBreaks.erase(at, 1);
  std::string noBreaks = unixBreaks;
  std::erase(noBreaks, '\n');
  for (std::string cipher : {text, unixBreaks, noBreaks}) {
    DecryptMessage(cipher, password);
    EXPECT_EQ(cipher, message);
  }
}

TEST_F(MessageCipher, PasswordIsCheckedIgnoringCase) {
  std::string text = "balance 1,000";
  EncryptMessage(text, "Open Sesame");
  const std::string cipher = text;

  DecryptMessage(text, "oPEN sESAME");
  EXPECT_EQ(text, "balance 1,000");

  for (const char* wrong : {"Open Sesamf", "Open", "", "Open Sesame and more"}) {
    // DecryptMessage overwrites its argument with the refusal text, so each attempt needs the
    // cipher text again.
    text = cipher;
    DecryptMessage(text, wrong);
    EXPECT_EQ(text, "Invalid Password") << wrong;
  }
}

TEST_F(MessageCipher, TextThatIsNoCipherTextGivesInvalidPassword) {
  std::string countTooHigh;  // the right password, but a count byte that points past the frame
  EncryptMessage(countTooHigh, "0123456789");
  // The counter is 0 at the first byte, so "F0" reads as a count of 240, while EncryptMessage
  // draws 1 to 127.
  countTooHigh.replace(0, 2, "F0");
  const std::string tooShort(2 * 137, 'A');  // one frame byte short of 128 + 10
  for (std::string text : {std::string(), std::string("ABC"), tooShort, countTooHigh}) {
    DecryptMessage(text, "0123456789");
    EXPECT_EQ(text, "Invalid Password");
  }
}

TEST(HexHelpers, NibblesBytesAndPairs) {
  EXPECT_EQ(NibbleToChar(0), "0");
  EXPECT_EQ(NibbleToChar(9), "9");
  EXPECT_EQ(NibbleToChar(10), "A");
  EXPECT_EQ(NibbleToChar(16), "G");
  EXPECT_EQ(NibbleToChar(22), "M");
  EXPECT_EQ(ByteToHex(0), "00");
  EXPECT_EQ(ByteToHex(10), "0A");
  EXPECT_EQ(ByteToHex(255), "FF");
  // Digits go on past "F": 300 is 18 * 16 + 12, and 18 is "I". The result of HexToByte can
  // therefore exceed a byte.
  EXPECT_EQ(ByteToHex(300), "IC");
  EXPECT_EQ(HexToByte("FF"), 255);
  EXPECT_EQ(HexToByte("IC"), 300);
  // "f" has code 102, and 102 - 55 is 47.
  EXPECT_EQ(HexToByte("ff"), 16 * 47 + 47);  // small letters are not digits
}

TEST(HexHelpers, MemoryBlocksBothWays) {
  const std::vector<std::uint8_t> bytes{0, 10, 255};
  // The caller supplies the target at full size, two characters for each byte; the "?" would show
  // any place left unwritten.
  std::string hex(6, '?');
  MemoryBlockByteToHex(bytes, hex, bytes.size());
  EXPECT_EQ(hex, "000AFF");

  std::vector<std::uint8_t> back(3, 99);
  MemoryBlockHexToByte(hex, back, back.size());
  EXPECT_EQ(back, bytes);

  const std::string lower = "ff";
  MemoryBlockHexToByte(lower, back, 1);
  // The sum 799 is stored in one byte and keeps 31.
  EXPECT_EQ(back[0], (16 * 47 + 47) % 256);
  const std::string other = std::string("\x01", 1) + "#";  // below "A": its own code
  MemoryBlockHexToByte(other, back, 1);
  EXPECT_EQ(back[0], (16 * 1 + '#') % 256);
}

TEST(HexHelpers, MemoryBlocksStopAtTheShorterBuffer) {
  const std::vector<std::uint8_t> bytes{1, 2, 3};
  std::string hex(4, '.');
  // Three bytes are asked for, but four characters hold only two pairs, so the third byte is left
  // out.
  MemoryBlockByteToHex(bytes, hex, 3);
  EXPECT_EQ(hex, "0102");

  std::vector<std::uint8_t> target(2, 0);
  MemoryBlockHexToByte(std::string("0A0B0C"), target, 3);
  EXPECT_EQ(target, (std::vector<std::uint8_t>{10, 11}));
  // The odd last character makes no pair, so the second byte keeps the 11 from the call before.
  MemoryBlockHexToByte(std::string("0D0"), target, 2);
  EXPECT_EQ(target, (std::vector<std::uint8_t>{13, 11}));
}
