#pragma once
#include <QImage>
#include <array>
#include <vector>

#include "view/ViewCanvas.h"
#include "view/ViewScrollBar.h"
#include "view/ViewShape.h"

// The pixels the view tests look for.
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kRed = 0xffff0000;

// A scroll bar that only remembers what the view set.
class FakeScrollBar : public ViewScrollBar {
public:
  explicit FakeScrollBar(std::int64_t length = 300) : fLength(length) {}
  std::int64_t Value() const override { return fValue; }
  void SetValue(std::int64_t value) override { fValue = value; }
  std::int64_t Maximum() const override { return fMaximum; }
  void SetMaximum(std::int64_t maximum) override { fMaximum = maximum; }
  std::int64_t PageStep() const override { return fPageStep; }
  void SetPageStep(std::int64_t step) override { fPageStep = step; }
  std::int64_t Width() const override { return fLength; }
  std::int64_t Height() const override { return fLength; }
  bool Enabled() const override { return fEnabled; }

  std::int64_t fLength;
  std::int64_t fValue = 0;
  std::int64_t fMaximum = 0;
  std::int64_t fPageStep = 1;
  bool fEnabled = true;
};

// A canvas that records the scrolls and repaints asked of it.
class FakeCanvas : public ViewCanvas {
public:
  FakeCanvas(std::int64_t width, std::int64_t height) : fWidth(width), fHeight(height) {}
  std::int64_t Width() const override { return fWidth; }
  std::int64_t Height() const override { return fHeight; }
  void Scroll(std::int64_t dx, std::int64_t dy) override { fScrolls.push_back({dx, dy}); }
  void Invalidate(bool erase) override {
    ++fInvalidations;
    fErased = erase;
  }

  std::int64_t fWidth;
  std::int64_t fHeight;
  std::vector<std::array<std::int64_t, 2>> fScrolls;
  int fInvalidations = 0;
  bool fErased = false;
};

// The end points of the line shapes of a list, in order.
inline std::vector<std::array<double, 4>> LinesOf(const ShapeList& shapes) {
  std::vector<std::array<double, 4>> lines;
  for (const ViewShape& shape : shapes)
    if (shape.kind == ViewShape::Kind::Line) lines.push_back({shape.X, shape.Y, shape.X2, shape.Y2});
  return lines;
}

using LineList = std::vector<std::array<double, 4>>;

#include <gtest/gtest.h>

#include "view/FixedWidthMeasurer.h"
#include "view/TView.h"

// A 300 x 200 view without scroll bars that measures 7 pixels a character
// and 15 a line.
class ViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    view.SetMeasurer(measurer);
    view.IView(nullptr, nullptr, &canvas, 300, 200);
  }
  const ShapeList& Shapes() const { return *view.fObjects; }
  const ViewShape& Last() const { return view.fObjects->back(); }

  FixedWidthMeasurer measurer{7.0, 15.0};
  FakeCanvas canvas{300, 200};
  TView view;
};
