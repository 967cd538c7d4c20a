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
