/*
 * Keeps the page, scroll and input state of a view and paints its retained shapes. IView comes
 * first: it enables drawing, attaches bars and canvas, and sizes the page picture. After that
 * refreshCanvas copies the visible part of the page and paints fObjects over it, both shifted by
 * the scroll bar values. The same values turn canvas positions into page positions in SetCtrlKeys
 * and bound the visible part in GetClipRect. Page size, canvas size and scroll ranges depend on
 * each other, so SetScrollbarScale has to run again after a size changes.
 */
#include "view/TView.h"

#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <chrono>

#include "foundation/Colors.h"
#include "foundation/ViewConst.h"
#include "platform/WidgetDrawing.h"
#include "view/QtTextMeasurer.h"
#include "view/TDocument.h"
#include "view/ViewCanvas.h"
#include "view/ViewMath.h"
#include "view/ViewPainter.h"
#include "view/ViewScrollBar.h"

namespace {

// Pixels by which ScrollPointIntoView shrinks the visible box, so that a point close to its edge
// also causes scrolling.
constexpr std::int64_t kScrollMargin = 10;

// Sixtieths of a second since an arbitrary start.
std::int64_t TickCount() {
  using namespace std::chrono;
  // Multiplies before dividing to keep short times: 50 ms gives 3 ticks, while dividing first
  // would give 0.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() * 60 / 1000;
}

std::int64_t PageOffset(const ViewScrollBar* bar) { return bar ? bar->Value() : 0; }

}  // namespace

// The list exists from the start because Append and refreshCanvas dereference fObjects without a
// test.
TView::TView() : fObjects(std::make_shared<ShapeList>()), fMeasurer(&QtTextMeasurer::Shared()) {}

TView::~TView() {
  // A view set up later may have taken over gView, and its registration must survive the end of
  // this one.
  if (ViewConst::gView == this) ViewConst::gView = nullptr;
}

void TView::IView(ViewScrollBar* xScrollBar, ViewScrollBar* yScrollBar, ViewCanvas* canvas,
                  std::int64_t pageWidth, std::int64_t pageHeight) {
  fEnableDraw = true;
  fXScrollbar = xScrollBar;
  fYScrollbar = yScrollBar;
  fCanvas = canvas;
  fPrintFontAdjustment = 0;
  ViewConst::gView = this;
  fTimer = std::make_unique<QTimer>();
  fOffPageColor = QColor(100, 100, 100);
  fPageEdgeColor = QColor(0, 0, 0);
  fDash = false;
  fDashLen = 3;
  fPolygonCount = 0;
  fPenWidth = 1;
  fPenColor = ViewConst::GetColor("0.0.0");
  fFillColor = ViewConst::GetColor("255.255.255");
  fScale = 1.0f;
  fInverseScale = 1.0f;
  fPicDepth = 32;
  fOpacity = 100;
  // Has to be set before SetPicSize, which fills the new page with fPicColor.
  fPicColor = ViewConst::GetColor("255.255.255");
  SetPicSize(pageWidth, pageHeight);
  fObjects = std::make_shared<ShapeList>();
  // Comes last, as the ranges need the page picture, its size and the canvas set above.
  SetScrollbarScale();
}

// A zero side keeps the old picture but records the zero, so refreshCanvas finds no page area left
// to copy. A side that is negative or too large drops the picture instead.
void TView::SetPicSize(std::int64_t width, std::int64_t height) {
  fPicWidth = width;
  fPicHeight = height;
  if (width != 0 && height != 0) {
    // Sizes beyond the picture caps (or negative) give no page picture.
    // A page of the same size keeps its memory (SetBackgroundColor refills it).
    const bool fits = width > 0 && height > 0 && width <= Picture::kMaxSide && height <= Picture::kMaxSide;
    fPic = fits ? Picture::Remake(std::move(fPic), static_cast<int>(width), static_cast<int>(height)) : nullptr;
  }
  SetBackgroundColor(fPicColor);
}

void TView::SetBackgroundColor(const QColor& colour) {
  fPicColor = colour;
  if (!fPic || fPicWidth <= 0 || fPicHeight <= 0) return;
  // The page's rectangle, which after a zero size is empty.
  QPainter g(&fPic->Image());
  // Source mode replaces the pixels, alpha included; with normal blending the old page would show
  // through a translucent colour.
  g.setCompositionMode(QPainter::CompositionMode_Source);
  g.fillRect(QRect(0, 0, static_cast<int>(std::min<std::int64_t>(fPicWidth, fPic->Width())),
                   static_cast<int>(std::min<std::int64_t>(fPicHeight, fPic->Height()))),
             colour);
}

void TView::SetScrollbarScale() {
  struct Axis {
    ViewScrollBar* bar;
    std::int64_t page;
    std::int64_t canvas;
  };
  // Without a page picture the bars keep their former ranges.
  if (!fPic) return;
  const std::int64_t canvasWidth = fCanvas ? fCanvas->Width() : 0;
  const std::int64_t canvasHeight = fCanvas ? fCanvas->Height() : 0;
  for (const Axis& axis : {Axis{fXScrollbar, fPicWidth, canvasWidth},
                           Axis{fYScrollbar, fPicHeight, canvasHeight}}) {
    if (!axis.bar) continue;
    if (axis.canvas >= axis.page) {
      axis.bar->SetMaximum(0);
    } else {
      // The highest value puts the page's end at the canvas's end: a page of 1000 on a canvas of
      // 300 scrolls from 0 to 700, in page steps of 300.
      axis.bar->SetMaximum(axis.page - axis.canvas);
      axis.bar->SetPageStep(axis.canvas);
    }
  }
}

void TView::ScrollbarXChanged() {
  if (!fCanvas || !fXScrollbar) return;
  const std::int64_t value = fXScrollbar->Value();
  // The content moves against the bar: going from 40 to 100 scrolls the canvas by -60.
  // fLastScrollerX then has to take the new value, or the next difference would be wrong.
  fCanvas->Scroll(fLastScrollerX - value, 0);
  fLastScrollerX = fXScrollbar->Value();
  fCanvas->Invalidate(true);
}

void TView::ScrollbarYChanged() {
  if (!fCanvas || !fYScrollbar) return;
  const std::int64_t value = fYScrollbar->Value();
  fCanvas->Scroll(0, fLastScrollerY - value);
  fLastScrollerY = fYScrollbar->Value();
  fCanvas->Invalidate(true);
}

// The corners may come in either order. They are canvas positions, and adding the scroll values
// gives the matching part of the page.
void TView::refreshCanvas(QPainter& g, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                          std::int64_t y2) {
  if (!fEnableDraw) return;
  const std::int64_t left = std::min(x1, x2);
  const std::int64_t top = std::min(y1, y2);
  std::int64_t width = std::max(x1, x2) - left;
  std::int64_t height = std::max(y1, y2) - top;
  const std::int64_t scrollX = PageOffset(fXScrollbar);
  const std::int64_t scrollY = PageOffset(fYScrollbar);
  const std::int64_t sourceX = left + scrollX;
  const std::int64_t sourceY = top + scrollY;
  // Cuts the copy at the page's edge: with a page 500 wide, scrolled by 400, a repaint of 200
  // copies only 100. Past the edge the width becomes negative and the page is skipped, yet the
  // shapes are still painted.
  if (sourceX + width > fPicWidth) width = fPicWidth - sourceX;
  if (sourceY + height > fPicHeight) height = fPicHeight - sourceY;
  const QRect source(static_cast<int>(sourceX), static_cast<int>(sourceY), static_cast<int>(width),
                     static_cast<int>(height));
  const QPoint at(static_cast<int>(left), static_cast<int>(top));
  // Only the page's colour is drawn into the page picture (SetBackgroundColor),
  // so a drawing that stays lines (a printed page) gets the colour.
  if (fPic && width > 0 && height > 0) {
    if (PaintsPixels(g))
      g.drawImage(at, fPic->Image(), source);
    else
      g.fillRect(QRect(at, source.size()), fPicColor);
  }
  ViewPainter(g).Paint(*fObjects, static_cast<double>(-scrollX), static_cast<double>(-scrollY));
}

void TView::refreshBackground(QPainter& g) {
  if (!fEnableDraw || !fCanvas) return;
  g.save();
  QPen edge(fPageEdgeColor, 1);
  // A cosmetic pen stays one device pixel wide under whatever scaling the painter has.
  edge.setCosmetic(true);
  const std::int64_t canvasWidth = fCanvas->Width();
  const std::int64_t canvasHeight = fCanvas->Height();
  g.fillRect(QRectF(fPicWidth, fPicHeight, canvasWidth - fPicWidth, canvasHeight - fPicHeight),
             fOffPageColor);
  // The strip beside the page is placed without a scroll shift, so it is right only at value 0. A
  // canvas at least as wide as the page has that value, because SetScrollbarScale sets the maximum
  // to 0.
  if (fXScrollbar && fXScrollbar->Value() == 0) {
    g.fillRect(QRectF(fPicWidth, 0, canvasWidth, fPicHeight + 1), fOffPageColor);
    g.setPen(edge);
    g.drawLine(QPointF(fPicWidth, 0), QPointF(fPicWidth, fPicHeight + 1));
  }
  if (fYScrollbar && fYScrollbar->Value() == 0) {
    g.fillRect(QRectF(0, fPicHeight, fPicWidth + 1, canvasHeight), fOffPageColor);
    g.setPen(edge);
    g.drawLine(QPointF(0, fPicHeight), QPointF(fPicWidth, fPicHeight));
  }
  g.restore();
}

// Puts the current shapes aside and starts an empty list. There is one level only: a second save
// replaces the list kept by the first.
void TView::CanvasSave() {
  fSavedObjects = fObjects;
  fObjects = std::make_shared<ShapeList>();
}

// Needs an earlier CanvasSave, else fObjects becomes null. Shapes added since the save are dropped
// unless someone else holds their list.
void TView::CanvasRestore() { fObjects = fSavedObjects; }

// Takes the length of each bar as the visible length and stops at the page's edge: a bar 300 wide
// at value 800 on a page of 1000 gives 800 to 1000. An axis without a bar gives the whole page.
void TView::GetClipRect(std::int64_t& top, std::int64_t& left, std::int64_t& bottom,
                        std::int64_t& right) {
  if (fXScrollbar) {
    left = fXScrollbar->Value();
    right = std::min(fPicWidth, left + fXScrollbar->Width());
  } else {
    left = 0;
    right = fPicWidth;
  }
  if (fYScrollbar) {
    top = fYScrollbar->Value();
    bottom = std::min(fPicHeight, top + fYScrollbar->Height());
  } else {
    top = 0;
    bottom = fPicHeight;
  }
}

void TView::GetExtentRect(std::int64_t& top, std::int64_t& left, std::int64_t& bottom,
                          std::int64_t& right) {
  top = 0;
  left = 0;
  bottom = fPicHeight;
  right = fPicWidth;
}

void TView::ScrollPointIntoView(std::int64_t x, std::int64_t y) {
  std::int64_t top = 0, left = 0, bottom = 0, right = 0;
  GetClipRect(top, left, bottom, right);
  ViewConst::InsetRect(top, left, bottom, right, kScrollMargin, kScrollMargin);
  if (ViewConst::PtInRect(top, left, bottom, right, x, y)) return;
  if (fXScrollbar) fXScrollbar->SetValue(ViewMath::Round(static_cast<double>(static_cast<float>(x) * fScale)));
  if (fYScrollbar) fYScrollbar->SetValue(ViewMath::Round(static_cast<double>(static_cast<float>(y) * fScale)));
}

// Calls must not be nested: a second one would save the 1.0 set here, and EnableScaling could not
// bring back the real scale.
void TView::DisableScaling() {
  fSaveScale = fScale;
  fScale = 1.0f;
  fSaveInverseScale = fInverseScale;
  fInverseScale = 1.0f;
}

void TView::EnableScaling() {
  fScale = fSaveScale;
  fInverseScale = fSaveInverseScale;
}

void TView::SetCtrlKeys(std::int64_t x, std::int64_t y, bool mouseDown) {
  const bool scrollsX = fXScrollbar && fXScrollbar->Enabled();
  const bool scrollsY = fYScrollbar && fYScrollbar->Enabled();
  // Turns the canvas position into a page position: x 50 with the bar at 200 gives 250. A missing
  // or disabled bar adds nothing.
  ViewConst::GetMouseX = scrollsX ? x + fXScrollbar->Value() : x;
  ViewConst::GetMouseY = scrollsY ? y + fYScrollbar->Value() : y;
  // The Ctrl key stands for the Command key too, as on other desktops.
  const Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
  ViewConst::IsCommandKeyDown = keys.testFlag(Qt::ControlModifier);
  ViewConst::IsControlKeyDown = keys.testFlag(Qt::ControlModifier);
  ViewConst::IsShiftKeyDown = keys.testFlag(Qt::ShiftModifier);
  ViewConst::IsOptionKeyDown = keys.testFlag(Qt::AltModifier);
  ViewConst::IsMouseKeyDown = QGuiApplication::mouseButtons() != Qt::NoButton;
  // Moves and releases update position and keys only, so they do not disturb the click sequence.
  if (!mouseDown) return;
  const std::int64_t now = TickCount();
  const std::int64_t elapsed = now - fLastTicks;
  fLastTicks = now;
  // A repeated click must hit exactly the same page position, so scrolling in between also breaks
  // the sequence.
  if (elapsed < ViewConst::API_GetDblTime() && fLastGetMouseX == ViewConst::GetMouseX &&
      fLastGetMouseY == ViewConst::GetMouseY) {
    // Reads Doubleclick before it is set: the second quick click finds false and makes a double
    // click, the third finds true and makes a triple one. Further quick clicks stay triple.
    ViewConst::TrippleClick = ViewConst::Doubleclick;
    ViewConst::Doubleclick = true;
  } else {
    ViewConst::Doubleclick = false;
    ViewConst::TrippleClick = false;
  }
  fLastGetMouseX = ViewConst::GetMouseX;
  fLastGetMouseY = ViewConst::GetMouseY;
}

void TView::DoSetupMenus() {
  // A view without a document leaves the menus alone.
  if (fDocument) fDocument->DoSetupMenus();
}

void TView::DoMouseCommand(std::int64_t, std::int64_t) { ForceRedraw(); }
