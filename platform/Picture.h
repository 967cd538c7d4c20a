#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include <QImage>
#include <QPicture>

class QPainter;
class QRectF;

// A 32-bit ARGB off-screen picture, filled white when made, at 72 dots per
// inch. It covers Width() x Height() units of the window, drawn at Ratio()
// pixels a unit (a screen's device pixel ratio, or a printer's): its image
// holds Width() x Ratio() pixels across, rounded up, carries the ratio as its
// device pixel ratio, and a painter on it draws in units. Sizes are capped
// so that a size read from a file can never ask for a huge allocation: Make
// refuses them and the caller reports its own message.
//
// At kAsDrawing a picture holds no pixels: what one painter draws on it is
// recorded as drawing calls (lines, fills, text; a later painter starts the
// record anew), which drawn onto a printer stay lines and text at the
// printer's resolution, as on paper they should. It is white under its
// calls, as a new picture is. Its units are capped as a picture's pixels at
// ratio 1 are.
class Picture {
public:
  static constexpr int kMaxSide = 32767;
  static constexpr long long kMaxPixels = 64LL * 1024 * 1024;
  // The ratio of a drawing: every resolution at once.
  static constexpr double kAsDrawing = std::numeric_limits<double>::infinity();

  // A new white picture of width x height units at ratio pixels a unit, or
  // null when the size is not positive, the ratio not a positive number, the
  // pixels over the caps, or the memory cannot be had.
  static std::shared_ptr<Picture> Make(int width, int height, double ratio = 1);
  // An empty drawing of width x height units, or null over the caps.
  static std::shared_ptr<Picture> MakeDrawing(int width, int height);
  // Make (MakeDrawing at kAsDrawing), drawing again on spare (white again)
  // when it has that size and ratio and nothing else holds it: a picture
  // redrawn at every step keeps its memory, and fresh memory is dear (each
  // new page costs a fault).
  static std::shared_ptr<Picture> Remake(std::shared_ptr<Picture> spare, int width, int height, double ratio = 1);
  // The whole of source (pixels, not a drawing) drawn smoothly into a new
  // picture of width x height pixels (ratio 1); null when Make refuses that
  // size.
  static std::shared_ptr<Picture> Scaled(const Picture& source, std::int64_t width, std::int64_t height);

  // The size in units; at ratio 1 the image's size in pixels.
  int Width() const { return fWidth; }
  int Height() const { return fHeight; }
  double Ratio() const { return fDrawing ? kAsDrawing : fImage.devicePixelRatio(); }
  bool IsDrawing() const { return fDrawing.has_value(); }

  // A pixel of the image, counted in its own pixels.
  QRgb Pixel(int x, int y) const;           // 0 outside the image
  void SetPixel(int x, int y, QRgb colour);  // ignored outside the image

  // The pixels; null for a drawing.
  QImage& Image() { return fImage; }
  const QImage& Image() const { return fImage; }
  // What a painter draws on: the image, or the drawing's record.
  QPaintDevice& Device() { return fDrawing ? static_cast<QPaintDevice&>(*fDrawing) : fImage; }
  // The drawing calls recorded; only for a drawing.
  const QPicture& Drawing() const { return *fDrawing; }
  // Plays a drawing's calls onto painter into target, its units stretched
  // to the target's size; nothing is drawn under them.
  void Play(QPainter& painter, const QRectF& target) const;

private:
  Picture(QImage image, int width, int height) : fImage(std::move(image)), fWidth(width), fHeight(height) {}
  QImage fImage;
  std::optional<QPicture> fDrawing;
  int fWidth = 0;
  int fHeight = 0;
};

using PicturePtr = std::shared_ptr<Picture>;
