/*
 * Checks where a chart's title, axis labels, legend and decoration picture land, by calling one
 * drawing method at a time and reading back the pixels it painted. A test describes its chart as
 * name and value items, sets the ruler sizes its positions depend on by hand, and then looks for
 * the smallest painted rectangle. The measurer supplies fixed text widths, which makes positions
 * computable, and records the texts it was asked about, which shows what was dropped before
 * drawing.
 */
#include <gtest/gtest.h>

#include <QRect>
#include <array>
#include <stdexcept>

#include "ChartDrawingSupport.h"
#include "foundation/Colors.h"
#include "platform/Graphics.h"
#include "view/PictureTextBox.h"

namespace {

// The smallest rectangle holding every pixel of the area that differs from background.
QRect PaintedIn(const Picture& picture, const QRect& area, QColor background = Qt::white) {
  // Uniting with a null rectangle gives the other one, so an area without a differing pixel
  // returns a rectangle for which isEmpty() holds.
  QRect painted;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (QColor::fromRgb(picture.Pixel(x, y)) != background) painted |= QRect(x, y, 1, 1);
  return painted;
}

QRect PaintedAnywhere(const Picture& picture) {
  return PaintedIn(picture, QRect(0, 0, picture.Width(), picture.Height()));
}

// Packs a text style into one item value: text, two zeros, wrap flag, justification, colour ID,
// font and size, in the order TItemStyle reads them.
std::string Style(const std::string& text, int justification, bool wrap = false,
                  int colorID = 3) {
  return JoinElements({text, "0", "0", wrap ? "1" : "0", std::to_string(justification), std::to_string(colorID),
                       "Monaco", "12"});
}

// A drawing with a 600 x 400 picture made.
struct PictureDrawing : ChartDrawing {
  // The size must be set before the bitmap is made. WithSize is static because it runs while the
  // base class is still being constructed.
  explicit PictureDrawing(const Items& chart) : ChartDrawing(WithSize(chart), {}) {
    fDrawing.SetChartSize();
    EXPECT_TRUE(fDrawing.CreateChartBitmap());
  }
  static Items WithSize(Items chart) {
    chart.push_back({"ChartSize", "CustomSize|600|400"});
    return chart;
  }
};

// The box arguments are top, left, bottom, right. With a text 120 wide between 100 and 480, -2
// starts at 100 + 2, 1 centres it at 290 - 60 = 230, and other values end it two short of the
// right edge: 480 - 2 - 120 = 358.
TEST(ChartTexts, SingleLineTextStandsByItsJustification) {
  const std::pair<int, int> cases[] = {{-2, 102}, {1, 230}, {-1, 358}, {0, 358}, {5, 358}};
  for (const auto& [justification, x] : cases) {
    PictureDrawing d({});
    d.fMeasurer.fWidths["Growth"] = 120;
    TItemStyle style;
    style.Read(Style("Growth#ignored", justification));
    d->DrawTextInBox(0, 100, 40, 480, style);
    const QRect painted = PaintedAnywhere(*d->fBitmap);
    EXPECT_GE(painted.left(), x) << justification;
    // The ink of the first glyph may begin slightly right of where the text starts, hence the
    // tolerance of two pixels.
    EXPECT_LE(painted.left(), x + 2) << justification;
    // Baseline at top + line height: nothing hangs far below it.
    EXPECT_LE(painted.bottom(), 15 + 3);
    // The text from "#" on is cut off before measuring.
    EXPECT_FALSE(d.fMeasurer.Measured("Growth#ignored"));
  }
}

TEST(ChartTexts, WrappedTextIsLaidOutInTheBoxShrunkByTwo) {
  const std::string text = "A long label that wraps|and breaks";
  PictureDrawing d({});
  TItemStyle style;
  style.Read(Style(text, 1, true));
  d->DrawTextInBox(50, 20, 200, 150, style);

  PicturePtr expected = Picture::Make(600, 400);
  {
    // The block ends the Graphics before the two images are compared.
    Graphics g(*expected);
    g.SetForeColor(ViewConst::GetColorByID(3));
    g.SetTextFont("Monaco");
    g.SetTextSize(12);
    ViewConst::MyTextBox(g, text, 52, 22, 198, 148, 1);
  }
  // Ends the drawing's own painting first, so that its image is complete when compared.
  d->fContext.End();
  EXPECT_TRUE(d->fBitmap->Image() == expected->Image());
  // Two blank images would match as well, so the expected one must hold ink.
  EXPECT_FALSE(PaintedAnywhere(*expected).isEmpty());
}

TEST(ChartTexts, EmptyTextsDrawNothing) {
  PictureDrawing d({{"Margin", "40|40|30|100"}, {"ChartTitle", Style("", 1)},
                    {"VerticalLabel", ""}, {"LegendVisible", "0"}, {"RunArrays", "Run1_A"}});
  d->DrawChartTitle();
  d->DrawHorizontalLabel();
  d->DrawVerticalLabel();
  d->DrawLegend();
  EXPECT_TRUE(PaintedAnywhere(*d->fBitmap).isEmpty());
}

TEST(ChartTexts, TitleAndHorizontalLabelSpanThePlotInTheirMarginBands) {
  PictureDrawing d({{"Margin", "40|40|30|100"},
                    {"ChartTitle", Style("Growth", -2)},
                    {"HorizontalLabel", Style("YEAR#1990|1991", -2)}});
  // Stands in for the axis layout, which is not run here: left margin 40 + ruler 60 + inset 2
  // gives the 102 expected below.
  d->fLeftRuler = 60;
  d->DrawChartTitle();
  EXPECT_EQ(PaintedIn(*d->fBitmap, QRect(0, 0, 600, 40)).left(), 102);
  d->DrawHorizontalLabel();
  const QRect label = PaintedIn(*d->fBitmap, QRect(0, 370, 600, 30));
  EXPECT_EQ(label.left(), 102);
  EXPECT_TRUE(d.fMeasurer.Measured("YEAR"));
  EXPECT_FALSE(d.fMeasurer.Measured("YEAR#1990|1991"));
}

TEST(ChartTexts, WrappedVerticalLabelStandsAsAColumnInTheLeftMargin) {
  PictureDrawing d({{"Margin", "40|40|30|100"}, {"VerticalLabel", Style("D|o|l|l|a|r|s", 1, true)}});
  // Puts the lower end of the plot at 400 - 30 - 25 = 345.
  d->fBottomRuler = 25;
  d->DrawVerticalLabel();
  const QRect painted = PaintedAnywhere(*d->fBitmap);
  ASSERT_FALSE(painted.isEmpty());
  EXPECT_LT(painted.right(), 40);
  EXPECT_GT(painted.height(), 5 * painted.width());
  // Centred on the plot's height, from 40 to 345.
  EXPECT_NEAR((painted.top() + painted.bottom()) / 2, (40 + 345) / 2, 12);
}

// The widest item, 62, plus 6 on either side makes the rectangle 74 wide, and three rows of 15
// plus 12 make it 57 high. The right margin runs from 480 to 600, so its centre 540 less 37 gives
// 503, and items start at x0 = 509. Centred, "Total" moves by (62 - 50) / 2 to 515; right-aligned,
// by 12 to 521.
TEST(ChartTexts, LegendIsCentredInTheRightMarginOnThePlot) {
  const std::pair<int, std::array<int, 3>> cases[] = {
      {-2, {509, 509, 509}}, {1, {515, 509, 520}}, {-1, {521, 509, 531}}};
  for (const auto& [justification, starts] : cases) {
    PictureDrawing d({{"Margin", "40|40|30|120"},
                      {"LegendVisible", "1"},
                      {"ChartBackgroundColor", "5"},
                      {"Legend", Style("Amounts#Total|Best|Low|Unused", justification, false, 2)},
                      {"RunArrays", "Run1_A$|~Run2_A$|~Run3_A"},
                      {"RunColors", "1#3$|~1#4$|~1#6"}});
    d.fMeasurer.fWidths = {{"Total", 50}, {"Best", 62}, {"Low", 40}};
    d->fBottomRuler = 25;
    d->DrawLegend();
    const QColor frame = ViewConst::GetColorByID(2);
    const QColor background = ViewConst::GetColorByID(5);
    // The rectangle: left 503, top 164, width 74, height 57.
    EXPECT_EQ(d.Pixel(503, 164), frame);
    EXPECT_EQ(d.Pixel(576, 164), frame);
    EXPECT_EQ(d.Pixel(503, 220), frame);
    EXPECT_EQ(d.Pixel(576, 220), frame);
    EXPECT_EQ(d.Pixel(502, 164), QColor(Qt::white));
    EXPECT_EQ(d.Pixel(577, 220), QColor(Qt::white));
    EXPECT_EQ(d.Pixel(503, 221), QColor(Qt::white));
    EXPECT_EQ(d.Pixel(504, 165), background);
    // Rows of 15 pixels from 170, in the runs' colours.
    for (int row = 0; row < 3; ++row) {
      // The strip lies inside the frame's side lines, so only the row's text can differ from the
      // background.
      const QRect item = PaintedIn(*d->fBitmap, QRect(504, 170 + 15 * row, 72, 15), background);
      ASSERT_FALSE(item.isEmpty()) << row;
      EXPECT_GE(item.left(), starts[row]) << justification << " " << row;
      EXPECT_LE(item.left(), starts[row] + 2) << justification << " " << row;
    }
    // The title stands above the rectangle at x0.
    const QRect title = PaintedIn(*d->fBitmap, QRect(0, 0, 600, 164));
    EXPECT_GE(title.left(), 509);
    EXPECT_LE(title.bottom(), 163);
    // There are three runs, so the fourth legend item gets no row.
    EXPECT_FALSE(d.fMeasurer.Measured("Unused"));
  }
}

// An item list that is empty after "#" and a legend text that is empty altogether both fall back
// to the run names, even with fewer names than runs.
TEST(ChartTexts, LegendWithoutItemsShowsTheRunNames) {
  for (const char* legend : {"Amounts#", ""}) {
    PictureDrawing d({{"LegendVisible", "1"},
                      {"Legend", Style(legend, -2)},
                      {"RunArrays", "Run1_A$|~Run2_A$|~Run3_A"},
                      {"RunNames", "Total(1)$|~Total(2)"}});
    d->DrawLegend();
    EXPECT_TRUE(d.fMeasurer.Measured("Total(1)"));
    EXPECT_TRUE(d.fMeasurer.Measured("Total(2)"));
  }
}

// The position value holds corner, height, width and a fill flag. Corner 2 starts at 600 - 64 =
// 536 and corner 3 at 400 - 48 = 352. With the flag set the picture covers the whole chart, so
// that case has no outside point and marks it with -1.
TEST(ChartTexts, DecorationPictureGoesToItsCorner) {
  struct Case {
    const char* position;
    QPoint inside1, inside2, outside;
  };
  const Case cases[] = {
      {"1|48|64|0", {0, 0}, {63, 47}, {64, 47}},
      {"2|48|64|0", {536, 0}, {599, 47}, {535, 0}},
      {"3|48|64|0", {0, 352}, {63, 399}, {0, 351}},
      {"4|48|64|0", {536, 352}, {599, 399}, {535, 352}},
      {"3|48|64|1", {0, 0}, {599, 399}, {-1, -1}},
  };
  for (const Case& c : cases) {
    PictureDrawing d({{"PicturePosition", c.position}, {"PictureData", "0[18432]"}});
    ASSERT_NE(d->fPicture, nullptr);
    d->DrawPicture();
    EXPECT_EQ(d.Pixel(c.inside1.x(), c.inside1.y()), QColor(Qt::black)) << c.position;
    EXPECT_EQ(d.Pixel(c.inside2.x(), c.inside2.y()), QColor(Qt::black)) << c.position;
    if (c.outside.x() >= 0) {
      EXPECT_EQ(d.Pixel(c.outside.x(), c.outside.y()), QColor(Qt::white)) << c.position;
    }
    // Drawing gives up the picture, so it can be drawn once.
    EXPECT_EQ(d->fPicture, nullptr);
  }
}

// Corner 0 draws nothing even with the fill flag set. An unknown corner such as 7 draws nothing
// either, yet still gives up the picture.
TEST(ChartTexts, DecorationPictureOutOfPlaceIsNotDrawn) {
  PictureDrawing unplaced({{"PicturePosition", "0|48|64|1"}, {"PictureData", "0[18432]"}});
  unplaced->DrawPicture();
  EXPECT_TRUE(PaintedAnywhere(*unplaced->fBitmap).isEmpty());
  PictureDrawing elsewhere({{"PicturePosition", "7|48|64|0"}, {"PictureData", "0[18432]"}});
  elsewhere->DrawPicture();
  EXPECT_TRUE(PaintedAnywhere(*elsewhere->fBitmap).isEmpty());
  EXPECT_EQ(elsewhere->fPicture, nullptr);
}

// Uses ChartDrawing directly because PictureDrawing would already have made the bitmap.
TEST(ChartTexts, DrawingWithoutAPictureFails) {
  ChartDrawing d({{"ChartTitle", Style("Growth", 1)}}, {});
  EXPECT_THROW(d->DrawChartTitle(), std::logic_error);
}

}  // namespace
