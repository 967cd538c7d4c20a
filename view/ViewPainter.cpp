/*
 * Paints a list of view shapes through a QPainter, in list order, so later shapes cover earlier
 * ones. Paint sets the offset and the render hints, and PaintShape works out the origin and any
 * rotation before it picks the routine for the shape's kind. Those routines set pen, brush, font
 * and antialiasing through helpers that remember the last value and skip a call that would change
 * nothing. The remembered state has to match the painter's real state, so it is discarded when a
 * rotated shape's restore may have changed it.
 */
#include "view/ViewPainter.h"

#include <QFontMetricsF>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Fonts.h"

namespace {

// Whole coordinates name a pixel, while Qt places them on the pixel's top left corner. The half
// moves strokes and boxes to the pixel's middle.
constexpr double kPixelCentre = 0.5;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

QColor WithOpacity(QColor colour, double percent) {
  if (percent >= 100.0) return colour;
  // Multiplies the alpha the colour already has: half transparent at 50 percent ends up at a
  // quarter. Percentages below 0 count as 0.
  colour.setAlphaF(static_cast<float>(colour.alphaF() * std::clamp(percent / 100.0, 0.0, 1.0)));
  return colour;
}

// The box of a centred shape, shrunk so that a border of the given width
// is drawn inside it.
QRectF CentredBox(const ViewShape& shape, double ox, double oy, double inset) {
  // The size is scaled here, but X and Y arrive scaled already.
  const double w = shape.width * shape.scale;
  const double h = shape.height * shape.scale;
  QRectF box(shape.X + ox - w / 2.0, shape.Y + oy - h / 2.0, w, h);
  // Half the border comes off each side, since a stroke straddles its path. A box 20 wide with
  // border 4 gives a path 16 wide, and the stroke brings it back to 20.
  return box.adjusted(inset / 2.0, inset / 2.0, -inset / 2.0, -inset / 2.0);
}

// The tolerance absorbs the tiny errors that fractional scales leave behind.
bool OnPixelEdge(double v) { return std::abs(v - std::round(v)) < 1e-9; }

bool OnPixelEdges(const QRectF& box) {
  return OnPixelEdge(box.left()) && OnPixelEdge(box.top()) && OnPixelEdge(box.right()) &&
         OnPixelEdge(box.bottom());
}

QImage WhiteToTransparent(const QImage& source) {
  // A fixed 32-bit format lets each row be read as QRgb values. The result is a separate image, so
  // the picture itself keeps its white.
  QImage image = source.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((row[x] & 0x00ffffffu) == 0x00ffffffu) row[x] = 0;
  }
  return image;
}

}  // namespace

void ViewPainter::Paint(const ShapeList& shapes, double dx, double dy) {
  fDx = dx;
  fDy = dy;
  fG.save();
  fG.setRenderHint(QPainter::Antialiasing, true);
  // Must agree with the hint just set, because UseAntialiasing skips the call when the flag
  // already matches.
  fAntialiased = true;
  fG.setRenderHint(QPainter::TextAntialiasing, true);
  for (const ViewShape& shape : shapes) PaintShape(shape);
  fG.restore();
}

void ViewPainter::PaintShape(const ViewShape& shape) {
  const bool placedByEdges =
      shape.kind == ViewShape::Kind::Text || shape.kind == ViewShape::Kind::Picture;
  // Texts and pictures are positioned by their edges, so the half pixel would only blur them.
  const double half = placedByEdges ? 0.0 : kPixelCentre;
  double ox = fDx + half;
  double oy = fDy + half;
  const bool rotated = shape.rotation != 0.0;
  // An upright rectangle chooses for itself; every other shape is
  // antialiased (set before a save, so that the restore keeps it).
  if (shape.kind != ViewShape::Kind::Rectangle || rotated) UseAntialiasing(true);
  if (rotated) {
    // Turn about the shape's position: draw with that position at the origin.
    fG.save();
    // Move first, then turn: in the opposite order the offset itself would be turned about the
    // canvas origin.
    fG.translate(shape.X + ox, shape.Y + oy);
    fG.rotate(shape.rotation * kDegreesPerRadian);
    // The paint routines add ox and oy to the shape's position, so the negated position puts it
    // exactly on the new origin. The offset and the half pixel are already in the translation.
    ox = -shape.X;
    oy = -shape.Y;
  }
  switch (shape.kind) {
    case ViewShape::Kind::Rectangle: PaintRectangle(shape, ox, oy); break;
    case ViewShape::Kind::RoundRectangle: PaintRoundRectangle(shape, ox, oy); break;
    case ViewShape::Kind::Oval: PaintOval(shape, ox, oy); break;
    case ViewShape::Kind::Arc: PaintArc(shape, ox, oy); break;
    case ViewShape::Kind::Line: PaintLine(shape, ox, oy); break;
    case ViewShape::Kind::Figure: PaintFigure(shape, ox, oy); break;
    case ViewShape::Kind::Text: PaintText(shape, ox, oy); break;
    case ViewShape::Kind::Picture: PaintPicture(shape, ox, oy); break;
  }
  if (rotated) {
    fG.restore();  // which may bring back an older font, pen and brush
    fContextFontStale = true;
    // Forgetting pen and brush makes the next shape set them again instead of trusting values from
    // before the restore.
    fPenUse = PenUse::kNone;
    fBrushColour.reset();
  }
}

void ViewPainter::UseAntialiasing(bool on) {
  if (on == fAntialiased) return;
  fG.setRenderHint(QPainter::Antialiasing, on);
  fAntialiased = on;
}

// Returns the scaled border width, which the callers pass to CentredBox as the inset.
double ViewPainter::UseFillAndBorder(const ViewShape& shape) {
  UseBrush(WithOpacity(shape.fillColor, shape.fillOpacity));
  return UseBorder(shape);
}

double ViewPainter::UseBorder(const ViewShape& shape) {
  const double width = std::max(shape.borderWidth * shape.scale, 0.0);
  UseStrokePen(WithOpacity(shape.borderColor, shape.borderOpacity), width);
  return width;
}

void ViewPainter::UseStrokePen(const QColor& colour, double width) {
  // Qt draws a pen of width 0 as a thin line one pixel wide, so no border has to be NoPen. Once
  // that is set, the colour makes no difference and is not compared.
  if (width <= 0.0) {
    if (fPenUse == PenUse::kStroke && fPenWidth <= 0.0) return;
    fG.setPen(Qt::NoPen);
  } else {
    if (fPenUse == PenUse::kStroke && fPenWidth == width && fPenColour == colour) return;
    // Square caps reach half a pixel past both ends: a line covers its end pixels.
    fG.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  }
  fPenUse = PenUse::kStroke;
  fPenColour = colour;
  fPenWidth = width;
}

void ViewPainter::UseTextPen(const QColor& colour) {
  // A stroke pen of the same colour does not count as a match, which is why the kind of use is
  // remembered too.
  if (fPenUse == PenUse::kText && fPenColour == colour) return;
  fG.setPen(colour);
  fPenUse = PenUse::kText;
  fPenColour = colour;
}

void ViewPainter::UseBrush(const QColor& colour) {
  // After a reset fBrushColour holds no value and equals no colour, so the brush is set again.
  if (fBrushColour == colour) return;
  fG.setBrush(colour);
  fBrushColour = colour;
}

void ViewPainter::PaintRectangle(const ViewShape& shape, double ox, double oy) {
  // Filled in pieces: a stroked outline leaves its antialiased corners pale.
  const QRectF outer = CentredBox(shape, ox, oy, 0.0);
  // Capped at half the box so that opposite borders cannot overlap: a box 10 wide with border 8
  // gets 5, which leaves no inner part.
  const double border = std::min({shape.borderWidth * shape.scale, outer.width() / 2.0, outer.height() / 2.0});
  const QColor fill = WithOpacity(shape.fillColor, shape.fillOpacity);
  const QColor edge = WithOpacity(shape.borderColor, shape.borderOpacity);
  // A box on whole pixels is filled without antialiasing: its edges stay
  // crisp, and Qt fills it on its fast path. Any other box is antialiased.
  const bool wholePixels = shape.rotation == 0.0 && OnPixelEdges(outer) && OnPixelEdge(border);
  // A rotated rectangle never counts as on whole pixels, so antialiasing stays on inside the save
  // and the flag still holds after the restore.
  UseAntialiasing(!wholePixels);
  // Without a border, or with one of the fill's colour, a single fill covers the whole box.
  if (border <= 0.0 || edge == fill) {
    fG.fillRect(outer, fill);
    return;
  }
  const QRectF inner = outer.adjusted(border, border, -border, -border);
  fG.fillRect(inner, fill);
  // Top and bottom strips run the full width and the side strips only between them. Each corner is
  // painted once, so a translucent border does not darken there.
  fG.fillRect(QRectF(outer.left(), outer.top(), outer.width(), border), edge);
  fG.fillRect(QRectF(outer.left(), inner.bottom(), outer.width(), border), edge);
  fG.fillRect(QRectF(outer.left(), inner.top(), border, inner.height()), edge);
  fG.fillRect(QRectF(inner.right(), inner.top(), border, inner.height()), edge);
}

void ViewPainter::PaintRoundRectangle(const ViewShape& shape, double ox, double oy) {
  const double border = UseFillAndBorder(shape);
  // The shape holds corner diameters and Qt wants radii, hence the division by 2.
  fG.drawRoundedRect(CentredBox(shape, ox, oy, border), shape.cornerWidth * shape.scale / 2.0,
                     shape.cornerHeight * shape.scale / 2.0);
}

void ViewPainter::PaintOval(const ViewShape& shape, double ox, double oy) {
  const double border = UseFillAndBorder(shape);
  fG.drawEllipse(CentredBox(shape, ox, oy, border));
}

void ViewPainter::PaintArc(const ViewShape& shape, double ox, double oy) {
  const double border = UseFillAndBorder(shape);
  // Qt counts angles counter-clockwise in sixteenths of a degree; ours grow
  // clockwise on the screen.
  const int start = static_cast<int>(std::lround(-shape.startAngle * kDegreesPerRadian * 16.0));
  // A sweep of 1.57 radians becomes -1439, just under the 1440 sixteenths of a right angle. The
  // minus sign turns the direction round.
  const int span = static_cast<int>(std::lround(-shape.arcAngle * kDegreesPerRadian * 16.0));
  // A pie joins both ends of the arc to the centre, so the fill covers the wedge and the border
  // follows its straight sides too.
  fG.drawPie(CentredBox(shape, ox, oy, border), start, span);
}

void ViewPainter::PaintLine(const ViewShape& shape, double ox, double oy) {
  UseBorder(shape);
  fG.drawLine(QPointF(shape.X + ox, shape.Y + oy), QPointF(shape.X2 + ox, shape.Y2 + oy));
}

void ViewPainter::PaintFigure(const ViewShape& shape, double ox, double oy) {
  // Without segments front() below would have nothing to refer to.
  if (shape.segments.empty()) return;
  UseFillAndBorder(shape);
  QPolygonF outline;
  outline.reserve(static_cast<qsizetype>(shape.segments.size()) + 1);
  const double x = shape.X + ox;
  const double y = shape.Y + oy;
  // Takes the first segment's start and then each segment's end, so it relies on every segment
  // starting where the one before ended, as PolygonClose builds them.
  outline << QPointF(shape.segments.front().x1 + x, shape.segments.front().y1 + y);
  for (const ShapeSegment& segment : shape.segments)
    outline << QPointF(segment.x2 + x, segment.y2 + y);
  fG.drawPolygon(outline);
}

const QFont& ViewPainter::FontFor(const ViewShape& shape) {
  // Compared field by field, the name last: most texts share the font before.
  const auto size = static_cast<std::int64_t>(std::lround(static_cast<double>(shape.size) * shape.scale));
  // The size compared is the scaled one: 12 at scale 1.5 asks for 18, so a change of scale alone
  // makes a new font.
  if (!fFont || size != fFontStyle.size || shape.bold != fFontStyle.bold || shape.italic != fFontStyle.italic ||
      shape.underline != fFontStyle.underline || shape.font != fFontStyle.font) {
    fFontStyle = TextStyle{shape.font, size, shape.bold, shape.italic, shape.underline};
    fFont = Fonts::Make(fFontStyle.font, fFontStyle.PixelSize(), fFontStyle.bold, fFontStyle.italic,
                        fFontStyle.underline);
    // The painter still holds the earlier font; PaintText hands over the new one when it sees this
    // flag.
    fContextFontStale = true;
  }
  return *fFont;
}

void ViewPainter::PaintText(const ViewShape& shape, double ox, double oy) {
  const QFont& font = FontFor(shape);
  // A negative width means not measured yet. Text and width are then kept in the shape for later
  // paints, so changing its text, font, size or scale after that requires a negative width again.
  if (shape.paintedWidth < 0.0) {
    shape.paintedText = QString::fromStdString(shape.text);
    shape.paintedWidth = QFontMetricsF(font).horizontalAdvance(shape.paintedText);
  }
  if (fContextFontStale) {
    fG.setFont(font);
    fContextFontStale = false;
  }
  UseTextPen(WithOpacity(shape.fillColor, shape.fillOpacity));
  // Glyphs start on a whole pixel, where the font engine draws them crisp and fast.
  const double left = std::round(shape.X + ox - shape.paintedWidth / 2.0);
  // The y given to drawText is the baseline, and only the left edge is rounded.
  fG.drawText(QPointF(left, shape.Y + oy), shape.paintedText);
}

void ViewPainter::PaintPicture(const ViewShape& shape, double ox, double oy) {
  if (!shape.picture) return;
  const QImage& image = shape.picture->Image();
  const double w = image.width() * shape.scale;
  const double h = image.height() * shape.scale;
  // The target is centred on the shape's position, which is why the drawing methods add half the
  // picture's size.
  const QRectF target(shape.X + ox - w / 2.0, shape.Y + oy - h / 2.0, w, h);
  const double opacity = std::clamp(shape.fillOpacity / 100.0, 0.0, 1.0);
  const double before = fG.opacity();
  // Multiplied with the opacity already in force, which is put back at the end so that the next
  // shape is not faded too.
  if (opacity < 1.0) fG.setOpacity(before * opacity);
  // Smoothing is needed only when picture pixels do not map one to one to the canvas; at scale 1
  // and upright it stays off. The hint is set either way, as the picture before may have left the
  // other value.
  const bool resampled = shape.scale != 1.0 || shape.rotation != 0.0;
  fG.setRenderHint(QPainter::SmoothPixmapTransform, resampled);
  if (shape.whiteTransparent)
    fG.drawImage(target, WhiteToTransparent(image));
  else
    fG.drawImage(target, image);
  if (opacity < 1.0) fG.setOpacity(before);
}
