#include "platform/Picture.h"

#include <cmath>

#include <QPainter>

namespace {

constexpr int kDotsPerMeterAt72Dpi = 2835;  // 72 / 0.0254

// The pixels that cover units at ratio, rounded up; 0 when too many.
int PixelsFor(int units, double ratio) {
  const double pixels = std::ceil(units * ratio);
  return pixels <= Picture::kMaxSide ? static_cast<int>(pixels) : 0;
}

}  // namespace

std::shared_ptr<Picture> Picture::Make(int width, int height, double ratio) {
  if (width <= 0 || height <= 0 || !(ratio > 0) || !std::isfinite(ratio)) return nullptr;
  const int pixelsAcross = PixelsFor(width, ratio);
  const int pixelsDown = PixelsFor(height, ratio);
  if (pixelsAcross <= 0 || pixelsDown <= 0) return nullptr;
  if (static_cast<long long>(pixelsAcross) * pixelsDown > kMaxPixels) return nullptr;
  QImage image(pixelsAcross, pixelsDown, QImage::Format_ARGB32);
  if (image.isNull()) return nullptr;
  image.fill(Qt::white);
  image.setDotsPerMeterX(kDotsPerMeterAt72Dpi);
  image.setDotsPerMeterY(kDotsPerMeterAt72Dpi);
  image.setDevicePixelRatio(ratio);
  return std::shared_ptr<Picture>(new Picture(std::move(image), width, height));
}

std::shared_ptr<Picture> Picture::MakeDrawing(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  if (static_cast<long long>(width) * height > kMaxPixels) return nullptr;
  std::shared_ptr<Picture> drawing(new Picture(QImage(), width, height));
  drawing->fDrawing.emplace();
  // Its size as a device, which code drawing on the device itself reads.
  drawing->fDrawing->setBoundingRect(QRect(0, 0, width, height));
  return drawing;
}

// A recording plays scaled by the device's dots an inch over its own, which
// units do not have: that scale is taken back off, so a unit of the drawing
// is a unit of the painter. It keeps only the pens and brushes its drawing
// changed to, so it plays from the ones a recording starts with, not from
// the painter's (a page's painter has its widget's text colour).
void Picture::Play(QPainter& painter, const QRectF& target) const {
  const QPaintDevice& device = *painter.device();
  painter.save();
  painter.setPen(QPen());
  painter.setBrush(QBrush());
  painter.translate(target.topLeft());
  painter.scale(target.width() / fWidth * fDrawing->logicalDpiX() / device.logicalDpiX(),
                target.height() / fHeight * fDrawing->logicalDpiY() / device.logicalDpiY());
  painter.drawPicture(0, 0, *fDrawing);
  painter.restore();
}

std::shared_ptr<Picture> Picture::Remake(std::shared_ptr<Picture> spare, int width, int height, double ratio) {
  if (ratio == kAsDrawing) return MakeDrawing(width, height);
  if (!spare || spare.use_count() != 1 || spare->IsDrawing()) return Make(width, height, ratio);
  const QImage& image = spare->fImage;
  if (spare->fWidth != width || spare->fHeight != height || image.devicePixelRatio() != ratio ||
      image.format() != QImage::Format_ARGB32 || image.dotsPerMeterX() != kDotsPerMeterAt72Dpi ||
      image.dotsPerMeterY() != kDotsPerMeterAt72Dpi) {
    return Make(width, height, ratio);
  }
  spare->fImage.fill(Qt::white);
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
