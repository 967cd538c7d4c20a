#pragma once
#include <cstdint>

// What a view needs of a scroll bar. The owner adapts its real control, so
// the view can be driven and tested without a window.
class ViewScrollBar {
public:
  virtual ~ViewScrollBar() = default;
  virtual std::int64_t Value() const = 0;
  virtual void SetValue(std::int64_t value) = 0;  // also reaches the owner's change handler
  virtual std::int64_t Maximum() const = 0;
  virtual void SetMaximum(std::int64_t maximum) = 0;
  virtual std::int64_t PageStep() const = 0;
  virtual void SetPageStep(std::int64_t step) = 0;
  virtual std::int64_t Width() const = 0;   // the control's own length across the canvas
  virtual std::int64_t Height() const = 0;
  virtual bool Enabled() const = 0;
};
