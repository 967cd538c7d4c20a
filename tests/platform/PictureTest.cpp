#include <gtest/gtest.h>

#include <QFontInfo>

#include "platform/Fonts.h"
#include "platform/Picture.h"

TEST(Picture, NewPictureIsWhite32BitAt72Dpi) {
  auto pic = Picture::Make(3, 2);
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->Width(), 3);
  EXPECT_EQ(pic->Height(), 2);
  EXPECT_EQ(pic->Image().depth(), 32);
  EXPECT_EQ(pic->Pixel(2, 1), qRgb(255, 255, 255));
  EXPECT_NEAR(pic->Image().logicalDpiX(), 72, 1);
  pic->SetPixel(9, 9, qRgb(0, 0, 0));  // outside: ignored
  EXPECT_EQ(pic->Pixel(9, 9), 0u);
}

TEST(Picture, RefusesSizesOverTheCaps) {
  EXPECT_FALSE(Picture::Make(0, 10));
  EXPECT_FALSE(Picture::Make(-1, 10));
  EXPECT_FALSE(Picture::Make(Picture::kMaxSide + 1, 1));
  EXPECT_FALSE(Picture::Make(20000, 20000));
}

TEST(Picture, ScaledDrawsTheWholePictureAtTheNewSizeOrNothing) {
  auto source = Picture::Make(2, 1);
  ASSERT_TRUE(source);
  source->SetPixel(0, 0, qRgb(0, 0, 0));
  const auto scaled = Picture::Scaled(*source, 8, 4);
  ASSERT_TRUE(scaled);
  EXPECT_EQ(scaled->Width(), 8);
  EXPECT_EQ(scaled->Height(), 4);
  EXPECT_EQ(scaled->Pixel(0, 2), qRgb(0, 0, 0));  // the black half on the left
  EXPECT_EQ(scaled->Pixel(7, 2), qRgb(255, 255, 255));
  for (const auto& [width, height] : {std::pair<std::int64_t, std::int64_t>{0, 4}, {8, -1},
                                      {std::int64_t{Picture::kMaxSide} + 1, 4}, {std::int64_t{1} << 32, 4},
                                      {20000, 20000}})
    EXPECT_FALSE(Picture::Scaled(*source, width, height)) << width << " x " << height;
}

TEST(Fonts, SubstitutesNamesLinuxLacks) {
  EXPECT_EQ(Fonts::Substitute("Helvetica"), "Liberation Sans");
  EXPECT_EQ(Fonts::Substitute("System"), "Liberation Sans");
  EXPECT_EQ(Fonts::Substitute("monaco"), "DejaVu Sans Mono");
  EXPECT_EQ(Fonts::Substitute("Times New Roman"), "DejaVu Serif");
  EXPECT_EQ(Fonts::Substitute("DejaVu Serif"), "DejaVu Serif");
  const QFont font = Fonts::Make("Helvetica", 14);
  EXPECT_EQ(font.pixelSize(), 14);
  EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");  // installed, not a fallback
  EXPECT_EQ(Fonts::Make("System", 0).pixelSize(), 12);
}
