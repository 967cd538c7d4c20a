#pragma once
#include <cstdint>

#include "grid/ViewCanvas.h"
#include "grid/ViewScrollBar.h"

// What the grid needs of the canvas and the scroll bars of the window that
// holds it: besides what the view uses, their places and sizes, so that the
// grid can follow a new canvas size and move its bars along.

class GridCanvas : public ViewCanvas {
public:
  virtual std::int64_t Left() const = 0;  // in the window
  virtual std::int64_t Top() const = 0;
  virtual void SetSize(std::int64_t width, std::int64_t height) = 0;
};

class GridScrollBar : public ViewScrollBar {
public:
  virtual void SetMinimum(std::int64_t minimum) = 0;
  virtual void SetLineStep(std::int64_t step) = 0;
  virtual std::int64_t Left() const = 0;  // in the window
  virtual std::int64_t Top() const = 0;
  virtual void SetBounds(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) = 0;
};
