#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/TextBox.h"
#include "foundation/ViewConst.h"
#include "grid/FixedWidthMeasurer.h"
#include "grid/GridControl.h"
#include "grid/GridControls.h"
#include "grid/GridEditors.h"
#include "grid/TGrid.h"

// A canvas of a given size that counts the repaints asked of it.
class FakeGridCanvas : public GridCanvas {
public:
  FakeGridCanvas(std::int64_t width, std::int64_t height) : fWidth(width), fHeight(height) {}
  std::int64_t Width() const override { return fWidth; }
  std::int64_t Height() const override { return fHeight; }
  void Scroll(std::int64_t, std::int64_t) override {}
  void Invalidate(bool) override { ++fInvalidations; }
  std::int64_t Left() const override { return 10; }
  std::int64_t Top() const override { return 20; }
  void SetSize(std::int64_t width, std::int64_t height) override {
    fWidth = width;
    fHeight = height;
  }

  std::int64_t fWidth;
  std::int64_t fHeight;
  int fInvalidations = 0;
};

// A scroll bar that calls its owner's change handler when its value changes,
// as the window's real bars do.
class FakeGridScrollBar : public GridScrollBar {
public:
  std::int64_t Value() const override { return fValue; }
  void SetValue(std::int64_t value) override {
    if (value == fValue) return;
    fValue = value;
    if (fOnChange) fOnChange();
  }
  std::int64_t Maximum() const override { return fMaximum; }
  void SetMaximum(std::int64_t maximum) override { fMaximum = maximum; }
  std::int64_t PageStep() const override { return fPageStep; }
  void SetPageStep(std::int64_t step) override { fPageStep = step; }
  std::int64_t Width() const override { return fWidth; }
  std::int64_t Height() const override { return fHeight; }
  bool Enabled() const override { return true; }
  void SetMinimum(std::int64_t minimum) override { fMinimum = minimum; }
  void SetLineStep(std::int64_t step) override { fLineStep = step; }
  std::int64_t Left() const override { return fLeft; }
  std::int64_t Top() const override { return fTop; }
  void SetBounds(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) override {
    fLeft = left;
    fTop = top;
    fWidth = width;
    fHeight = height;
  }

  std::int64_t fValue = 0, fMaximum = 0, fMinimum = -5, fPageStep = 0, fLineStep = 0;
  std::int64_t fLeft = 0, fTop = 0, fWidth = 15, fHeight = 15;
  std::function<void()> fOnChange;
};

class FakeOverlay : public GridTextField {
public:
  void SetVisible(bool visible) override { fVisible = visible; }
  bool Visible() const override { return fVisible; }
  void SetBounds(std::int64_t, std::int64_t, std::int64_t, std::int64_t) override {}
  std::int64_t Height() const override { return 22; }
  void SetFocus() override {}
  bool fVisible = true;
};

// The owner's events as the grid raises them, and answers for external cells.
class FakeGridControl : public GridControl {
public:
  void DoCellChanged(std::int64_t column, std::int64_t row) override { fChanged.push_back({column, row}); }
  void DoCellClick(std::int64_t, std::int64_t) override {}
  void DoCellDoubleClick(std::int64_t, std::int64_t) override {}
  void DoHeaderRowClick(std::int64_t) override {}
  void DoHeaderColumnClick(std::int64_t) override {}
  std::string DoReadCellValue(std::int64_t column, std::int64_t row) override {
    ++fReads;
    const auto found = fExternal.find({column, row});
    return found == fExternal.end() ? "" : found->second;
  }
  void DoWriteCellValue(std::int64_t, std::int64_t, const std::string&) override {}
  void DoCellFormatText(std::int64_t column, std::int64_t row, std::string& text) override {
    ++fFormats;
    if (fFormat) text = fFormat(column, row, text);
  }
  void Draw() override {}

  std::vector<std::array<std::int64_t, 2>> fChanged;
  std::map<std::pair<std::int64_t, std::int64_t>, std::string> fExternal;
  std::function<std::string(std::int64_t, std::int64_t, const std::string&)> fFormat;
  int fReads = 0;
  int fFormats = 0;
};

// A rectangle as the view records it: centre, width and height.
using Box = std::array<double, 4>;

// The box that FrameRect(top, left, bottom, right) records.
inline Box RectBox(std::int64_t top, std::int64_t left, std::int64_t bottom, std::int64_t right) {
  return {std::round(static_cast<double>(left + right) / 2.0),
          std::round(static_cast<double>(top + bottom) / 2.0), static_cast<double>(right - left + 1),
          static_cast<double>(bottom - top + 1)};
}

// The box that FrameRoundRect and FrameOval record (truncated middle, span as size).
inline Box OvalBox(std::int64_t top, std::int64_t left, std::int64_t bottom, std::int64_t right) {
  return {static_cast<double>((left + right) / 2), static_cast<double>((top + bottom) / 2),
          static_cast<double>(right - left), static_cast<double>(bottom - top)};
}

inline Box BoxOf(const ViewShape& shape) { return {shape.X, shape.Y, shape.width, shape.height}; }

inline std::vector<Box> BoxesOf(const ShapeList& shapes, ViewShape::Kind kind) {
  std::vector<Box> boxes;
  for (const ViewShape& shape : shapes)
    if (shape.kind == kind) boxes.push_back(BoxOf(shape));
  return boxes;
}

inline std::vector<std::string> TextsOf(const ShapeList& shapes) {
  std::vector<std::string> texts;
  for (const ViewShape& shape : shapes)
    if (shape.kind == ViewShape::Kind::Text) texts.push_back(shape.text);
  return texts;
}

inline std::vector<std::array<double, 4>> GridLinesOf(const ShapeList& shapes) {
  std::vector<std::array<double, 4>> lines;
  for (const ViewShape& shape : shapes)
    if (shape.kind == ViewShape::Kind::Line) lines.push_back({shape.X, shape.Y, shape.X2, shape.Y2});
  return lines;
}

// A grid on a 400 x 100 canvas with both scroll bars, measuring 7 pixels a
// character and 15 a line; Init sizes it.
class GridTest : public ::testing::Test {
protected:
  void SetUp() override {
    grid.SetMeasurer(measurer);
    grid.fVyGrid = &control;
    rowBar.fOnChange = [this] { grid.ScrollbarYChanged(); };
    columnBar.fOnChange = [this] { grid.ScrollbarXChanged(); };
  }
  void TearDown() override { ViewConst::gIsQuitting = false; }

  void Init(std::int64_t columns, std::int64_t rows, bool gridLine = true, std::int64_t width = 100,
            std::int64_t height = 20) {
    grid.IGrid(&columnBar, &rowBar, &canvas, columns, rows, gridLine, width, height, &edit, nullptr, nullptr);
  }
  const ShapeList& Shapes() const { return *grid.fObjects; }

  FixedWidthMeasurer measurer{7.0, 15.0};
  FakeGridCanvas canvas{400, 100};
  FakeGridScrollBar rowBar;
  FakeGridScrollBar columnBar;
  FakeOverlay edit;
  FakeGridControl control;
  TGrid grid;
};
