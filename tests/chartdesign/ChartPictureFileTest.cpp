/*
 * Encodes images in memory and reads them back through ChartPictureFile::Read, checking the limit
 * of 2048 on a side and the picture that comes out. Both helpers work on byte arrays, so no file
 * is needed.
 */
#include <gtest/gtest.h>

#include <QBuffer>

#include "chartdesign/ChartPictureFile.h"

namespace {

using ChartPictureFile::Outcome;

QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

ChartPictureFile::Result ReadBytes(QByteArray bytes) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return ChartPictureFile::Read(buffer, "");
}

// The limit holds on each side, and a picture at it is decoded under the
// decoders' allocation limit.
TEST(ChartPictureFile, PicturesUpToTheLimitOnEachSideAreRead) {
  struct Case {
    int width, height;
    Outcome outcome;
  };
  // 2049 x 1 has far fewer pixels than 2048 x 2048 and is still refused: the sides count, not the
  // area.
  const Case cases[] = {{2048, 2048, Outcome::kRead}, {2049, 1, Outcome::kRefused}, {1, 2049, Outcome::kRefused}};
  for (const Case& c : cases) {
    QImage image(c.width, c.height, QImage::Format_Indexed8);
    image.setColorCount(1);
    // Half transparent, so drawing over white shows: red 10 at alpha 128 becomes about 5 + 127 =
    // 132, and the pixel is opaque.
    image.setColor(0, qRgba(10, 20, 30, 128));
    image.fill(0);
    const ChartPictureFile::Result result = ReadBytes(Encoded(image, "PNG"));
    EXPECT_EQ(result.outcome, c.outcome) << c.width << " x " << c.height;
    if (c.outcome != Outcome::kRead) continue;
    ASSERT_TRUE(result.picture);
    EXPECT_EQ(result.picture->Width(), c.width);
    EXPECT_EQ(result.picture->Height(), c.height);
    const QRgb pixel = result.picture->Pixel(5, 5);
    EXPECT_TRUE(qAlpha(pixel) == 255 && qRed(pixel) > 10) << "drawn over white: " << std::hex << pixel;
  }
  EXPECT_EQ(ReadBytes("no picture").outcome, Outcome::kNoPicture);
}

}  // namespace
