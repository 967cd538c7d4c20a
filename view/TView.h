#pragma once
#include <QColor>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Picture.h"
#include "view/TextMeasurer.h"
#include "view/ViewShape.h"

class QPainter;
class TDocument;
class ViewCanvas;
class ViewScrollBar;

// A retained drawing surface over a page picture. Drawing operations only
// append shapes to fObjects; the canvas owner paints page and shapes, shifted
// by the scroll bars, through refreshCanvas. The grid engine derives from it
// and sets the pen, fill and font fields directly between drawing calls.
class TView {
public:
  TView();
  virtual ~TView();  // clears gView when it is this view
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  virtual void DoIdle() {}
  virtual void BumpChangeCount() {}
  virtual void EraseScreen() {}
  virtual void Draw(bool /*invalidate*/) {}
  virtual void ForceRedraw() {}
  virtual void DoMouseCommand(std::int64_t x, std::int64_t y);
  virtual void DoMenuCommand(std::int64_t) {}
  virtual void ScrollbarXChanged();
  virtual void ScrollbarYChanged();
  virtual void SetScrollbarScale();
  virtual void refreshBackground(QPainter& g);
  virtual void refreshCanvas(QPainter& g, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                             std::int64_t y2);
  virtual void IView(ViewScrollBar* xScrollBar, ViewScrollBar* yScrollBar, ViewCanvas* canvas,
                     std::int64_t pageWidth, std::int64_t pageHeight);
  virtual void SetCtrlKeys(std::int64_t x, std::int64_t y, bool mouseDown);
  virtual void TextOut(std::int64_t x, std::int64_t y, const std::string& text);
  virtual void SetPicSize(std::int64_t width, std::int64_t height);
  virtual void DoSetupMenus();
  virtual void FrameRect(std::int64_t top, std::int64_t left, std::int64_t bottom, std::int64_t right);
  virtual void MoveTo(std::int64_t x, std::int64_t y);
  virtual void LineTo(std::int64_t x, std::int64_t y);
  virtual void Line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
  virtual void FrameRoundRect(std::int64_t top, std::int64_t left, std::int64_t bottom,
                              std::int64_t right, std::int64_t cornerHeight, std::int64_t cornerWidth);
  virtual void PolygonAdd(std::int64_t x, std::int64_t y);
  virtual void PolygonClose();
  virtual void PenNormal();
  virtual void FrameOval(std::int64_t top, std::int64_t left, std::int64_t bottom, std::int64_t right);
  virtual std::int64_t StringWidth(const std::string& text);
  virtual std::int64_t StringHeight(const std::string& text);
  virtual void DisableScaling();
  virtual void EnableScaling();
  virtual void HatchRect(std::int64_t top, std::int64_t left, std::int64_t bottom, std::int64_t right);
  virtual void GetClipRect(std::int64_t& top, std::int64_t& left, std::int64_t& bottom,
                           std::int64_t& right);
  virtual void DrawIconAt(const PicturePtr& picture, std::int64_t x, std::int64_t y);
  virtual void FrameRectDash(std::int64_t top, std::int64_t left, std::int64_t bottom,
                             std::int64_t right);
  virtual void FrameRoundRectDash(std::int64_t top, std::int64_t left, std::int64_t bottom,
                                  std::int64_t right, std::int64_t cornerHeight,
                                  std::int64_t cornerWidth);
  virtual void LineDash(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
  virtual void FrameCircleDash(std::int64_t top, std::int64_t left, std::int64_t bottom,
                               std::int64_t right);
  virtual void DrawPictureAt(const PicturePtr& picture, std::int64_t x, std::int64_t y,
                             std::int64_t width, std::int64_t height);
  virtual void PlotTinyIcon(std::int64_t x, std::int64_t y, const PicturePtr& picture);
  virtual void GetExtentRect(std::int64_t& top, std::int64_t& left, std::int64_t& bottom,
                             std::int64_t& right);
  virtual void SetBackgroundColor(const QColor& colour);
  virtual void PolygonCloseDash();
  virtual void ScrollPointIntoView(std::int64_t x, std::int64_t y);
  virtual void CanvasSave();
  virtual void CanvasRestore();
  virtual std::string LengthAdjustedName(const std::string& text, std::int64_t maxWidth);
  virtual void Arc(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                   std::int64_t startX, std::int64_t startY, std::int64_t endX, std::int64_t endY);
  virtual void TextOutRotate(std::int64_t x, std::int64_t y, const std::string& text,
                             std::int64_t direction);
  virtual void DrawRotatePictureAt(const PicturePtr& picture, std::int64_t x, std::int64_t y,
                                   std::int64_t width, std::int64_t height, std::int64_t degrees);
  virtual void LineDot(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
  virtual void LineDashDot(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
  virtual void LineDashDotDot(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
  virtual void LineThin(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
  virtual void FrameRectThin(std::int64_t top, std::int64_t left, std::int64_t bottom,
                             std::int64_t right);

  // Measures texts with another measurer (tests); the view does not own it.
  void SetMeasurer(TextMeasurer& measurer) { fMeasurer = &measurer; }

  PicturePtr fPic;
  std::int64_t fPicDepth = 0;
  std::int64_t fPicHeight = 0;
  std::int64_t fPicWidth = 0;
  QColor fOffPageColor;
  QColor fPageEdgeColor;
  ViewCanvas* fCanvas = nullptr;
  ViewScrollBar* fXScrollbar = nullptr;
  ViewScrollBar* fYScrollbar = nullptr;
  std::int64_t fLastScrollerX = 0;
  std::int64_t fLastScrollerY = 0;
  bool fForClipboard = false;
  std::int64_t fActiveHL = 0;
  ShapeListPtr fObjects;
  std::string fTextFont;
  std::int64_t fTextSize = 0;
  std::int64_t fLastTicks = 0;
  std::int64_t fPenWidth = 0;
  QColor fPenColor;
  QColor fFillColor;
  float fScale = 0.0f;
  float fPenPosX = 0.0f;
  float fPenPosY = 0.0f;
  std::int64_t fPolygonCount = 0;
  std::vector<std::int64_t> fPolygonX;  // 1-based: index 0 holds nothing
  std::vector<std::int64_t> fPolygonY;
  bool fTextItalic = false;
  bool fTextBold = false;
  bool fTextUnderline = false;
  std::int64_t fOpacity = 0;
  float fInverseScale = 0.0f;
  float fSaveScale = 0.0f;
  float fSaveInverseScale = 0.0f;
  std::int64_t fLastGetMouseX = 0;
  std::int64_t fLastGetMouseY = 0;
  std::int64_t fScaleFactor = 0;
  TDocument* fDocument = nullptr;
  bool fDash = false;
  std::int64_t fDashLen = 0;
  QColor fPicColor;
  ShapeListPtr fSavedObjects;
  bool fEnableDraw = false;
  bool fIsPrinting = false;
  std::int64_t fPrintFontAdjustment = 0;
  bool fTextStrikeThrough = false;
  std::int64_t fPattern = 0;
  std::unique_ptr<QTimer> fTimer;

protected:
  // Shapes with the pen, fill and scale fields most operations give them.
  ViewShape FilledShape(ViewShape::Kind kind) const;
  // A filled shape centred on the truncated middle of the box, as large as its span.
  ViewShape BoxShape(ViewShape::Kind kind, std::int64_t top, std::int64_t left, std::int64_t bottom,
                     std::int64_t right) const;
  // A filled shape covering the pixels from left to right and top to bottom.
  ViewShape RectangleShape(std::int64_t top, std::int64_t left, std::int64_t bottom,
                           std::int64_t right) const;
  ViewShape TextShape(const std::string& text) const;
  // A straight line in the pen colour; the pen moves to its end.
  void AppendLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, double width);
  ViewShape PictureShape(const PicturePtr& picture) const;
  // The picture, or a copy stretched to width x height, with its top-left at (x, y).
  void AppendSizedPicture(const PicturePtr& picture, std::int64_t x, std::int64_t y,
                          std::int64_t width, std::int64_t height, double rotation);
  void Append(ViewShape shape) { fObjects->push_back(std::move(shape)); }
  enum class Pattern { Dash, DashDot, DashDotDot };
  // Walks a patterned line in steps along it, appending every drawn step
  // through Line; the pen ends at the line's end.
  void PatternedLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                     Pattern pattern);
  TextStyle CurrentTextStyle() const;

private:
  TextMeasurer* fMeasurer;
};
