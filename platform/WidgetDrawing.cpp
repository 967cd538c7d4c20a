#include "platform/WidgetDrawing.h"

#include <climits>
#include <cmath>
#include <optional>
#include <vector>

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace {

// A style copies a control from a picture it keeps when the painter is only
// moved or scaled; under a shear too small to move any point by a
// millionth of a unit it draws the control afresh. The forwarding engine
// takes the shear back off.
const QTransform kFreshControls(1, 1e-9, 0, 1, 0, 0);

// A paint engine that hands every call on to a target painter. QPainter
// gives it the state (pen, brush, transform to device pixels, clips) and
// the primitives; it keeps the target's own placement and clip under them,
// confines each widget to its area (the engine's system clip, which the
// widget painting sets), and turns text items back into text.
class ForwardingEngine : public QPaintEngine {
public:
  ForwardingEngine(QPainter& target, qreal pixelRatio)
      : QPaintEngine(AllFeatures), fTarget(target), fPixelRatio(pixelRatio) {}

  int fPicturesLeftOut = 0;
  qreal PixelRatio() const { return fPixelRatio; }

  bool begin(QPaintDevice*) override {
    fTarget.save();
    fTargetTransform = fTarget.transform();
    fBase = kFreshControls.inverted() * QTransform::fromScale(1 / fPixelRatio, 1 / fPixelRatio) * fTargetTransform;
    if (fTarget.hasClipping()) fTargetClip = fTarget.clipPath();
    fKeptHints = fTarget.renderHints() & QPainter::LosslessImageRendering;
    fTargetOpacity = fTarget.opacity();
    return true;
  }
  bool end() override {
    fTarget.restore();
    return true;
  }
  Type type() const override { return User; }

  void updateState(const QPaintEngineState& state) override {
    const DirtyFlags flags = state.state();
    if (flags & DirtyBrush) fTarget.setBrush(state.brush());
    if (flags & DirtyBrushOrigin) fTarget.setBrushOrigin(state.brushOrigin());
    if (flags & DirtyBackground) fTarget.setBackground(state.backgroundBrush());
    if (flags & DirtyBackgroundMode) fTarget.setBackgroundMode(state.backgroundMode());
    if (flags & DirtyHints) {
      const QPainter::RenderHints wanted = state.renderHints() | fKeptHints;
      fTarget.setRenderHints(~wanted, false);
      fTarget.setRenderHints(wanted, true);
    }
    if (flags & DirtyCompositionMode) fTarget.setCompositionMode(state.compositionMode());
    if (flags & DirtyOpacity) fTarget.setOpacity(fTargetOpacity * state.opacity());
    // A clip comes in the coordinates of the transform of its own state.
    if (flags & DirtyClipPath) {
      KeepClip(state.transform().map(state.clipPath()), state.clipOperation());
    } else if (flags & DirtyClipRegion) {
      QPainterPath path;
      path.addRegion(state.clipRegion());
      KeepClip(state.transform().map(path), state.clipOperation());
    } else if (flags & DirtyClipEnabled) {
      fClipEnabled = state.isClipEnabled();
    }
    if (flags & DirtyTransform) fTransform = state.transform();
    // A clip stays where it was set as the transform changes; the target
    // writes it out again only when it changes.
    if (flags & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled) || systemClip() != fSystemClip)
      PlaceClip();
    else if (flags & DirtyTransform)
      fTarget.setTransform(fTransform * fBase);
    if (flags & DirtyPen) fPen = state.pen();
    if (flags & DirtyPen || (flags & DirtyTransform && fPen.isCosmetic())) fTarget.setPen(TargetPen());
  }

  void drawRects(const QRect* rects, int count) override {
    Follow();
    fTarget.drawRects(rects, count);
  }
  void drawRects(const QRectF* rects, int count) override {
    Follow();
    fTarget.drawRects(rects, count);
  }
  void drawLines(const QLine* lines, int count) override {
    Follow();
    fTarget.drawLines(lines, count);
  }
  void drawLines(const QLineF* lines, int count) override {
    Follow();
    fTarget.drawLines(lines, count);
  }
  void drawEllipse(const QRectF& rect) override {
    Follow();
    fTarget.drawEllipse(rect);
  }
  void drawEllipse(const QRect& rect) override {
    Follow();
    fTarget.drawEllipse(rect);
  }
  void drawPath(const QPainterPath& path) override {
    Follow();
    fTarget.drawPath(path);
  }
  void drawPoints(const QPointF* points, int count) override {
    Follow();
    fTarget.drawPoints(points, count);
  }
  void drawPoints(const QPoint* points, int count) override {
    Follow();
    fTarget.drawPoints(points, count);
  }
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    ForwardPolygon(points, count, mode);
  }
  void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
    ForwardPolygon(points, count, mode);
  }
  void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override {
    if (fPicturesLeftOut > 0) return;
    Follow();
    fTarget.drawPixmap(rect, pixmap, source);
  }
  void drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                 Qt::ImageConversionFlags flags) override {
    if (fPicturesLeftOut > 0) return;
    Follow();
    fTarget.drawImage(rect, image, source, flags);
  }
  void drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap, const QPointF& offset) override {
    if (fPicturesLeftOut > 0) return;
    Follow();
    fTarget.drawTiledPixmap(rect, pixmap, offset);
  }

  // QPainter draws a text item's background and its lines (underline,
  // strike-out) itself; the target gets the bare glyphs, placed as the
  // screen places them (the target's own metrics may run wider or narrower
  // and cut a caption at its control's edge), with their text.
  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    Follow();
    QFont font = item.font();
    font.setUnderline(false);
    font.setOverline(false);
    font.setStrikeOut(false);
    QTextLayout layout(item.text(), font);
    layout.setTextOption(QTextOption(Qt::AlignLeft));
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return;
    const Qt::BGMode mode = fTarget.backgroundMode();
    fTarget.setBackgroundMode(Qt::TransparentMode);
    for (const QGlyphRun& run : layout.glyphRuns()) fTarget.drawGlyphRun(at - QPointF(0, line.ascent()), run);
    fTarget.setBackgroundMode(mode);
  }

private:
  template <class Point>
  void ForwardPolygon(const Point* points, int count, PolygonDrawMode mode) {
    Follow();
    if (mode == PolylineMode)
      fTarget.drawPolyline(points, count);
    else
      fTarget.drawPolygon(points, count, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
  }

  void KeepClip(const QPainterPath& path, Qt::ClipOperation operation) {
    fClipEnabled = operation != Qt::NoClip;
    if (operation != Qt::IntersectClip) fClips.clear();
    if (operation != Qt::NoClip) fClips.push_back(path);
  }

  // The system clip changes from one widget to the next without a state
  // change.
  void Follow() {
    if (systemClip() != fSystemClip) PlaceClip();
  }

  // The target's clip, then the system clip and the painter's clips (both in
  // device pixels), then the painter's transform over the target's.
  void PlaceClip() {
    fSystemClip = systemClip();
    fTarget.setTransform(fTargetTransform);
    if (fTargetClip)
      fTarget.setClipPath(*fTargetClip);
    else
      fTarget.setClipping(false);
    fTarget.setTransform(fBase);
    if (!fSystemClip.isEmpty()) fTarget.setClipRegion(fSystemClip, Qt::IntersectClip);
    if (fClipEnabled)
      for (const QPainterPath& clip : fClips) fTarget.setClipPath(clip, Qt::IntersectClip);
    fTarget.setTransform(fTransform * fBase);
  }

  // A cosmetic pen is as wide as pixels of the screen, which the target
  // would take for its own device's: it keeps its width in widget units.
  QPen TargetPen() const {
    if (!fPen.isCosmetic()) return fPen;
    QPen pen = fPen;
    const qreal unitsScale = std::sqrt(std::abs(fTransform.determinant())) / fPixelRatio;
    pen.setCosmetic(false);
    pen.setWidthF((fPen.widthF() > 0 ? fPen.widthF() : 1) / (unitsScale > 0 ? unitsScale : 1));
    return pen;
  }

  QPainter& fTarget;
  const qreal fPixelRatio;
  QTransform fTargetTransform, fBase, fTransform;
  std::optional<QPainterPath> fTargetClip;
  QPainter::RenderHints fKeptHints;
  qreal fTargetOpacity = 1;
  QRegion fSystemClip;
  std::vector<QPainterPath> fClips;
  bool fClipEnabled = false;
  QPen fPen;
};

// A device the widget's size at pixelRatio, with the widget screen's
// resolution for fonts sized in points, whose painting goes to the target.
class ForwardingDevice : public QPaintDevice {
public:
  ForwardingDevice(QPainter& target, QSize size, qreal pixelRatio, int dpi)
      : fEngine(target, pixelRatio), fSize(size), fPixelRatio(pixelRatio), fDpi(dpi) {}
  ~ForwardingDevice() override = default;
  QPaintEngine* paintEngine() const override { return &fEngine; }

protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: return static_cast<int>(std::ceil(fSize.width() * fPixelRatio));
      case PdmHeight: return static_cast<int>(std::ceil(fSize.height() * fPixelRatio));
      case PdmWidthMM: return static_cast<int>(fSize.width() * 25.4 / fDpi);
      case PdmHeightMM: return static_cast<int>(fSize.height() * 25.4 / fDpi);
      case PdmNumColors: return INT_MAX;
      case PdmDepth: return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return fDpi;
      case PdmDevicePixelRatio: return static_cast<int>(std::ceil(fPixelRatio));
      case PdmDevicePixelRatioScaled: return static_cast<int>(fPixelRatio * devicePixelRatioFScale());
    }
    return 0;
  }

private:
  mutable ForwardingEngine fEngine;
  QSize fSize;
  qreal fPixelRatio;
  int fDpi;
};

}  // namespace

// QWidget::render places the region's top-left corner at its offset.
void RenderWidgetAsDrawing(QWidget& widget, QPainter& painter, QPoint offset, const QRegion& region,
                           QWidget::RenderFlags flags, qreal pixelRatio) {
  const QRegion painted = region.isEmpty() ? QRegion(widget.rect()) : region & widget.rect();
  if (painted.isEmpty()) return;
  ForwardingDevice device(painter, widget.size(), pixelRatio, widget.logicalDpiY());
  QPainter forwarding(&device);
  forwarding.setTransform(kFreshControls);
  widget.render(&forwarding, offset + painted.boundingRect().topLeft(), painted, flags);
}

bool PaintsPixels(const QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  return engine && (engine->type() == QPaintEngine::Raster || engine->type() == QPaintEngine::OpenGL2);
}

qreal PicturePixelRatio(const QPainter& painter) {
  if (const auto* forwarding = dynamic_cast<const ForwardingEngine*>(painter.paintEngine()))
    return forwarding->PixelRatio();
  return painter.device() ? painter.device()->devicePixelRatio() : 1;
}

PicturesLeftOut::PicturesLeftOut(QPainter& painter) : fEngine(painter.paintEngine()) {
  if (auto* forwarding = dynamic_cast<ForwardingEngine*>(fEngine)) ++forwarding->fPicturesLeftOut;
}

PicturesLeftOut::~PicturesLeftOut() {
  if (auto* forwarding = dynamic_cast<ForwardingEngine*>(fEngine)) --forwarding->fPicturesLeftOut;
}
