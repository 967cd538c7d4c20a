#pragma once
#include <cstdint>

// What a view needs of the canvas it paints into: its size, scrolling its
// content and asking for a repaint (which ends in TView::refreshCanvas).
class ViewCanvas {
public:
  virtual ~ViewCanvas() = default;
  virtual std::int64_t Width() const = 0;
  virtual std::int64_t Height() const = 0;
  // Moves the painted content and the child controls by (dx, dy) pixels.
  virtual void Scroll(std::int64_t dx, std::int64_t dy) = 0;
  // Marks the whole canvas for repainting, erasing it first when asked.
  virtual void Invalidate(bool eraseBackground) = 0;
};
