/*
 * Checks the text form of pictures: six hexadecimal digits for each pixel, row after row without
 * separators, with a run of ten or more equal characters shortened to the character and its count
 * in brackets. PictureToPixelString writes this form and PixelStringToPicture reads it, while
 * PixelStringCompress and PixelStringExpand handle the runs alone. Refused input sets
 * gConflictType to 39, so the tests put it back to 0 before they look at it. FillString is tested
 * separately at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/GlobalsVy.h"
#include "foundation/PixelStrings.h"

using namespace ViewConst;

namespace {

class PixelStrings : public ::testing::Test {
protected:
  // Cleared before and after each test, because the global outlives the fixture and a leftover 39
  // would reach later tests.
  void SetUp() override { GlobalsVy::gConflictType = 0; }
  void TearDown() override { GlobalsVy::gConflictType = 0; }

  static PicturePtr Filled(int width, int height, QRgb colour) {
    PicturePtr picture = Picture::Make(width, height);
    picture->Image().fill(colour);
    return picture;
  }
};

}  // namespace

TEST_F(PixelStrings, OnePixelPictures) {
  EXPECT_EQ(PictureToPixelString(Filled(1, 1, qRgb(255, 128, 0))), "FF8000");
  EXPECT_EQ(PictureToPixelString(Filled(1, 1, qRgb(0, 0, 0))), "000000");
  EXPECT_EQ(PictureToPixelString(Filled(1, 1, qRgba(255, 0, 0, 128))), "FF0000");  // alpha is lost

  const PicturePtr pixel = PixelStringToPicture(1, 1, "FF8000");
  ASSERT_TRUE(pixel);
  EXPECT_EQ(pixel->Pixel(0, 0), qRgb(255, 128, 0));
  EXPECT_EQ(GlobalsVy::gConflictType, 0);
}

TEST_F(PixelStrings, RunsCrossPixelBorders) {
  // Counts are in characters, not pixels: two white pixels are twelve times "F".
  EXPECT_EQ(PictureToPixelString(Filled(2, 1, qRgb(255, 255, 255))), "F[12]");
  EXPECT_EQ(PictureToPixelString(Filled(2, 1, qRgb(0, 0, 0))), "0[12]");
  EXPECT_EQ(PictureToPixelString(Filled(4, 1, qRgb(0x12, 0x34, 0x56))), "123456123456123456123456");

  PicturePtr rows = Filled(3, 2, qRgb(0, 0, 0));
  rows->SetPixel(2, 0, qRgb(0xAB, 0, 0));  // the last pixel of the top row ends the first run
  // The first two pixels give 12 zeros. After "AB" come the 4 zeros left in that pixel and 18 from
  // the second row, hence 22: a run passes over the end of a row.
  EXPECT_EQ(PictureToPixelString(rows), "0[12]AB0[22]");

  const PicturePtr white = PixelStringToPicture(2, 1, "F[12]");
  ASSERT_TRUE(white);
  EXPECT_EQ(white->Pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(white->Pixel(1, 0), qRgb(255, 255, 255));

  const PicturePtr back = PixelStringToPicture(3, 2, "0[12]AB0[22]");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Pixel(2, 0), qRgb(0xAB, 0, 0));
  EXPECT_EQ(back->Pixel(0, 1), qRgb(0, 0, 0));
  EXPECT_EQ(back->Pixel(2, 1), qRgb(0, 0, 0));
}

// A text whose length does not match the picture is no error: missing pixels stay black, surplus
// characters are ignored, and gConflictType remains 0.
TEST_F(PixelStrings, ShortTextLeavesBlackAndLongTextIsCut) {
  const PicturePtr redThenBlack = PixelStringToPicture(2, 1, "FF0000");
  ASSERT_TRUE(redThenBlack);
  EXPECT_EQ(redThenBlack->Pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(redThenBlack->Pixel(1, 0), qRgb(0, 0, 0));

  const PicturePtr halfPair = PixelStringToPicture(1, 1, "FF00F");  // the missing digit reads as 0
  ASSERT_TRUE(halfPair);
  EXPECT_EQ(halfPair->Pixel(0, 0), qRgb(255, 0, 0xF0));

  const PicturePtr large = PixelStringToPicture(2000, 1500, "F[12]");
  ASSERT_TRUE(large);
  EXPECT_EQ(large->Pixel(1, 0), qRgb(255, 255, 255));
  EXPECT_EQ(large->Pixel(2, 0), qRgb(0, 0, 0));
  EXPECT_EQ(large->Pixel(1999, 1499), qRgb(0, 0, 0));

  // Expands to 36 characters, of which a single pixel uses the first six.
  const PicturePtr cut = PixelStringToPicture(1, 1, "00FF00F[30]");
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->Pixel(0, 0), qRgb(0, 255, 0));
  EXPECT_EQ(GlobalsVy::gConflictType, 0);
}

TEST_F(PixelStrings, PictureRoundTrip) {
  // Unequal sides reveal swapped axes. The largest red is 36 * 7 = 252 and the largest green 22 *
  // 11 = 242, so neither wraps.
  PicturePtr picture = Picture::Make(37, 23);
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x) picture->SetPixel(x, y, qRgb(x * 7, y * 11, (x * y) % 256));
  const PicturePtr back = PixelStringToPicture(37, 23, PictureToPixelString(picture));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Image(), picture->Image());
}

// An empty text or a null picture means "no picture" and is kept apart from a malformed text,
// which reports 39.
TEST_F(PixelStrings, NothingGivesNothingWithoutAMessage) {
  EXPECT_EQ(PixelStringToPicture(2, 2, ""), nullptr);
  EXPECT_EQ(PictureToPixelString(nullptr), "");
  EXPECT_EQ(GlobalsVy::gConflictType, 0);
}

TEST_F(PixelStrings, CompressAndExpandRuns) {
  const struct {
    std::string raw, stored;
  } cases[] = {
      {"", ""},
      {"AAAAAAAAA", "AAAAAAAAA"},
      {"AAAAAAAAAA", "A[10]"},
      {"000000000000", "0[12]"},
      {"12" + std::string(25, 'F') + "3" + std::string(10, '0'), "12F[25]30[10]"},
      {std::string(123456, 'C'), "C[123456]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PixelStringCompress(c.raw), c.stored);
    std::string text = c.stored;
    // Expansion works in place, hence the copy of the stored text.
    PixelStringExpand(text);
    EXPECT_EQ(text, c.raw);
  }
  // The run keeps the spelling of its first character, so expanding it gives ten small letters and
  // the original case is gone.
  EXPECT_EQ(PixelStringCompress("aAAAAAAAAA"), "a[10]");  // equal ignoring case
  EXPECT_EQ(GlobalsVy::gConflictType, 0);
}

TEST_F(PixelStrings, ExpansionFillsUpToItsBufferExactly) {
  // One "A" and 49,999,999 "F" make exactly the 50,000,000 characters allowed. The text below is
  // one longer; it is refused and left unchanged.
  std::string full = "AF[49999999]";
  PixelStringExpand(full);
  EXPECT_EQ(full.size(), 50'000'000u);
  EXPECT_EQ(GlobalsVy::gConflictType, 0);

  std::string over = "ABF[49999999]";
  PixelStringExpand(over);
  EXPECT_EQ(over, "ABF[49999999]");
  EXPECT_EQ(GlobalsVy::gConflictType, 39);
}

TEST_F(PixelStrings, HostileTextsGiveNoPictureAndMessage39) {
  // The second count is 2^64, which would wrap to 0 in 64 bits; the third is one above the limit.
  // The others lack a character, a bracket or a count, or carry something other than digits.
  for (const char* text : {"F[99999999999]", "F[18446744073709551616]", "F[50000001]", "[12]",
                           "F[12", "F[]", "F[-1]", "F[+3]", "F[1x]", "F[12][3]", "0[5]F[3]]["}) {
    // Without this reset the 39 from the previous text would satisfy the check by itself.
    GlobalsVy::gConflictType = 0;
    EXPECT_EQ(PixelStringToPicture(2, 1, text), nullptr) << text;
    EXPECT_EQ(GlobalsVy::gConflictType, 39) << text;

    GlobalsVy::gConflictType = 0;
    std::string expanded = text;
    PixelStringExpand(expanded);
    EXPECT_EQ(expanded, text);
    EXPECT_EQ(GlobalsVy::gConflictType, 39) << text;
  }
}

TEST_F(PixelStrings, RefusedSizesGiveNoPictureAndMessage39) {
  // The sizes stay 64 bits wide up to the call: 4,294,967,297 is 2^32 + 1 and would pass as 1 if
  // narrowed. In the last pair each side is moderate, but the product is over a thousand million
  // pixels.
  const std::vector<std::pair<std::int64_t, std::int64_t>> sizes{
      {0, 1}, {1, 0}, {-2, 3}, {99999999999, 1}, {1, 4'294'967'297}, {32767, 32767}};
  for (auto [width, height] : sizes) {
    GlobalsVy::gConflictType = 0;
    EXPECT_EQ(PixelStringToPicture(width, height, "F[12]"), nullptr) << width << "x" << height;
    EXPECT_EQ(GlobalsVy::gConflictType, 39);
  }
}

TEST(FillString, CopiesTheFirstCharacterAsOneByte) {
  EXPECT_EQ(FillString("A", 3), "AAA");
  EXPECT_EQ(FillString("Bcd", 2), "BB");
  EXPECT_EQ(FillString("A", 0), "");
  EXPECT_EQ(FillString("A", -2), "");
  EXPECT_EQ(FillString("", 4), "");
  // The first character is decoded, not taken as a byte: 0x141 modulo 256 is 0x41, the letter "A".
  EXPECT_EQ(FillString("\u0141", 2), "\x41\x41");  // code 0x141 modulo 256
}
