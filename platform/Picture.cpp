#include "platform/Picture.h"

#include <QPainter>

namespace {
constexpr int kDotsPerMeterAt72Dpi = 2835;  // 72 / 0.0254
}

std::shared_ptr<Picture> Picture::Make(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  if (static_cast<long long>(width) * height > kMaxPixels) return nullptr;
  QImage image(width, height, QImage::Format_ARGB32);
  if (image.isNull()) return nullptr;
  image.fill(Qt::white);
  image.setDotsPerMeterX(kDotsPerMeterAt72Dpi);
  image.setDotsPerMeterY(kDotsPerMeterAt72Dpi);
  return std::shared_ptr<Picture>(new Picture(std::move(image)));
}

std::shared_ptr<Picture> Picture::Remake(std::shared_ptr<Picture> spare, int width, int height) {
  if (!spare || spare.use_count() != 1) return Make(width, height);
  QImage& image = spare->fImage;
  if (image.width() != width || image.height() != height || image.format() != QImage::Format_ARGB32 ||
      image.dotsPerMeterX() != kDotsPerMeterAt72Dpi || image.dotsPerMeterY() != kDotsPerMeterAt72Dpi) {
    return Make(width, height);
  }
  image.fill(Qt::white);
  return spare;
}

std::shared_ptr<Picture> Picture::Scaled(const Picture& source, std::int64_t width, std::int64_t height) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return nullptr;
  std::shared_ptr<Picture> copy = Make(static_cast<int>(width), static_cast<int>(height));
  if (!copy) return nullptr;
  QPainter g(&copy->fImage);
  g.setRenderHint(QPainter::SmoothPixmapTransform, true);
  g.drawImage(QRectF(0, 0, static_cast<double>(width), static_cast<double>(height)), source.fImage);
  return copy;
}

QRgb Picture::Pixel(int x, int y) const {
  return fImage.valid(x, y) ? fImage.pixel(x, y) : 0;
}

void Picture::SetPixel(int x, int y, QRgb colour) {
  if (fImage.valid(x, y)) fImage.setPixel(x, y, colour);
}
