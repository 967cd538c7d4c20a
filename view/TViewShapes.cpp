// The pen, fill and font state of the view and its plain shapes and texts.
#include <cmath>

#include "foundation/Colors.h"
#include "foundation/Utf8.h"
#include "view/TView.h"
#include "view/TextMeasurer.h"
#include "view/ViewMath.h"

namespace {

constexpr std::int64_t kOvalSegments = 40;

}  // namespace

// fOpacity affects the fill alone; the border is always fully opaque. The pen width goes in
// unscaled because the painter multiplies it by shape.scale, so scaling it here would apply fScale
// twice.
ViewShape TView::FilledShape(ViewShape::Kind kind) const {
  ViewShape shape(kind);
  shape.fillOpacity = static_cast<double>(fOpacity);
  shape.fillColor = fFillColor;
  shape.borderOpacity = 100.0;
  shape.borderColor = fPenColor;
  shape.borderWidth = static_cast<double>(fPenWidth);
  shape.scale = fScale;
  return shape;
}

// The size stays unscaled: the painter multiplies it by shape.scale and rounds when it picks the
// font. Position and rotation are left to the caller.
ViewShape TView::TextShape(const std::string& text) const {
  ViewShape shape(ViewShape::Kind::Text);
  shape.scale = fScale;
  shape.text = text;
  shape.italic = fTextItalic;
  shape.bold = fTextBold;
  shape.underline = fTextUnderline;
  shape.font = fTextFont;
  shape.size = fTextSize;
  shape.fillOpacity = static_cast<double>(fOpacity);
  shape.fillColor = fPenColor;  // text is drawn in the pen colour
  return shape;
}

// X and Y are stored already scaled, width and height unscaled with the scale beside them; the
// painter relies on this split. The middle is halved in whole numbers: left 10 and right 15 give
// centre 12 and width 5.
ViewShape TView::BoxShape(ViewShape::Kind kind, std::int64_t top, std::int64_t left,
                         std::int64_t bottom, std::int64_t right) const {
  ViewShape shape = FilledShape(kind);
  shape.X = static_cast<double>((left + right) / 2) * fScale;
  shape.Y = static_cast<double>((top + bottom) / 2) * fScale;
  shape.width = static_cast<double>(right - left);
  shape.height = static_cast<double>(bottom - top);
  return shape;
}

TextStyle TView::CurrentTextStyle() const {
  // The order must match the fields of TextStyle. Bold and italic are both bool, so swapping them
  // would still compile.
  return TextStyle{fTextFont, fTextSize, fTextBold, fTextItalic, fTextUnderline};
}

void TView::FrameRect(std::int64_t top, std::int64_t left, std::int64_t bottom, std::int64_t right) {
  if (fDash) {
    FrameRectDash(top, left, bottom, right);
    return;
  }
  Append(RectangleShape(top, left, bottom, right));
}

ViewShape TView::RectangleShape(std::int64_t top, std::int64_t left, std::int64_t bottom,
                                std::int64_t right) const {
  ViewShape shape = FilledShape(ViewShape::Kind::Rectangle);
  // The exact middle and one more than the span: the pixels from left to
  // right and top to bottom, both inclusive. A rounded middle would move an
  // even span half a pixel and blur both of its edges.
  shape.X = fScale * static_cast<double>(left + right) / 2.0;
  shape.Y = fScale * static_cast<double>(top + bottom) / 2.0;
  // With left 10, right 13 and scale 1 the middle is 11.5 and the width 4. The painter adds its
  // half pixel, so the box runs from 10 to 14 on whole pixels and is filled without antialiasing.
  shape.width = static_cast<double>(right - left + 1);
  shape.height = static_cast<double>(bottom - top + 1);
  return shape;
}

void TView::FrameRoundRect(std::int64_t top, std::int64_t left, std::int64_t bottom,
                           std::int64_t right, std::int64_t cornerHeight, std::int64_t cornerWidth) {
  if (fDash) {
    // The corner sizes are full diameters. The dashed routine is given halves, while the solid
    // shape keeps the full sizes because the painter halves them itself.
    FrameRoundRectDash(top, left, bottom, right, cornerHeight / 2, cornerWidth / 2);
    return;
  }
  ViewShape shape = BoxShape(ViewShape::Kind::RoundRectangle, top, left, bottom, right);
  shape.cornerHeight = static_cast<double>(cornerHeight);
  shape.cornerWidth = static_cast<double>(cornerWidth);
  Append(std::move(shape));
}

void TView::FrameOval(std::int64_t top, std::int64_t left, std::int64_t bottom, std::int64_t right) {
  if (fDash) {
    // Equal sides mean a circle, the one oval with a dashed form here.
    if (right - left == bottom - top) {
      FrameCircleDash(top, left, bottom, right);
      return;
    }
    fPenColor = ViewConst::GetColor("200.200.200");  // a dashed oval that is no circle shows solid in light grey
  }
  ViewShape shape = BoxShape(ViewShape::Kind::Oval, top, left, bottom, right);
  shape.segmentCount = kOvalSegments;
  Append(std::move(shape));
}

// Draws solid even when fDash is set; LineTo is the method that looks at fDash.
void TView::Line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  AppendLine(x1, y1, x2, y2, static_cast<double>(fPenWidth));
}

// Takes the border width as a parameter instead of reading fPenWidth. The pen position moves to
// the end point, so a LineTo that follows carries on from there.
void TView::AppendLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                       double width) {
  ViewShape shape(ViewShape::Kind::Line);
  shape.X = static_cast<double>(x1) * fScale;
  shape.Y = static_cast<double>(y1) * fScale;
  shape.X2 = static_cast<double>(x2) * fScale;
  shape.Y2 = static_cast<double>(y2) * fScale;
  shape.borderColor = fPenColor;
  shape.borderWidth = width;
  shape.scale = fScale;
  fPenPosX = static_cast<float>(shape.X2);
  fPenPosY = static_cast<float>(shape.Y2);
  Append(std::move(shape));
}

void TView::MoveTo(std::int64_t x, std::int64_t y) {
  // The pen position is kept in scaled canvas coordinates, which LineTo uses directly as the start
  // of its line. No shape is added.
  fPenPosX = static_cast<float>(x) * fScale;
  fPenPosY = static_cast<float>(y) * fScale;
}

void TView::LineTo(std::int64_t x, std::int64_t y) {
  if (fDash) {
    // LineDash takes unscaled coordinates, so the scale is divided out again: at fScale 2, MoveTo
    // 5 stored 10 and gives back 5. Remainders are cut toward zero.
    LineDash(ViewMath::Trunc(fPenPosX / fScale), ViewMath::Trunc(fPenPosY / fScale), x, y);
    return;
  }
  ViewShape shape(ViewShape::Kind::Line);
  shape.X = fPenPosX;
  shape.Y = fPenPosY;
  shape.X2 = static_cast<double>(x) * fScale;
  shape.Y2 = static_cast<double>(y) * fScale;
  shape.borderColor = fPenColor;
  shape.borderWidth = static_cast<double>(fPenWidth);
  shape.scale = fScale;
  // Must come after X and Y have been read from the old position, or the line would start at its
  // own end.
  fPenPosX = static_cast<float>(shape.X2);
  fPenPosY = static_cast<float>(shape.Y2);
  Append(std::move(shape));
}

void TView::PolygonAdd(std::int64_t x, std::int64_t y) {
  // Points are numbered from 1 and slot 0 stays unused, hence the vectors hold one element more
  // than fPolygonCount. PolygonClose relies on this numbering.
  ++fPolygonCount;
  fPolygonX.resize(static_cast<std::size_t>(fPolygonCount) + 1);
  fPolygonY.resize(static_cast<std::size_t>(fPolygonCount) + 1);
  fPolygonX[static_cast<std::size_t>(fPolygonCount)] = x;
  fPolygonY[static_cast<std::size_t>(fPolygonCount)] = y;
}

void TView::PolygonClose() {
  if (fPolygonCount <= 0) return;
  if (fDash) {
    PolygonCloseDash();
    return;
  }
  // Repeats the first point as the last, which closes the outline and raises fPolygonCount by one.
  // A single point therefore gives one segment of no length.
  PolygonAdd(fPolygonX[1], fPolygonY[1]);
  ViewShape figure(ViewShape::Kind::Figure);
  figure.borderOpacity = 100.0;
  figure.borderColor = fPenColor;
  figure.borderWidth = static_cast<double>(fPenWidth);
  figure.fillOpacity = static_cast<double>(fOpacity);
  figure.fillColor = fFillColor;
  const double s = fScale;
  // Joins each point to the next: three corners have become four points here and give three
  // segments. The coordinates are scaled now because the painter adds only an offset to them.
  for (std::size_t i = 1; i < static_cast<std::size_t>(fPolygonCount); ++i)
    figure.segments.push_back({static_cast<double>(fPolygonX[i]) * s, static_cast<double>(fPolygonY[i]) * s,
                               static_cast<double>(fPolygonX[i + 1]) * s,
                               static_cast<double>(fPolygonY[i + 1]) * s});
  Append(std::move(figure));
  // Starts the next polygon empty, so that its first point lands in slot 1 again.
  fPolygonCount = 0;
  fPolygonX.clear();
  fPolygonY.clear();
}

void TView::TextOut(std::int64_t x, std::int64_t y, const std::string& text) {
  ViewShape shape = TextShape(text);
  // The painter centres the text on X, so half the width is added. With x 10, width 24 and fScale
  // 2, X is 20 + 24 = 44, and a text painted 48 wide starts at 20, which is x scaled.
  const double width = static_cast<double>(StringWidth(text));
  const double s = fScale;
  // Anchored at the middle of its baseline: the left edge lands on x.
  shape.X = static_cast<double>(ViewMath::Round(static_cast<double>(x) * s + (width / 2.0) * s));
  // This is the baseline: with size 12 it lies (12 + 6) / 2 = 9 units below y.
  shape.Y = static_cast<double>(y + (fTextSize + 6) / 2) * s;
  Append(std::move(shape));
}

// Font name, text size, pen position and fScale are left as they are.
void TView::PenNormal() {
  fPenColor = ViewConst::GetColor("0.0.0");
  fPenWidth = 1;
  fFillColor = ViewConst::GetColor("255.255.255");
  fOpacity = 100;
  fTextItalic = false;
  fTextBold = false;
  fTextUnderline = false;
  fDash = false;
}

std::int64_t TView::StringWidth(const std::string& text) {
  // The fraction is cut off, so a measured 41.9 counts as 41.
  std::int64_t width = ViewMath::Trunc(fMeasurer->Width(CurrentTextStyle(), text));
  // An adjustment of 0 means none. Otherwise the width is multiplied by it and by 1.01: 100 with
  // an adjustment of 2 gives 202.
  if (fIsPrinting && fPrintFontAdjustment != 0) {
    const float adjusted = static_cast<float>(width) * static_cast<float>(fPrintFontAdjustment) * 1.01f;
    width = ViewMath::Round(adjusted);
  }
  return width;
}

// The height depends on the font state alone, so the text is ignored. The print adjustment is not
// applied to it.
std::int64_t TView::StringHeight(const std::string&) {
  return ViewMath::Trunc(fMeasurer->LineHeight(CurrentTextStyle()));
}

// Shortens a text by putting ".." between its start and its end, adding characters to the two
// sides in turn until the next one would not fit. With every character one unit wide, "abcdef" and
// maxWidth 5 try "a..", "ab.." and "ab..f"; the last is 5 wide, so "ab.." is returned.
std::string TView::LengthAdjustedName(const std::string& text, std::int64_t maxWidth) {
  if (text.empty()) return "";
  if (StringWidth(text) <= maxWidth) return text;
  const std::size_t n = Utf8::Length(text);
  std::size_t prefix = 1;      // characters kept from the start
  std::size_t suffixStart = n;  // 0-based start of the kept end; n keeps none
  std::string previous;
  std::string candidate = Utf8::Mid(text, 0, 1) + "..";
  for (bool growPrefix = true;; growPrefix = !growPrefix) {
    // A shortened name must stay narrower than maxWidth, while the whole text may equal it. If
    // even the first candidate is too wide, previous is still empty and so is the result.
    if (StringWidth(candidate) >= maxWidth) return previous;
    // A candidate holding every character is as far as shortening goes.
    if (prefix + (n - suffixStart) >= n) return candidate;
    if (growPrefix)
      ++prefix;
    else
      --suffixStart;
    // Keeps the last candidate that fitted before building a longer one, since that is what a
    // failed next try returns.
    previous = std::move(candidate);
    candidate = Utf8::Mid(text, 0, prefix) + ".." + Utf8::Mid(text, suffixStart, n - suffixStart);
  }
}
