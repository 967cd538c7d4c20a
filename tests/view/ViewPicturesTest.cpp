/*
 * Checks how the view turns calls for pictures, icons, arcs and rotated text into recorded
 * ViewShape entries. The tests draw with the fixture's view, then read the newest entry through
 * Last() or the whole list through Shapes(). Picture and icon calls give a top-left corner, while
 * the shape keeps a scaled centre, so many expected numbers are centres. A call that has nothing
 * to draw must leave the list as it was.
 */
#include <cmath>
#include <numbers>

#include "tests/view/ViewFakes.h"

namespace {

// EXPECT_TRUE records a failure without stopping, because gtest's ASSERT macros cannot be used in
// a function that returns a value. A null picture would still reach the caller.
PicturePtr MakePicture(int width, int height) {
  PicturePtr picture = Picture::Make(width, height);
  EXPECT_TRUE(picture);
  return picture;
}

}  // namespace

TEST_F(ViewTest, DrawPictureAtItsOwnSizeShowsThePictureItself) {
  const PicturePtr picture = MakePicture(40, 30);
  // The centre is the corner plus half the size: 10 + 40 / 2 = 30 across and 20 + 30 / 2 = 35
  // down.
  view.DrawPictureAt(picture, 10, 20, 40, 30);
  const ViewShape& shape = Last();
  EXPECT_EQ(shape.kind, ViewShape::Kind::Picture);
  EXPECT_EQ(shape.picture, picture);
  EXPECT_EQ(shape.X, 30.0);
  EXPECT_EQ(shape.Y, 35.0);
  EXPECT_EQ(shape.scale, 1.0);
  EXPECT_EQ(shape.fillOpacity, 100.0);
}

TEST_F(ViewTest, DrawPictureAtAnotherSizeShowsAStretchedCopy) {
  const PicturePtr picture = MakePicture(40, 30);
  picture->Image().fill(qRgb(255, 0, 0));
  view.DrawPictureAt(picture, 10, 20, 80, 30);
  const ViewShape& shape = Last();
  ASSERT_TRUE(shape.picture);
  EXPECT_NE(shape.picture, picture);
  EXPECT_EQ(shape.picture->Width(), 80);
  EXPECT_EQ(shape.picture->Height(), 30);
  EXPECT_EQ(shape.picture->Pixel(79, 29), qRgb(255, 0, 0));  // filled, not cropped
  EXPECT_EQ(shape.X, 50.0);
  EXPECT_EQ(shape.Y, 35.0);
}

TEST_F(ViewTest, DrawPictureAtMultipliesTheCentreByTheScale) {
  view.fScale = 2.0f;
  view.DrawPictureAt(MakePicture(40, 30), 10, 20, 40, 30);
  EXPECT_EQ(Last().X, 60.0);
  EXPECT_EQ(Last().Y, 70.0);
  EXPECT_EQ(Last().scale, 2.0);
}

TEST_F(ViewTest, DrawPictureAtEdgeCases) {
  view.DrawPictureAt(nullptr, 0, 0, 10, 10);
  view.DrawPictureAt(MakePicture(10, 10), 0, 0, 0, 10);  // no copy of width 0 can be made
  EXPECT_TRUE(Shapes().empty());
  view.DrawPictureAt(MakePicture(31, 31), 10, 10, 31, 31);
  EXPECT_EQ(Last().X, 25.0);  // 31 div 2 = 15
}

TEST_F(ViewTest, DrawRotatePictureAtTurnsBy57Point3DegreesARadian) {
  view.DrawRotatePictureAt(MakePicture(20, 10), 0, 0, 20, 10, 90);
  // The divisor is the rounded 57.3 and not 180 / pi, a difference that this comparison is fine
  // enough to notice.
  EXPECT_DOUBLE_EQ(Last().rotation, 90.0 / 57.3);
  EXPECT_EQ(Last().X, 10.0);
  EXPECT_EQ(Last().Y, 5.0);
}

TEST_F(ViewTest, DrawIconAtShowsLargerPicturesAtAQuarter) {
  struct Case {
    int side;
    double scale, centre;
  };
  // The centre is half the side after scaling: 128 * 0.25 / 2 = 16 and 64 * 0.25 / 2 = 8.
  for (const Case& c : {Case{32, 1.0, 16}, Case{128, 0.25, 16}, Case{64, 0.25, 8}}) {
    view.DrawIconAt(MakePicture(c.side, c.side), 0, 0);
    EXPECT_EQ(Last().scale, c.scale) << c.side;
    EXPECT_EQ(Last().X, c.centre) << c.side;
    EXPECT_EQ(Last().Y, c.centre) << c.side;
    EXPECT_TRUE(Last().whiteTransparent);
  }
  view.DrawIconAt(nullptr, 0, 0);
  view.PlotTinyIcon(0, 0, nullptr);
  EXPECT_EQ(Shapes().size(), 3u);
  view.PlotTinyIcon(7, 9, MakePicture(4, 4));
  // The tiny icon takes the given point as its centre, with no half size added.
  EXPECT_EQ(Last().X, 7.0);
  EXPECT_EQ(Last().Y, 9.0);
}

TEST_F(ViewTest, ArcSweepsClockwiseFromStartToEndPoint) {
  constexpr double kHalfPi = std::numbers::pi / 2.0;
  // The box has its centre at (50, 50). The start point (100, 50) lies to the right of it, at
  // angle 0, and the end point (50, 100) below it, a quarter turn on because y grows downwards.
  view.Arc(0, 0, 100, 100, 100, 50, 50, 100);
  const ViewShape& arc = Last();
  EXPECT_EQ(arc.kind, ViewShape::Kind::Arc);
  EXPECT_EQ((std::array<double, 4>{arc.X, arc.Y, arc.width, arc.height}),
            (std::array<double, 4>{50, 50, 100, 100}));
  EXPECT_EQ(arc.segmentCount, 40);
  EXPECT_DOUBLE_EQ(arc.startAngle, 0.0);
  EXPECT_DOUBLE_EQ(arc.arcAngle, kHalfPi);

  view.Arc(0, 0, 100, 100, 50, 100, 100, 50);  // the other way round
  EXPECT_DOUBLE_EQ(Last().startAngle, kHalfPi);
  // End minus start is negative here, 0 - pi / 2, so a full turn is added, and that turn is the
  // rounded 6.28.
  EXPECT_DOUBLE_EQ(Last().arcAngle, 6.28 - kHalfPi);
}

TEST_F(ViewTest, ArcWithEqualPointsDrawsNothing) {
  view.Arc(0, 0, 100, 100, 100, 50, 100, 50);
  EXPECT_TRUE(Shapes().empty());
}

TEST_F(ViewTest, TextOutRotateHasItsOwnPlacement) {
  view.fTextSize = 12;
  view.TextOutRotate(10, 20, "abc", 0);  // 21 wide, odd length
  EXPECT_EQ(Last().X, 21.0);
  EXPECT_EQ(Last().Y, 29.0);
  EXPECT_EQ(Last().rotation, 0.0);
  // The number is not used as an angle: 7 gives 4.71 and -1 gives 1.57. The odd length of "abc"
  // moves X from 10 to 11, while "abcd" leaves it at 10.
  view.TextOutRotate(10, 20, "abc", 7);
  EXPECT_EQ(Last().X, 11.0);
  EXPECT_EQ(Last().rotation, 4.71);
  view.TextOutRotate(10, 20, "abc", -1);
  EXPECT_EQ(Last().rotation, 1.57);
  view.TextOutRotate(10, 20, "abcd", 7);
  EXPECT_EQ(Last().X, 10.0);
}
