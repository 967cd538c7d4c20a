// Patterned and thin lines and frames: every drawn piece of a patterned line
// is a plain line of its own.
#include <algorithm>
#include <cmath>

#include "foundation/Colors.h"
#include "view/TView.h"
#include "view/ViewMath.h"

namespace {

// Length of a dot and of the gap after it. PatternedLine also compares fDashLen with it to choose
// the next step.
constexpr std::int64_t kDotLength = 2;
constexpr double kThinWidth = 0.4;
constexpr int kDotsBeforeDash = 3;
constexpr std::int64_t kHatchStep = 3;
constexpr std::int64_t kCircleSegments = 40;

struct Point {
  double x, y;
};

}  // namespace

// The two ends must differ, since the step is divided by the line's length; the callers return
// early when they are equal. Drawn and skipped steps alternate, beginning with a drawn one.
void TView::PatternedLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                          Pattern pattern) {
  // fDashLen serves as the walk's state below, so the caller's value is kept here and put back at
  // the end.
  const std::int64_t callersDashLen = fDashLen;
  const double minX = static_cast<double>(std::min(x1, x2));
  const double maxX = static_cast<double>(std::max(x1, x2));
  const double minY = static_cast<double>(std::min(y1, y2));
  const double maxY = static_cast<double>(std::max(y1, y2));
  const double dx = static_cast<double>(x2 - x1);
  const double dy = static_cast<double>(y2 - y1);
  const double length = std::sqrt(dx * dx + dy * dy);
  const double dash = static_cast<double>(fDashLen);
  // The direction scaled to one dash: from (0, 0) to (30, 40) the length is 50, and a dash of 5
  // gives the step (3, 4).
  const Point dashStep{dx / length * dash, dy / length * dash};
  const double dot = static_cast<double>(kDotLength);
  const Point dotStep{dx / length * dot, dy / length * dot};
  if (pattern != Pattern::Dash) fDashLen = kDotLength;  // the field says how long the next step is
  // The limits are sorted, so the test works for lines running in either direction. A line from 0
  // to 10 with dashes of 3 draws 0 to 3 and 6 to 9, then stops, because 12 lies outside; the last
  // pixel stays open.
  auto inside = [&](Point p) { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; };

  Point p{static_cast<double>(x1), static_cast<double>(y1)};
  bool draw = true;
  int dots = 0;
  // A dash length of 0 or less would never leave the starting point.
  while (dash > 0.0) {
    // Whatever length the step then taken has, the walk goes on only while a
    // dash-long step stays on the line.
    if (!inside(p) || !inside(Point{p.x + dashStep.x, p.y + dashStep.y})) break;
    const Point step = (pattern != Pattern::Dash && fDashLen == kDotLength) ? dotStep : dashStep;
    const Point q{p.x + step.x, p.y + step.y};
    if (draw) {
      // Only the drawn ends are truncated. The walk itself keeps its fractions, so slanted lines
      // do not drift.
      Line(ViewMath::Trunc(p.x), ViewMath::Trunc(p.y), ViewMath::Trunc(q.x), ViewMath::Trunc(q.y));
      if (pattern == Pattern::DashDot) {
        // The length changes on drawn steps only, so a gap is as long as the piece after it. With
        // a dash length of 3 the walk is dot 2, gap 3, dash 3, gap 2, dot 2.
        fDashLen = fDashLen == kDotLength ? callersDashLen : kDotLength;
      } else if (pattern == Pattern::DashDotDot) {
        fDashLen = kDotLength;
        // The dash is itself counted as the first of the next three pieces. The line therefore
        // opens with three dots, and after that each dash is followed by two dots before the next
        // dash.
        if (++dots == kDotsBeforeDash) {
          fDashLen = callersDashLen;
          dots = 0;
        }
      }
    }
    draw = !draw;
    p = q;
  }
  fDashLen = callersDashLen;
  // Line left the pen at the last drawn piece, which may lie short of the end. The pen position is
  // kept in scaled units.
  fPenPosX = static_cast<float>(static_cast<double>(x2) * fScale);
  fPenPosY = static_cast<float>(static_cast<double>(y2) * fScale);
}

void TView::LineDash(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  if (x1 == x2 && y1 == y2) return;
  PatternedLine(x1, y1, x2, y2, Pattern::Dash);
}

void TView::LineDot(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  if (x1 == x2 && y1 == y2) return;
  const std::int64_t callersDashLen = fDashLen;
  // With the dash length equal to the dot length, the plain dash pattern gives dots: from 0 to 10
  // it draws 0 to 2, 4 to 6 and 8 to 10.
  fDashLen = kDotLength;
  PatternedLine(x1, y1, x2, y2, Pattern::Dash);
  fDashLen = callersDashLen;
}

void TView::LineDashDot(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  if (x1 == x2 && y1 == y2) return;
  PatternedLine(x1, y1, x2, y2, Pattern::DashDot);
}

void TView::LineDashDotDot(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  if (x1 == x2 && y1 == y2) return;
  PatternedLine(x1, y1, x2, y2, Pattern::DashDotDot);
}

void TView::LineThin(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  AppendLine(x1, y1, x2, y2, kThinWidth);
}

void TView::FrameRectDash(std::int64_t top, std::int64_t left, std::int64_t bottom,
                          std::int64_t right) {
  // The same pixels as the plain frame, so that the dashes lie on its
  // outermost pixels, over a white border that shows in their gaps.
  ViewShape shape = RectangleShape(top, left, bottom, right);
  shape.borderColor = ViewConst::GetColor("255.255.255");
  Append(std::move(shape));
  // Goes round clockwise, each side starting its pattern anew with a dash at its first corner.
  LineDash(left, top, right, top);
  LineDash(right, top, right, bottom);
  LineDash(right, bottom, left, bottom);
  LineDash(left, bottom, left, top);
}

void TView::FrameRoundRectDash(std::int64_t top, std::int64_t left, std::int64_t bottom,
                               std::int64_t right, std::int64_t cornerHeight,
                               std::int64_t cornerWidth) {
  // The filled shape goes in first, so that the dashes appended later are painted over its white
  // border.
  ViewShape shape = BoxShape(ViewShape::Kind::RoundRectangle, top, left, bottom, right);
  shape.cornerHeight = static_cast<double>(cornerHeight);
  shape.cornerWidth = static_cast<double>(cornerWidth);
  shape.borderColor = ViewConst::GetColor("255.255.255");
  Append(std::move(shape));
  // Straight chamfers stand for the rounded corners.
  const std::int64_t hw = cornerWidth / 2;
  // Halves are truncated. With a corner of 20 by 20 on a box from 0 to 100, the top side runs from
  // 10 to 90 and the next chamfer from (90, 0) to (100, 10).
  const std::int64_t hh = cornerHeight / 2;
  LineDash(left + hw, top, right - hw, top);
  LineDash(right - hw, top, right, top + hh);
  LineDash(right, top + hh, right, bottom - hh);
  LineDash(right, bottom - hh, right - hw, bottom);
  LineDash(right - hw, bottom, left + hw, bottom);
  LineDash(left + hw, bottom, left, bottom - hh);
  LineDash(left, bottom - hh, left, top + hh);
  LineDash(left, top + hh, left + hw, top);
}

void TView::FrameCircleDash(std::int64_t top, std::int64_t left, std::int64_t bottom,
                            std::int64_t right) {
  const QColor penColor = fPenColor;
  // The oval is built with the fill colour as pen, so no solid outline shows between the chords.
  // The real pen colour has to be back before the chords are drawn.
  fPenColor = fFillColor;
  ViewShape shape = BoxShape(ViewShape::Kind::Oval, top, left, bottom, right);
  shape.segmentCount = kCircleSegments;
  shape.width -= 1.0;
  shape.height -= 1.0;
  Append(std::move(shape));
  fPenColor = penColor;
  fDash = false;

  // A circle of short chords: drawn from 0 to 0.2, 0.3 to 0.4 and so on.
  const std::int64_t cx = (left + right) / 2;
  const std::int64_t cy = (top + bottom) / 2;
  // The radius comes from the box's height alone; the width only places the centre.
  const std::int64_t r = (bottom - top) / 2;
  const float radius = static_cast<float>(r);
  MoveTo(cx + r, cy);
  bool drawTo = true;
  for (float t = 0.2f; t <= 6.28f; t += 0.1f) {
    const float u = radius * std::sin(t);
    // The horizontal distance follows from the circle's equation; max keeps a tiny negative
    // rounding error out of the root.
    const float v = std::sqrt(std::max(0.0f, radius * radius - u * u));
    const std::int64_t round = ViewMath::Round(v);
    // The root has no sign, so the left half, between a quarter and three quarters of a turn, is
    // mirrored here. With radius 10 and t = 0.2, u is about 1.99 and v about 9.8, giving the point
    // (cx + 10, cy + 2).
    const std::int64_t x = (t > 1.57f && t < 4.71f) ? cx - round : cx + round;
    const std::int64_t y = cy + ViewMath::Round(u);
    if (drawTo)
      LineTo(x, y);
    else
      MoveTo(x, y);
    drawTo = !drawTo;
  }
  fDash = true;
}

void TView::PolygonCloseDash() {
  if (fPolygonCount <= 0) return;
  const QColor penColor = fPenColor;
  fPenColor = fFillColor;
  // Repeats the first point to close the outline: a triangle is then walked as the pairs 1-2, 2-3
  // and 3-4. The points must stay until the dashes are drawn.
  PolygonAdd(fPolygonX[1], fPolygonY[1]);
  ViewShape figure(ViewShape::Kind::Figure);
  figure.borderOpacity = 100.0;
  figure.borderColor = fFillColor;
  figure.borderWidth = static_cast<double>(fPenWidth);
  figure.fillColor = fFillColor;
  // Figure segments are given in scaled units, whereas LineDash below gets the unscaled points.
  for (std::size_t i = 1; i < static_cast<std::size_t>(fPolygonCount); ++i)
    figure.segments.push_back(
        {static_cast<float>(fPolygonX[i]) * fScale, static_cast<float>(fPolygonY[i]) * fScale,
         static_cast<float>(fPolygonX[i + 1]) * fScale, static_cast<float>(fPolygonY[i + 1]) * fScale});
  Append(std::move(figure));
  fPenColor = penColor;
  for (std::size_t i = 1; i < static_cast<std::size_t>(fPolygonCount); ++i)
    LineDash(fPolygonX[i], fPolygonY[i], fPolygonX[i + 1], fPolygonY[i + 1]);
  // Empties the point list so that the next polygon starts afresh.
  fPolygonCount = 0;
  fPolygonX.clear();
  fPolygonY.clear();
}

void TView::FrameRectThin(std::int64_t top, std::int64_t left, std::int64_t bottom,
                          std::int64_t right) {
  // In dash mode the dashed frame replaces the thin one, and kThinWidth is not applied.
  if (fDash) {
    FrameRectDash(top, left, bottom, right);
    return;
  }
  ViewShape shape = RectangleShape(top, left, bottom, right);
  shape.borderWidth = kThinWidth;
  Append(std::move(shape));
}

void TView::HatchRect(std::int64_t top, std::int64_t left, std::int64_t bottom, std::int64_t right) {
  FrameRect(top, left, bottom, right);
  for (std::int64_t y = top; y < bottom; y += kHatchStep) Line(left, top, right, y);
  for (std::int64_t x = left; x < right; x += kHatchStep) Line(x, top, left, bottom);
}
