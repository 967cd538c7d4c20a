/*
 * Lets the grid run without a window. Fakes for the canvas, scroll bars, overlay editors and owner
 * store what the grid tells them in public fields, which tests read or preset. The helpers turn
 * the recorded shapes into plain arrays and strings that compare with EXPECT_EQ. GridTest wires a
 * grid for drawing and leaves its size to Init, while GridEditTest builds a fixed grid with all
 * three editors and an owner that logs its events. Both set the measurer and the scroll handlers
 * before IGrid, which already draws.
 */
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ViewConst.h"
#include "grid/GridControl.h"
#include "grid/GridControls.h"
#include "grid/GridEditors.h"
#include "grid/TGrid.h"
#include "view/FixedWidthMeasurer.h"
#include "view/TextBox.h"

// The colours the grid tests draw with.
inline const QColor kBlack(0, 0, 0);
inline const QColor kWhite(255, 255, 255);
inline const QColor kGrey(200, 200, 200);
inline const QColor kRed(255, 0, 0);
inline const QColor kGreen(0, 255, 0);
inline const QColor kBlue(0, 0, 255);

// The selected cell as (column, row).
inline std::array<std::int64_t, 2> Selected(const TGrid& grid) {
  return {grid.fSelectedColumn, grid.fSelectedRow};
}

// A canvas of a given size that counts the repaints asked of it.
class FakeGridCanvas : public GridCanvas {
public:
  FakeGridCanvas(std::int64_t width, std::int64_t height) : fWidth(width), fHeight(height) {}
  std::int64_t Width() const override { return fWidth; }
  std::int64_t Height() const override { return fHeight; }
  void Scroll(std::int64_t, std::int64_t) override {}
  void Invalidate(bool) override { ++fInvalidations; }
  // Left and Top differ from zero and from each other, so an overlay placed without the canvas
  // offset, or with the two swapped, shows up. A cell at 100 in the canvas has its text field at
  // 110.
  std::int64_t Left() const override { return 10; }
  std::int64_t Top() const override { return 20; }
  // Only stores the size; it neither repaints nor counts as an invalidation.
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
    // Setting the present value is silent, which also ends the loop when a change handler sets the
    // same value again.
    if (value == fValue) return;
    // Stored before the handler runs, since the handler may read the bar. The value is not held
    // within minimum and maximum.
    fValue = value;
    if (fOnChange) fOnChange();
  }
  std::int64_t Maximum() const override { return fMaximum; }
  // Leaves the value as it is, even above the new maximum, and calls no handler.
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

  // The minimum starts at -5, so a 0 found there later shows that it was set.
  std::int64_t fValue = 0, fMaximum = 0, fMinimum = -5, fPageStep = 0, fLineStep = 0;
  std::int64_t fLeft = 0, fTop = 0, fWidth = 15, fHeight = 15;
  // Empty until a fixture's SetUp fills it, hence the test before the call in SetValue.
  std::function<void()> fOnChange;
};

// The text field for drawing tests, which remembers nothing but its visibility. It starts visible,
// so a false afterwards shows that the grid hid it. Text and style calls go to the base class's
// own versions.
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
    // Uses find and not the index operator, so reading an unknown cell gives an empty string
    // without adding an entry.
    const auto found = fExternal.find({column, row});
    return found == fExternal.end() ? "" : found->second;
  }
  void DoWriteCellValue(std::int64_t, std::int64_t, const std::string&) override {}
  void DoCellFormatText(std::int64_t column, std::int64_t row, std::string& text) override {
    // Counts the call even without a formatter, in which case the text goes back unchanged.
    ++fFormats;
    if (fFormat) text = fFormat(column, row, text);
  }
  void Draw() override {}

  // Entries are column first, then row. RecordingGridControl replaces DoCellChanged, so this list
  // stays empty there.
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
  // Takes top, left, bottom, right but returns x before y. Both edges belong to the box, hence the
  // + 1: RectBox(0, 0, 20, 50) is centre (25, 10), width 51 and height 21.
  return {static_cast<double>(left + right) / 2.0, static_cast<double>(top + bottom) / 2.0,
          static_cast<double>(right - left + 1), static_cast<double>(bottom - top + 1)};
}

// The box that FrameRoundRect and FrameOval record (truncated middle, span as size).
inline Box OvalBox(std::int64_t top, std::int64_t left, std::int64_t bottom, std::int64_t right) {
  // The division is done on integers before the cast: left 0 and right 25 give a middle of 12,
  // where RectBox gives 12.5. The width is 25, without the extra pixel.
  return {static_cast<double>((left + right) / 2), static_cast<double>((top + bottom) / 2),
          static_cast<double>(right - left), static_cast<double>(bottom - top)};
}

inline Box BoxOf(const ViewShape& shape) { return {shape.X, shape.Y, shape.width, shape.height}; }

// Keeps the drawing order, so tests can pick a cell by its index. The result is empty if no shape
// has the kind.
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

// Holds start and end points as x, y, x, y. The frame's sides are line shapes as well and are
// included.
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
    // Attached before Init, so the drawing inside IGrid already asks this control to format its
    // cells.
    grid.fVyGrid = &control;
    rowBar.fOnChange = [this] { grid.ScrollbarYChanged(); };
    columnBar.fOnChange = [this] { grid.ScrollbarXChanged(); };
  }

  void Init(std::int64_t columns, std::int64_t rows, bool gridLine = true, std::int64_t width = 100,
            std::int64_t height = 20) {
    // The column bar goes before the row bar. No popup menu or combo box is given, so tests on
    // this fixture can open neither. The drawing done here counts as the first invalidation.
    grid.IGrid(&columnBar, &rowBar, &canvas, columns, rows, gridLine, width, height, &edit, nullptr, nullptr);
  }
  // Refers to the list the grid holds at this moment; fetch it again after a Draw.
  const ShapeList& Shapes() const { return *grid.fObjects; }

  FixedWidthMeasurer measurer{7.0, 15.0};
  FakeGridCanvas canvas{400, 100};
  FakeGridScrollBar rowBar;
  FakeGridScrollBar columnBar;
  FakeOverlay edit;
  FakeGridControl control;
  // Declared last, so it is destroyed first, while the canvas, bars and control it points to still
  // exist.
  TGrid grid;
};

#include "foundation/Utf8.h"

// Overlay editors that keep what the grid sets, for the editing tests.
class FakeTextField : public GridTextField {
public:
  void SetVisible(bool visible) override { fVisible = visible; }
  bool Visible() const override { return fVisible; }
  void SetBounds(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) override {
    fBounds = {left, top, width, height};
  }
  // Gives back the height last set, as the grid places the field by it. A test can preset
  // fBounds[3]: the initial 22 over a 20-pixel cell and a 14 lead to different tops.
  std::int64_t Height() const override { return fBounds[3]; }
  void SetFocus() override { ++fFocused; }
  std::string Text() const override { return fText; }
  void SetFont(const std::string& font, std::int64_t size) override {
    fFont = font;
    fSize = size;
  }
  void SetText(const std::string& text) override { fText = text; }
  // Only the bold flag is kept; the other two are dropped.
  void SetTextStyle(bool bold, bool, bool) override { fBold = bold; }
  void SetLimitText(std::int64_t characters) override { fLimit = characters; }
  void SetAlignment(std::int64_t justification) override { fAlignment = justification; }
  void SetSelLength(std::int64_t length) override { fSelLength = length; }

  bool fVisible = false, fBold = false;
  std::array<std::int64_t, 4> fBounds{0, 0, 0, 22};
  std::string fText, fFont;
  std::int64_t fSize = 0, fLimit = 0, fAlignment = 0, fSelLength = 0;
  int fFocused = 0;
};

// The items, the chosen one and the text of a popup menu or combo box.
template <typename Base>
class FakeItemList : public Base {
public:
  void SetVisible(bool visible) override { fVisible = visible; }
  bool Visible() const override { return fVisible; }
  void SetBounds(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) override {
    fBounds = {left, top, width, height};
  }
  std::int64_t Height() const override { return fBounds[3]; }
  void SetFocus() override {}
  // Clears the items only. A popup menu's chosen index stays until SetListIndex is called.
  void DeleteAllRows() override { fItems.clear(); }
  void AddRow(const std::string& text) override { fItems.push_back(text); }
  std::int64_t IndexOfText(const std::string& text) const override {
    // The search does not stop at a match, so the last one wins: "GREEN" in Red, Green, an empty
    // item and green gives 3, not 1. Without a match the result is -1.
    std::int64_t found = -1;
    for (std::size_t i = 0; i < fItems.size(); ++i)
      if (Utf8::EqualsIgnoreCase(fItems[i], text)) found = static_cast<std::int64_t>(i);
    return found;
  }

  bool fVisible = false;
  // Starts with a height of 0, unlike the text field's 22, until SetBounds is called.
  std::array<std::int64_t, 4> fBounds{};
  std::vector<std::string> fItems;
};

class FakePopupMenu : public FakeItemList<GridPopupMenu> {
public:
  std::string Text() const override {
    // An index of -1, or one past the items, gives an empty text, so committing a popup with
    // nothing chosen empties the cell.
    return fIndex >= 0 && fIndex < static_cast<std::int64_t>(fItems.size()) ? fItems[fIndex] : "";
  }
  void SetListIndex(std::int64_t index) override { fIndex = index; }
  std::int64_t fIndex = -1;
};

// The text is kept apart from the items: setting it chooses no item, and it may match none of
// them.
class FakeComboBox : public FakeItemList<GridComboBox> {
public:
  std::string Text() const override { return fText; }
  void SetText(const std::string& text) override { fText = text; }
  // Reports the whole text as selected, counted in bytes: 3 for "two".
  std::int64_t SelLength() const override { return static_cast<std::int64_t>(fText.size()); }
  void SetSelStart(std::int64_t start) override { fSelStart = start; }
  std::string fText;
  std::int64_t fSelStart = -1;
};

// Every event of the owner, in order, as text: "click 2,3", "changed 2,3", ...
class RecordingGridControl : public FakeGridControl {
public:
  void DoCellChanged(std::int64_t c, std::int64_t r) override { Log("changed", c, r); }
  void DoCellClick(std::int64_t c, std::int64_t r) override { Log("click", c, r); }
  void DoCellDoubleClick(std::int64_t c, std::int64_t r) override { Log("double", c, r); }
  // Header events carry only one index, so the other is logged as 0: "header row 2,0" here and
  // "header column 0,1" below.
  void DoHeaderRowClick(std::int64_t c) override { Log("header row", c, 0); }
  void DoHeaderColumnClick(std::int64_t r) override { Log("header column", 0, r); }
  void DoWriteCellValue(std::int64_t c, std::int64_t r, const std::string& value) override {
    Log("write", c, r);
    // Kept where DoReadCellValue looks, so a later read of the cell returns what was written.
    fExternal[{c, r}] = value;
  }
  // Counts the requests and does not draw the grid, so the shapes stay as they were.
  void Draw() override { ++fDraws; }
  void Log(const std::string& what, std::int64_t c, std::int64_t r) {
    fEvents.push_back(what + " " + std::to_string(c) + "," + std::to_string(r));
  }
  std::vector<std::string> fEvents;
  int fDraws = 0;
};

// A 3 x 5 grid of 100 x 20 cells on a 400 x 100 canvas with every editor,
// the recording owner and a tick clock the test sets.
class GridEditTest : public ::testing::Test {
protected:
  void SetUp() override {
    grid.SetMeasurer(measurer);
    rowBar.fOnChange = [this] { grid.ScrollbarYChanged(); };
    columnBar.fOnChange = [this] { grid.ScrollbarXChanged(); };
    grid.IGrid(&columnBar, &rowBar, &canvas, 3, 5, true, 100, 20, &edit, &popup, &combo);
    // Attached after IGrid, so the drawing inside it does not reach this owner.
    grid.fVyGrid = &owner;
    // Time stands still unless a test moves ticks, so tests add 100 before a second Click that is
    // to count as a separate one.
    grid.fTickClock = [this] { return ticks; };
  }
  // Changes the stored type only; nothing is redrawn and no editor opens.
  void SetType(std::int64_t column, std::int64_t row, std::int64_t type) { grid.fCellType.Set(column, row, type); }
  // The press and release at one point, as the control hands them on.
  void Click(std::int64_t x, std::int64_t y) {
    // Both calls are needed, in this order, for a full click. Click(150, 30) selects cell 2,2 and
    // logs "click 2,2".
    grid.MouseDown(x, y);
    grid.MouseUp(x, y);
  }

  FixedWidthMeasurer measurer{7.0, 15.0};
  FakeGridCanvas canvas{400, 100};
  FakeGridScrollBar rowBar;
  FakeGridScrollBar columnBar;
  FakeTextField edit;
  FakePopupMenu popup;
  FakeComboBox combo;
  RecordingGridControl owner;
  std::int64_t ticks = 1000;
  // Last for the same reason as in GridTest: it goes before the editors, the owner and the ticks
  // its clock reads.
  TGrid grid;
};
