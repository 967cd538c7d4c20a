// Pictures, arcs and rotated texts and pictures.
#include <cmath>

#include "foundation/Utf8.h"
#include "view/TView.h"

namespace {

constexpr std::int64_t kArcSegments = 40;
constexpr std::int64_t kIconWidth = 32;
// Rounded: 90 degrees become 90 / 57.3 = 1.5707 radians, which the painter's exact factor turns
// back into about 89.99 degrees.
constexpr double kRoundedDegreesPerRadian = 57.3;
constexpr double kFullTurn = 6.28;
constexpr double kThreeQuarterTurn = 4.71;
constexpr double kQuarterTurn = 1.57;

}  // namespace

// Leaves position and rotation to the caller. fOpacity is a percentage, which the painter divides
// by 100.
ViewShape TView::PictureShape(const PicturePtr& picture) const {
  ViewShape shape(ViewShape::Kind::Picture);
  shape.picture = picture;
  shape.fillOpacity = static_cast<double>(fOpacity);
  shape.fillColor = fFillColor;
  shape.scale = fScale;
  return shape;
}

void TView::DrawPictureAt(const PicturePtr& picture, std::int64_t x, std::int64_t y,
                          std::int64_t width, std::int64_t height) {
  AppendSizedPicture(picture, x, y, width, height, 0.0);
}

void TView::DrawRotatePictureAt(const PicturePtr& picture, std::int64_t x, std::int64_t y,
                                std::int64_t width, std::int64_t height, std::int64_t degrees) {
  AppendSizedPicture(picture, x, y, width, height,
                     static_cast<double>(degrees) / kRoundedDegreesPerRadian);
}

// x and y name the top left corner before any turning, in unscaled view units. A null picture, or
// a null result of the scaling, adds no shape.
void TView::AppendSizedPicture(const PicturePtr& picture, std::int64_t x, std::int64_t y,
                               std::int64_t width, std::int64_t height, double rotation) {
  if (!picture) return;
  // Drawn at its own size the picture itself is shown, so later changes to it show too.
  const bool ownSize = width == picture->Width() && height == picture->Height();
  const PicturePtr used = ownSize ? picture : Picture::Scaled(*picture, width, height);
  if (!used) return;
  ViewShape shape = PictureShape(used);
  // The painter centres a picture on X and Y and turns it about that point, so half the size is
  // added first. The halving drops a remainder: x 10 with width 33 gives 26, and only then is
  // fScale applied.
  shape.X = static_cast<double>(x + used->Width() / 2) * fScale;
  shape.Y = static_cast<double>(y + used->Height() / 2) * fScale;
  shape.rotation = rotation;
  Append(std::move(shape));
}

void TView::DrawIconAt(const PicturePtr& picture, std::int64_t x, std::int64_t y) {
  if (!picture) return;
  ViewShape shape = PictureShape(picture);
  // Only pixels of pure white vanish when painted; near-whites stay visible.
  shape.whiteTransparent = true;
  const std::int64_t width = picture->Width();
  const std::int64_t height = picture->Height();
  if (width == kIconWidth) {
    shape.X = static_cast<double>(x + width / 2) * fScale;
    shape.Y = static_cast<double>(y + height / 2) * fScale;
  } else {
    // A picture four times the icon size, shown at a quarter.
    shape.scale = fScale / 4.0f;
    // Half of a quarter is an eighth: a picture 128 wide shows 32 wide, so its centre lies 16 to
    // the right of x.
    shape.X = static_cast<double>(x + width / 8) * fScale;
    shape.Y = static_cast<double>(y + height / 8) * fScale;
  }
  Append(std::move(shape));
}

// Here x and y are the picture's centre, as no half size is added. fOpacity is not applied; the
// shape keeps its default opacity.
void TView::PlotTinyIcon(std::int64_t x, std::int64_t y, const PicturePtr& picture) {
  if (!picture) return;
  ViewShape shape(ViewShape::Kind::Picture);
  shape.picture = picture;
  shape.X = static_cast<double>(x) * fScale;
  shape.Y = static_cast<double>(y) * fScale;
  shape.scale = fScale;
  Append(std::move(shape));
}

void TView::Arc(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                std::int64_t startX, std::int64_t startY, std::int64_t endX, std::int64_t endY) {
  // With equal points there is no arc to draw, only a nearly closed oval.
  if (startX == endX && startY == endY) return;
  // BoxShape takes top before left, the other way round from this method's own parameters.
  ViewShape shape = BoxShape(ViewShape::Kind::Arc, top, left, bottom, right);
  shape.segmentCount = kArcSegments;
  const double start = std::atan2(static_cast<double>(startY) - shape.Y, static_cast<double>(startX) - shape.X);
  const double end = std::atan2(static_cast<double>(endY) - shape.Y, static_cast<double>(endX) - shape.X);
  shape.startAngle = start;
  // atan2 gives angles from -pi to pi, so a sweep across the join comes out negative and needs a
  // turn added: start 3.0 and end -3.0 give -6.0 + 6.28 = 0.28.
  shape.arcAngle = end > start ? end - start : end - start + kFullTurn;
  Append(std::move(shape));
}

// An upright text is moved right by half its width because the painter centres it on X. A turned
// text takes x itself as that centre and swings about its baseline point.
void TView::TextOutRotate(std::int64_t x, std::int64_t y, const std::string& text,
                          std::int64_t direction) {
  ViewShape shape = TextShape(text);
  const std::int64_t left = direction == 0 ? x + StringWidth(text) / 2 : x;
  shape.X = static_cast<double>(left) * fScale;
  // One canvas pixel whatever fScale is, since it is added after the scaling.
  if (Utf8::Length(text) % 2 == 1) shape.X += 1.0;
  shape.Y = static_cast<double>(y + (fTextSize + 6) / 2) * fScale;
  // Angles grow clockwise on the screen, so 4.71 makes a positive direction read upwards and 1.57
  // makes a negative one read downwards.
  shape.rotation = direction > 0 ? kThreeQuarterTurn : direction < 0 ? kQuarterTurn : 0.0;
  Append(std::move(shape));
}
