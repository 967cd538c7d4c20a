#pragma once
#include <cstdint>

#include "view/ViewCanvas.h"
#include "view/ViewScrollBar.h"

// What the grid needs of the canvas and the scroll bars of the window that
// holds it: besides what the view uses, their places and sizes, so that the
// grid can follow a new canvas size and move its bars along.

class GridCanvas : public ViewCanvas {
public:
  virtual std::int64_t Left() const = 0;  // in the window
  virtual std::int64_t Top() const = 0;
  virtual void SetSize(std::int64_t width, std::int64_t height) = 0;
  // Repaints the rectangle at once, its background erased first; a canvas
  // that cannot paint at once asks for a repaint of the whole.
  virtual void RepaintNow(std::int64_t /*x*/, std::int64_t /*y*/, std::int64_t /*width*/,
                          std::int64_t /*height*/) {
    Invalidate(true);
  }
};

class GridScrollBar : public ViewScrollBar {
public:
  virtual void SetMinimum(std::int64_t minimum) = 0;
  virtual void SetLineStep(std::int64_t step) = 0;
  virtual std::int64_t Left() const = 0;  // in the window
  virtual std::int64_t Top() const = 0;
  virtual void SetBounds(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) = 0;
};
