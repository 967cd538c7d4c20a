/*
 * Checks how text boxes are drawn on and measured for pictures by comparing whole images: one
 * picture is drawn by the function under test, another by plain DrawString calls at positions
 * worked out by hand, and the two must match pixel for pixel. A separate measuring Graphics, set
 * to the same font and size as the rendered pictures, supplies the widths and line heights behind
 * those positions, so expectations follow the installed font. The global gView is shared state: a
 * test that needs a current view sets it, and it is cleared after each test. The stub tests use a
 * new picture's own text settings instead of the fixture's font.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <string>

#include "foundation/ViewConst.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "tests/view/ViewFakes.h"
#include "view/PictureTextBox.h"
#include "view/TView.h"
#include "view/TextBox.h"

using namespace ViewConst;

namespace {

// What drawing does to a white picture of the given size, in the font the
// fixture sets.
QImage Render(int width, int height, const std::function<void(Graphics&)>& draw) {
  PicturePtr picture = Picture::Make(width, height);
  Graphics g(*picture);
  g.SetTextFont("Helvetica");
  g.SetTextSize(12);
  draw(g);
  // Painting has to end here, because the returned image is built before g is destroyed at the end
  // of the function.
  g.Painter().end();
  return picture->Image();
}

// The smallest rectangle holding every pixel that is not white.
QRect InkBounds(const QImage& image) {
  // Starts as a null rectangle, and uniting that with a pixel gives just the pixel. An image with
  // no ink therefore returns an empty rectangle, which callers test with isEmpty().
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != kWhite) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

class PictureTextBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    metrics = Picture::Make(10, 10);
    g = std::make_unique<Graphics>(*metrics);
    g->SetTextFont("Helvetica");
    g->SetTextSize(12);
    h = g->TextHeight();
  }
  // gView points at this fixture's own view, so leaving it set would give the next test a dangling
  // pointer.
  void TearDown() override { gView = nullptr; }

  // A current view at scale 1, as every view is after its start.
  void MakeCurrentView(float scale = 1.0f) {
    view.fScale = scale;
    gView = &view;
  }

  // Declared before g, which draws on it, so that it is destroyed after g.
  PicturePtr metrics;
  std::unique_ptr<Graphics> g;
  std::int64_t h = 0;
  TView view;
};

}  // namespace

TEST_F(PictureTextBoxTest, OneLineIsCentredVerticallyAndPlacedByJustification) {
  const std::string text = "Total";
  const int w = g->StringWidth(text);
  // Box top 10, left 20, bottom 50, right 180: middle (100, 30).
  struct Case {
    std::int64_t justification;
    int x;
  };
  for (const Case c : {Case{TextJustifyCentre, 100 - w / 2}, Case{TextJustifyRight, 180 - w},
                       Case{TextJustifyLeft, 20}, Case{0, 20}}) {
    // The trailing space and return must be dropped before placing; if they were measured, the
    // centred and right-aligned texts would shift left of the expected x.
    const QImage drawn =
        Render(200, 60, [&](Graphics& p) { MyTextBox(p, text + " \r", 10, 20, 50, 180, c.justification); });
    const QImage expected =
        Render(200, 60, [&](Graphics& p) { p.DrawString(text, c.x, static_cast<int>(30 + h / 2 + 2)); });
    // Two blank images would also be equal, so the ink check keeps the comparison from passing on
    // nothing.
    EXPECT_FALSE(InkBounds(drawn).isEmpty());
    EXPECT_EQ(drawn, expected) << "justification " << c.justification;
  }
}

TEST_F(PictureTextBoxTest, WrappedLinesHangFromTheTopAndStopBelowTheBox) {
  // Baselines at top + 2 + h, top + 2 + 2h; a line is drawn while its y (not
  // its baseline) is at most bottom.
  const std::int64_t top = 10, bottom = 10 + 2 + h;
  const QImage drawn =
      Render(200, 100, [&](Graphics& p) { MyTextBox(p, "one|two|three", top, 20, bottom, 180, -2); });
  const QImage expected = Render(200, 100, [&](Graphics& p) {
    p.DrawString("one", 20, static_cast<int>(top + 2 + h));
    p.DrawString("two", 20, static_cast<int>(top + 2 + 2 * h));
  });
  EXPECT_FALSE(InkBounds(drawn).isEmpty());
  EXPECT_EQ(drawn, expected);
}

TEST_F(PictureTextBoxTest, WrappedTextLeavesInkOnlyInsideTheBox) {
  const int top = 20, left = 30, bottom = 170, right = 150;
  const QImage drawn = Render(220, 220, [&](Graphics& p) {
    MyTextBox(p, "Retirement income lasts longer when withdrawals follow the markets closely", top,
              left, bottom, right, TextJustifyCentre);
  });
  const QRect ink = InkBounds(drawn);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_GE(ink.left(), left);
  // QRect::right() is the last column inside the rectangle, so the ink must end before column 150.
  EXPECT_LT(ink.right(), right);
  EXPECT_GE(ink.top(), top);
  EXPECT_LE(ink.bottom(), bottom);
  EXPECT_GT(ink.height(), 3 * h);  // wrapped over several lines
}

TEST_F(PictureTextBoxTest, CalcOfAFittingTextAddsTwo) {
  const std::int64_t w = g->StringWidth("Vertical axis");
  std::int64_t top = 20, left = 5, bottom = 0, right = 0;
  MyCalcTextBox(*g, "Vertical axis  ", top, left, bottom, right, 0);  // 0 wraps at 1000
  EXPECT_EQ(top, 20);
  EXPECT_EQ(left, 5);
  // One line of height h plus 2, with the two trailing spaces left out of the width below.
  EXPECT_EQ(bottom, 20 + h + 2);
  EXPECT_EQ(right, 5 + w + 2);

  top = 0, left = 0;
  MyCalcTextBox(*g, "i", top, left, bottom, right, 100);
  EXPECT_EQ(right, 10 + 2);  // never narrower than 10
}

TEST_F(PictureTextBoxTest, CalcOfWrappedLinesCountsEveryLine) {
  MakeCurrentView();
  std::int64_t top = 20, left = 5, bottom = 0, right = 0;
  MyCalcTextBox(*g, "a|b|c", top, left, bottom, right, 300);
  EXPECT_EQ(bottom, 20 + 3 * h + 2);
  EXPECT_EQ(right, 5 + 300 + 2);

  // The wrap width follows the view's scale.
  view.fScale = 2.0f;
  top = 20, left = 5;
  MyCalcTextBox(*g, "a|b|c", top, left, bottom, right, 300);
  EXPECT_EQ(right, 5 + 600 + 2);

  // Without a current view the lines start one pixel lower.
  gView = nullptr;
  top = 20, left = 5;
  MyCalcTextBox(*g, "a|b|c", top, left, bottom, right, 300);
  EXPECT_EQ(bottom, 20 + 1 + 3 * h + 2);
}

TEST_F(PictureTextBoxTest, CalcWrapsAtTheWidthAndKeepsFivePixels) {
  MakeCurrentView();
  std::int64_t top = 0, left = 0, bottom = 0, right = 0;
  // The width has room for "word word" but not for the third word, which gives two lines.
  MyCalcTextBox(*g, "word word word", top, left, bottom, right, g->StringWidth("word word") + 1);
  EXPECT_EQ(bottom, 2 * h + 2);

  top = 0, left = 0;
  MyCalcTextBox(*g, "ab", top, left, bottom, right, 1);
  // The width of 1 plus the usual 2 would give 3, but the result does not go below 5.
  EXPECT_EQ(right, 5);
}

TEST_F(PictureTextBoxTest, StubOfAShortMessageIsTwoHundredByThirty) {
  PicturePtr stub = PictureStub("No Data!");
  ASSERT_NE(stub, nullptr);
  EXPECT_EQ(stub->Width(), 200);
  EXPECT_EQ(stub->Height(), 30);

  // The expected picture sets no font, since the stub is drawn with a new picture's settings. The
  // inner block destroys the Graphics before the image is read.
  PicturePtr expected = Picture::Make(200, 30);
  {
    Graphics p(*expected);
    p.DrawString("No Data!", 10, 20);
  }
  EXPECT_FALSE(InkBounds(stub->Image()).isEmpty());
  EXPECT_EQ(stub->Image(), expected->Image());
}

TEST_F(PictureTextBoxTest, StubOfALongMessageIsAsLargeAsItsText) {
  PicturePtr scratch = Picture::Make(10, 10);
  Graphics plain(*scratch);  // a new picture's settings
  const std::int64_t lineHeight = plain.TextHeight();

  const std::string oneLine = "Chart Has Undefined Data File: Summary.xml";  // 42 characters
  PicturePtr stub = PictureStub(oneLine);
  ASSERT_NE(stub, nullptr);
  EXPECT_EQ(stub->Width(), std::max(plain.StringWidth(oneLine), 10) + 22);
  EXPECT_EQ(stub->Height(), lineHeight + 42);

  MakeCurrentView();
  std::string wrapped;
  // Twelve copies of 15 characters make 180, enough to need several lines.
  for (int i = 0; i < 12; ++i) wrapped += "Too Much Data! ";
  stub = PictureStub(wrapped);
  ASSERT_NE(stub, nullptr);
  EXPECT_EQ(stub->Width(), 602);
  // The division drops any remainder, so the equality below proves that the height is 42 plus a
  // whole number of lines.
  const std::int64_t lines = (stub->Height() - 42) / lineHeight;
  EXPECT_GE(lines, 2);
  EXPECT_EQ(stub->Height(), 42 + lines * lineHeight);

  // A short text with a forced break: two lines from baseline 22 + h on, at x = 20.
  stub = PictureStub("A|B");
  ASSERT_NE(stub, nullptr);
  EXPECT_EQ(stub->Width(), 602);
  EXPECT_EQ(stub->Height(), 42 + 2 * lineHeight);
  PicturePtr expected = Picture::Make(602, static_cast<int>(42 + 2 * lineHeight));
  {
    Graphics p(*expected);
    p.DrawString("A", 20, static_cast<int>(22 + lineHeight));
    p.DrawString("B", 20, static_cast<int>(22 + 2 * lineHeight));
  }
  // Ink taller than one line shows that both letters were drawn.
  EXPECT_GT(InkBounds(stub->Image()).height(), lineHeight);
  EXPECT_EQ(stub->Image(), expected->Image());
}
