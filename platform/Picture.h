#pragma once
#include <cstdint>
#include <memory>

#include <QImage>

// A 32-bit ARGB off-screen picture, filled white when made, at 72 dots per
// inch. Sizes are capped so that a size read from a file can never ask for a
// huge allocation: Make refuses them and the caller reports its own message.
class Picture {
public:
  static constexpr int kMaxSide = 32767;
  static constexpr long long kMaxPixels = 64LL * 1024 * 1024;

  // A new white picture, or null when the size is not positive, over the caps,
  // or the memory cannot be had.
  static std::shared_ptr<Picture> Make(int width, int height);
  // Make, drawing again on spare (white again) when it has that size and
  // nothing else holds it: a picture redrawn at every step keeps its memory,
  // and fresh memory is dear (each new page costs a fault).
  static std::shared_ptr<Picture> Remake(std::shared_ptr<Picture> spare, int width, int height);
  // The whole of source drawn smoothly into a new picture of width x height;
  // null when Make refuses that size.
  static std::shared_ptr<Picture> Scaled(const Picture& source, std::int64_t width, std::int64_t height);

  int Width() const { return fImage.width(); }
  int Height() const { return fImage.height(); }

  QRgb Pixel(int x, int y) const;           // 0 outside the picture
  void SetPixel(int x, int y, QRgb colour);  // ignored outside the picture

  QImage& Image() { return fImage; }
  const QImage& Image() const { return fImage; }

private:
  explicit Picture(QImage image) : fImage(std::move(image)) {}
  QImage fImage;
};

using PicturePtr = std::shared_ptr<Picture>;
