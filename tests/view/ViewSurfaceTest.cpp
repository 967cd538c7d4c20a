/*
 * Tests the view as a scrollable surface: the page picture and shape list that IView sets up,
 * painting into a canvas, scrolling, clipping, click counting and the link to a document. Painting
 * tests fill a QImage with a marker colour, paint through refreshCanvas and read pixels back, so a
 * pixel that still has the marker was not painted. Several tests call IView again to attach scroll
 * bars or to change the page size. The current view and the mouse state live in ViewConst globals,
 * so they outlast a single view.
 */
#include <QPainter>
#include <memory>

#include "foundation/GlobalsVy.h"
#include "foundation/ViewConst.h"
#include "tests/view/ViewFakes.h"
#include "view/TDocument.h"

namespace {

constexpr QRgb kMarker = 0xff00ff00;  // what a canvas holds before a paint

QImage Canvas(int width = 300, int height = 200) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(kMarker);
  return image;
}

// The corners are in canvas pixels with x before y, unlike the top, left order of FrameRect. The
// painter is destroyed on return, which ends painting before the caller reads the image.
void Paint(TView& view, QImage& image, std::int64_t x1, std::int64_t y1, std::int64_t x2,
           std::int64_t y2) {
  QPainter g(&image);
  view.refreshCanvas(g, x1, y1, x2, y2);
}

// QImage::pixel returns alpha along with the colour, so the expected value must be given with its
// alpha as well.
bool AllPixels(const QImage& image, QRgb colour) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != colour) return false;
  return true;
}

}  // namespace

TEST_F(ViewTest, IViewMakesAWhitePageAnEmptyListAndTheCurrentView) {
  ASSERT_TRUE(view.fPic);
  EXPECT_EQ(view.fPic->Width(), 300);
  EXPECT_EQ(view.fPic->Height(), 200);
  EXPECT_EQ(view.fPic->Image().depth(), 32);
  EXPECT_TRUE(Shapes().empty());
  EXPECT_EQ(ViewConst::gView, &view);
  EXPECT_EQ(view.fDashLen, 3);
  EXPECT_EQ(view.fPenWidth, 1);
  EXPECT_EQ(view.fOpacity, 100);
  EXPECT_FLOAT_EQ(view.fScale, 1.0f);
  EXPECT_EQ(view.fOffPageColor, QColor(100, 100, 100));
  QImage image = Canvas();
  Paint(view, image, 0, 0, 300, 200);
  EXPECT_TRUE(AllPixels(image, kWhite));
}

TEST_F(ViewTest, CornersMayComeInEitherOrder) {
  view.fFillColor = kRed;
  view.FrameRect(10, 10, 20, 20);
  QImage forward = Canvas();
  QImage backward = Canvas();
  Paint(view, forward, 0, 0, 300, 200);
  Paint(view, backward, 300, 200, 0, 0);
  EXPECT_EQ(forward, backward);
}

// IView makes its view the current one, so gView points to second after both calls. A dying view
// may clear gView only if it is the current view itself; otherwise destroying first would lose the
// live second.
TEST(ViewLifetime, DestroyingTheCurrentViewClearsIt) {
  auto first = std::make_unique<TView>();
  auto second = std::make_unique<TView>();
  first->IView(nullptr, nullptr, nullptr, 10, 10);
  second->IView(nullptr, nullptr, nullptr, 10, 10);
  first.reset();  // not the current view: gView stays
  EXPECT_EQ(ViewConst::gView, second.get());
  second.reset();
  EXPECT_EQ(ViewConst::gView, nullptr);
}

TEST_F(ViewTest, PaintsPageAndShapesAtTheHorizontalScrollOffset) {
  FakeScrollBar xBar;
  view.IView(&xBar, nullptr, &canvas, 500, 200);
  // Page column 50 lands on canvas column 0 once the bar stands at 50.
  view.fPic->SetPixel(50, 0, qRgb(0, 0, 255));  // first page column shown
  view.fFillColor = kRed;
  // Pen and fill are the same red, so border and interior pixels can be checked alike.
  view.fPenColor = kRed;
  view.FrameRect(100, 120, 110, 130);  // page x 120 to 130
  xBar.SetValue(50);
  QImage image = Canvas();
  Paint(view, image, 0, 0, 300, 200);
  EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255));
  // Canvas x is page x minus the scroll value: 120 - 50 = 70 and 130 - 50 = 80. Columns 69 and 81
  // are therefore just outside the frame.
  EXPECT_EQ(image.pixel(70, 100), qRgb(255, 0, 0));  // page x 120
  EXPECT_EQ(image.pixel(80, 110), qRgb(255, 0, 0));  // page x 130, inclusive
  EXPECT_EQ(image.pixel(69, 105), kWhite);
  EXPECT_EQ(image.pixel(81, 105), kWhite);
}

TEST_F(ViewTest, ScrolledPastThePageCopiesOnlyWhatThePageHas) {
  FakeScrollBar xBar;
  view.IView(&xBar, nullptr, &canvas, 500, 200);
  xBar.SetValue(250);
  QImage image = Canvas();
  Paint(view, image, 0, 0, 300, 200);
  // The page has 500 - 250 = 250 columns left, which fill canvas columns 0 to 249.
  EXPECT_EQ(image.pixel(249, 10), kWhite);
  EXPECT_EQ(image.pixel(250, 10), kMarker);
}

TEST_F(ViewTest, PaintsNothingWhileDrawingIsOff) {
  view.fEnableDraw = false;
  // The frame is recorded although drawing is off; its black border appears once drawing is on
  // again.
  view.FrameRect(0, 0, 10, 10);
  QImage image = Canvas();
  Paint(view, image, 0, 0, 300, 200);
  EXPECT_TRUE(AllPixels(image, kMarker));
  view.fEnableDraw = true;
  Paint(view, image, 0, 0, 300, 200);
  EXPECT_EQ(image.pixel(5, 5), kWhite);
  EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));  // the frame's black border
}

TEST(ViewScrollbarScale, MaximumAndPageStepFollowPageAndCanvas) {
  FakeScrollBar xBar;
  FakeCanvas narrow(300, 200);
  TView view;
  view.IView(&xBar, nullptr, &narrow, 800, 200);
  // The bar can move by what the canvas cannot show: 800 - 300 = 500.
  EXPECT_EQ(xBar.fMaximum, 500);
  EXPECT_EQ(xBar.fPageStep, 300);
  FakeCanvas wide(800, 200);
  // The 7 is a marker. The whole page fits into the wide canvas, so the page step must not be
  // written.
  xBar.fPageStep = 7;
  view.IView(&xBar, nullptr, &wide, 800, 200);
  EXPECT_EQ(xBar.fMaximum, 0);
  EXPECT_EQ(xBar.fPageStep, 7);
}

TEST_F(ViewTest, ZeroPageSizeKeepsTheOldPicture) {
  const PicturePtr old = view.fPic;
  view.fPic->SetPixel(1, 1, qRgb(1, 2, 3));
  // The width field takes the 0 while fPic stays the same object, so the old pixels can still be
  // read but a paint copies nothing.
  view.SetPicSize(0, 100);
  EXPECT_EQ(view.fPic, old);
  EXPECT_EQ(view.fPicWidth, 0);
  EXPECT_EQ(view.fPic->Pixel(1, 1), qRgb(1, 2, 3));  // not refilled
  QImage image = Canvas();
  Paint(view, image, 0, 0, 300, 200);
  EXPECT_TRUE(AllPixels(image, kMarker));
}

TEST_F(ViewTest, BackgroundColourRefillsThePageAndKeepsTheShapes) {
  view.FrameRect(0, 0, 5, 5);
  view.SetBackgroundColor(QColor(10, 20, 30));
  // This is the last pixel of the 300 by 200 page, so the fill must reach the far corner.
  EXPECT_EQ(view.fPic->Pixel(299, 199), qRgb(10, 20, 30));
  EXPECT_EQ(Shapes().size(), 1u);
  view.SetPicSize(40, 30);  // a new page takes the page colour
  EXPECT_EQ(view.fPic->Pixel(39, 29), qRgb(10, 20, 30));
}

TEST_F(ViewTest, CanvasRestoreBringsBackTheSameList) {
  view.FrameRect(0, 0, 1, 1);
  // Holding the pointer lets the test tell the same list from an equal copy. The three frames
  // drawn after CanvasSave must not remain in it.
  const ShapeListPtr before = view.fObjects;
  view.CanvasSave();
  for (int i = 0; i < 3; ++i) view.FrameRect(0, 0, 9, 9);
  view.CanvasRestore();
  EXPECT_EQ(view.fObjects, before);
  EXPECT_EQ(Shapes().size(), 1u);
}

TEST_F(ViewTest, ClipAndExtentRectangles) {
  // None of the expected values is -1, so an output that is left unwritten shows up.
  std::int64_t top = -1, left = -1, bottom = -1, right = -1;
  view.GetClipRect(top, left, bottom, right);
  EXPECT_EQ((std::array<std::int64_t, 4>{top, left, bottom, right}),
            (std::array<std::int64_t, 4>{0, 0, 200, 300}));
  view.GetExtentRect(top, left, bottom, right);
  EXPECT_EQ((std::array<std::int64_t, 4>{top, left, bottom, right}),
            (std::array<std::int64_t, 4>{0, 0, 200, 300}));

  FakeScrollBar xBar(250), yBar(150);
  view.IView(&xBar, &yBar, &canvas, 500, 400);
  xBar.SetValue(300);
  yBar.SetValue(40);
  // On the right, 300 + 250 = 550 is cut to the page width of 500. At the bottom, 40 + 150 = 190
  // lies within the page height of 400 and stays.
  view.GetClipRect(top, left, bottom, right);
  // The scroll bars' own lengths give the visible extent, cut at the page.
  EXPECT_EQ((std::array<std::int64_t, 4>{top, left, bottom, right}),
            (std::array<std::int64_t, 4>{40, 300, 190, 500}));
}

TEST_F(ViewTest, ScrollPointIntoViewMovesThePointToTheTopLeft) {
  FakeScrollBar xBar(300), yBar(200);
  view.IView(&xBar, &yBar, &canvas, 1000, 1000);
  view.ScrollPointIntoView(50, 50);  // well inside: nothing
  EXPECT_EQ(xBar.fValue, 0);
  view.ScrollPointIntoView(5, 5);  // in the 10-pixel margin
  EXPECT_EQ(xBar.fValue, 5);
  EXPECT_EQ(yBar.fValue, 5);
  // The view now starts at (5, 5), so x 100 is already visible, but y 600 lies below its 200
  // pixels. Both bars then take the coordinates of the point.
  view.ScrollPointIntoView(100, 600);  // outside on one axis moves both
  EXPECT_EQ(xBar.fValue, 100);
  EXPECT_EQ(yBar.fValue, 600);
}

TEST_F(ViewTest, ScrollBarChangeScrollsTheCanvasByTheDifference) {
  FakeScrollBar xBar, yBar;
  view.IView(&xBar, &yBar, &canvas, 1000, 1000);
  // The canvas moves by the old value minus the new one: 0 - 40 = -40, then 40 - 30 = 10. This
  // needs fLastScrollerX to be brought up to date after each change.
  xBar.SetValue(40);
  view.ScrollbarXChanged();
  xBar.SetValue(30);
  view.ScrollbarXChanged();
  yBar.SetValue(7);
  view.ScrollbarYChanged();
  EXPECT_EQ(canvas.fScrolls, (std::vector<std::array<std::int64_t, 2>>{{-40, 0}, {10, 0}, {0, -7}}));
  EXPECT_EQ(view.fLastScrollerX, 30);
  EXPECT_EQ(view.fLastScrollerY, 7);
  EXPECT_EQ(canvas.fInvalidations, 3);
  EXPECT_TRUE(canvas.fErased);

  view.IView(nullptr, nullptr, &canvas, 10, 10);  // without a scroll bar: nothing
  view.ScrollbarXChanged();
  EXPECT_EQ(canvas.fInvalidations, 3);
}

TEST_F(ViewTest, SetCtrlKeysCountsClicksAtOnePagePixel) {
  FakeScrollBar xBar;
  view.IView(&xBar, nullptr, &canvas, 1000, 200);
  xBar.SetValue(100);
  // The page position is 10 + 100 = 110. The second click at one pixel sets Doubleclick, and the
  // third sets TrippleClick while Doubleclick stays set.
  view.SetCtrlKeys(10, 10, true);
  EXPECT_EQ(ViewConst::GetMouseX, 110);  // canvas to page pixels
  EXPECT_EQ(ViewConst::GetMouseY, 10);
  EXPECT_FALSE(ViewConst::Doubleclick);
  view.SetCtrlKeys(10, 10, true);
  EXPECT_TRUE(ViewConst::Doubleclick);
  EXPECT_FALSE(ViewConst::TrippleClick);
  view.SetCtrlKeys(10, 10, true);
  EXPECT_TRUE(ViewConst::Doubleclick);
  EXPECT_TRUE(ViewConst::TrippleClick);
  view.SetCtrlKeys(11, 10, true);  // another pixel
  EXPECT_FALSE(ViewConst::Doubleclick);
  EXPECT_FALSE(ViewConst::TrippleClick);
  view.SetCtrlKeys(11, 10, true);
  EXPECT_TRUE(ViewConst::Doubleclick);
  // Moving the stored time back by 31 ticks makes the last click too old without a wait in the
  // test.
  view.fLastTicks -= 31;  // the next click comes too late
  view.SetCtrlKeys(11, 10, true);
  EXPECT_FALSE(ViewConst::Doubleclick);

  xBar.fEnabled = false;  // a disabled scroll bar adds nothing
  view.SetCtrlKeys(10, 10, false);
  EXPECT_EQ(ViewConst::GetMouseX, 10);
}

TEST_F(ViewTest, ScalingSwitchesDoNotNest) {
  view.fScale = 2.0f;
  // The old scale is kept aside here for EnableScaling to put back.
  view.DisableScaling();
  EXPECT_FLOAT_EQ(view.fScale, 1.0f);
  view.EnableScaling();
  EXPECT_FLOAT_EQ(view.fScale, 2.0f);

  TView fresh;
  fresh.IView(nullptr, nullptr, nullptr, 10, 10);
  // Both factors become 0 in this case. Positions are multiplied by fScale, so EnableScaling needs
  // a DisableScaling before it.
  fresh.EnableScaling();  // nothing saved
  EXPECT_FLOAT_EQ(fresh.fScale, 0.0f);
  EXPECT_FLOAT_EQ(fresh.fInverseScale, 0.0f);
}

TEST_F(ViewTest, RefreshBackgroundPaintsTheOffPageArea) {
  FakeScrollBar xBar, yBar;
  FakeCanvas large(300, 200);
  view.IView(&xBar, &yBar, &large, 200, 100);
  QImage image = Canvas();
  {
    // The inner block destroys the painter, and so ends painting, before the pixels are read.
    QPainter g(&image);
    view.refreshBackground(g);
  }
  EXPECT_EQ(image.pixel(250, 150), qRgb(100, 100, 100));  // below and right of the page
  EXPECT_EQ(image.pixel(250, 50), qRgb(100, 100, 100));   // right of the page
  EXPECT_EQ(image.pixel(100, 50), kMarker);               // the page itself is left alone
}

namespace {

// Counts the menu setups it receives, to show that the view passes the call on to its document.
class CountingDocument : public TDocument {
public:
  void DoSetupMenus() override { ++fSetups; }
  int fSetups = 0;
};

}  // namespace

TEST_F(ViewTest, DocumentReceivesMenuSetupAndCountsChanges) {
  view.DoSetupMenus();  // no document: nothing
  CountingDocument document;
  view.fDocument = &document;
  view.DoSetupMenus();
  EXPECT_EQ(document.fSetups, 1);
  TDocument plain;
  plain.BumpChangeCount();
  plain.BumpChangeCount();
  EXPECT_EQ(plain.fChangeCount, 2);
  // A plain document answers false even with two changes counted.
  EXPECT_FALSE(plain.SaveBeforeClosing(true));
}
