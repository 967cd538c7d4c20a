/*
 * Carries drawing calls in 64-bit units to a painter bound to one picture at a time. DrawOn binds
 * it, and the setters and drawing routines use that painter without a check, so a picture must be
 * bound first. fStyle repeats the painter's text settings: the font setters compare against it and
 * the measuring routines work from it. Coordinates pass through Pixel on their way to the painter,
 * and drawing clears fWhite, which lets FillRect skip white fills.
 */
#include "chart/ChartContext.h"

#include <algorithm>
#include <cmath>

#include "view/QtTextMeasurer.h"

namespace {

int Pixel(std::int64_t value) { return static_cast<int>(ChartContext::Held(value)); }

}  // namespace

void ChartContext::DrawOn(const PicturePtr& picture) {
  if (picture == fPicture && fGraphics) return;
  End();
  // The promise of a white picture belonged to the one just left; PictureIsWhite has to be called
  // again after a switch.
  fWhite = false;
  fPicture = picture;
  if (!fPicture) return;
  // The setters skip a value equal to fStyle, so it has to start over together with the new
  // painter.
  fStyle = TextStyle{"System", 0, false, false, false};
  if (fPicture->IsDrawing()) {
    fGraphics.emplace(*fPicture);
    return;
  }
  // The picture's pixels seen as premultiplied: the same bytes for the
  // opaque pixels a chart is made of, and the painter's fast path (its fills
  // of other formats go through a thread pool).
  QImage& image = fPicture->Image();
  // The view borrows the picture's buffer instead of copying it, so fPicture must be held for as
  // long as the view is painted on.
  fView = QImage(image.bits(), image.width(), image.height(), image.bytesPerLine(),
                 QImage::Format_ARGB32_Premultiplied);
  fView.setDevicePixelRatio(image.devicePixelRatio());
  fGraphics.emplace(&fView, fPicture->Width(), fPicture->Height());
}

void ChartContext::End() {
  // Released in order of dependence: the painter works on fView, and fView on memory that belongs
  // to the picture.
  fGraphics.reset();
  fView = QImage();
  fPicture.reset();
}

void ChartContext::SetColor(const QColor& colour) { fGraphics->SetForeColor(colour); }

// The font changes only when a setting does: making fonts is the costly part.
void ChartContext::SetTextFont(const std::string& name) {
  if (name == fStyle.font) return;
  fStyle.font = name;
  fGraphics->SetTextFont(name);
}

void ChartContext::SetTextSize(std::int64_t size) {
  if (size == fStyle.size) return;
  fStyle.size = size;
  fGraphics->SetTextSize(fStyle.PixelSize());
}

void ChartContext::SetBold(bool on) {
  if (on == fStyle.bold) return;
  fStyle.bold = on;
  fGraphics->SetBold(on);
}

void ChartContext::SetItalic(bool on) {
  if (on == fStyle.italic) return;
  fStyle.italic = on;
  fGraphics->SetItalic(on);
}

void ChartContext::SetPenSize(std::int64_t size) {
  // Clamped before the narrowing to int; a size of 0 or less becomes a pen of 1.
  fGraphics->SetPenWidth(static_cast<int>(std::clamp<std::int64_t>(size, 1, 1000)));
}

void ChartContext::DrawLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  fWhite = false;
  fGraphics->DrawLine(Pixel(x1), Pixel(y1), Pixel(x2), Pixel(y2));
}

void ChartContext::FillRect(std::int64_t left, std::int64_t top, std::int64_t width,
                            std::int64_t height) {
  // A skipped fill leaves fWhite set, so further white fills are skipped too, until something else
  // is drawn.
  if (fWhite && fGraphics->ForeColor() == QColor(Qt::white)) return;
  fWhite = false;
  fGraphics->FillRect(Pixel(left), Pixel(top), Pixel(width), Pixel(height));
}

void ChartContext::DrawRect(std::int64_t left, std::int64_t top, std::int64_t width,
                            std::int64_t height) {
  fWhite = false;
  fGraphics->DrawRect(Pixel(left), Pixel(top), Pixel(width), Pixel(height));
}

void ChartContext::FillArc(std::int64_t centreX, std::int64_t centreY, std::int64_t width,
                           std::int64_t height, double rotation, double startAngle,
                           double arcAngle) {
  fWhite = false;
  fGraphics->FillArc(Pixel(centreX), Pixel(centreY), Pixel(width), Pixel(height), rotation,
                     startAngle, arcAngle);
}

void ChartContext::DrawString(const std::string& text, std::int64_t x, std::int64_t y) {
  fWhite = false;
  fGraphics->DrawString(text, Pixel(x), Pixel(y));
}

void ChartContext::DrawPicture(const Picture& picture, std::int64_t left, std::int64_t top,
                               std::int64_t width, std::int64_t height) {
  fWhite = false;
  fGraphics->DrawPicture(picture, Pixel(left), Pixel(top), Pixel(width), Pixel(height));
}

std::int64_t ChartContext::TextWidth(const std::string& text) {
  TextMeasurer& measurer = fMeasurer ? *fMeasurer : QtTextMeasurer::Shared();
  return Truncated(measurer.Width(fStyle, text));
}

std::int64_t ChartContext::LineHeight() {
  TextMeasurer& measurer = fMeasurer ? *fMeasurer : QtTextMeasurer::Shared();
  return Truncated(measurer.LineHeight(fStyle));
}

std::int64_t ChartContext::Nearest(double value) {
  if (std::isnan(value)) return 0;
  return Truncated(std::round(value));
}

std::int64_t ChartContext::Truncated(double value) {
  // Tested first because std::clamp lets a NaN through, and converting one to an integer is
  // undefined.
  if (std::isnan(value)) return 0;
  const double limit = static_cast<double>(kMaxPixels);
  // 2.9 gives 2 and -2.9 gives -2; an infinity ends at the limit instead of overflowing the
  // conversion.
  return static_cast<std::int64_t>(std::clamp(value, -limit, limit));
}

std::int64_t ChartContext::Held(std::int64_t value) {
  return std::clamp(value, -kMaxPixels, kMaxPixels);
}
