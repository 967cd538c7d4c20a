#include "tests/grid/TGridFakes.h"

// One data cell (1, 1) of 112 x 40 pixels at the canvas's corner, without
// grid lines or frame, so that the shapes after its background are its content.
class CellDrawTest : public GridTest {
protected:
  void SetUp() override {
    GridTest::SetUp();
    Init(1, 1, false, 112, 40);
    grid.fFrame = false;
  }
  void Cell(std::int64_t type, const std::string& value, const std::string& choices = "") {
    grid.fCellType.Set(1, 1, type);
    grid.fCellValue.Set(1, 1, value);
    grid.fCellChoices.Set(1, 1, choices);
  }
  // The shapes that the cell's content added after its background.
  ShapeList Content() {
    grid.Draw(false);
    return ShapeList(Shapes().begin() + 1, Shapes().end());
  }
  static std::vector<ViewShape::Kind> Kinds(const ShapeList& shapes) {
    std::vector<ViewShape::Kind> kinds;
    for (const ViewShape& shape : shapes) kinds.push_back(shape.kind);
    return kinds;
  }
};

using Kind = ViewShape::Kind;

TEST_F(CellDrawTest, TextCellsAreJustifiedAndCentredInTheirBox) {
  struct Case {
    std::int64_t type, justify;
    double x;
  } cases[] = {
      // "Hello" is 35 wide in the box 4 to 108; a text is anchored at the
      // middle of its baseline.
      {TGrid::CellTypeLabel, ViewConst::TextJustifyCentre, 57},
      {TGrid::CellTypeEdit, ViewConst::TextJustifyRight, 91},
      {TGrid::CellTypePopup, ViewConst::TextJustifyLeft, 22},
      {TGrid::CellTypeComboBox, 0, 22},
      {42, ViewConst::TextJustifyCentre, 57},  // an unknown type shows its text
  };
  for (const Case& c : cases) {
    Cell(c.type, "Hello");
    grid.fCellTextJustify.Set(1, 1, c.justify);
    const ShapeList content = Content();
    ASSERT_EQ(content.size(), 1u) << c.type;
    EXPECT_EQ(content[0].text, "Hello");
    EXPECT_EQ(content[0].X, c.x) << c.type;
    EXPECT_EQ(content[0].Y, 26.0);  // centred: 22 - 7 + 2, baseline (12 + 6) / 2 lower
  }
}

TEST_F(CellDrawTest, ATooWideTextIsShortenedInTheMiddle) {
  Cell(TGrid::CellTypeLabel, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  const ShapeList content = Content();
  ASSERT_EQ(content.size(), 1u);
  EXPECT_EQ(content[0].text, "ABCDEFG..VWXYZ");  // the next candidate, 105 pixels, is not below 104
  EXPECT_LT(static_cast<std::int64_t>(content[0].text.size()) * 7, 104);
}

TEST_F(CellDrawTest, TheOwnerReformatsTheDrawnTextOnly) {
  Cell(TGrid::CellTypeLabel, "1234");
  control.fFormat = [](std::int64_t column, std::int64_t row, const std::string& text) {
    return column == 1 && row == 1 ? text + "%" : text;
  };
  EXPECT_EQ(TextsOf(Content()), std::vector<std::string>{"1234%"});
  EXPECT_EQ(grid.fCellValue.Get(1, 1), "1234");
}

TEST_F(CellDrawTest, CheckboxListCrossesTheChosenItemsSideBySideIgnoringCase) {
  Cell(TGrid::CellTypeCheckboxList, "green,blue", "Red,Green,Blue");
  const ShapeList content = Content();
  EXPECT_EQ(Kinds(content),
            (std::vector<Kind>{Kind::RoundRectangle, Kind::Text, Kind::RoundRectangle, Kind::Line, Kind::Line,
                               Kind::Text, Kind::RoundRectangle, Kind::Line, Kind::Line}));
  // Each box starts the width of the previous text + 26 to the right: Red 21, Green 35.
  EXPECT_EQ(BoxesOf(content, Kind::RoundRectangle),
            (std::vector<Box>{OvalBox(5, 5, 17, 17), OvalBox(5, 52, 17, 64), OvalBox(5, 113, 17, 125)}));
  EXPECT_EQ(content[0].cornerWidth, 2.0);
  EXPECT_EQ(GridLinesOf(content)[0], (std::array<double, 4>{53, 6, 63, 16}));
  EXPECT_EQ(GridLinesOf(content)[1], (std::array<double, 4>{53, 16, 63, 6}));
  // The third item starts past the cell's right edge: its box is drawn, its
  // text has no room and wraps below its one-line box.
  EXPECT_EQ(TextsOf(content), (std::vector<std::string>{"Red", "Green"}));
}

TEST_F(CellDrawTest, AVerticalListStopsAtTheFirstItemThatDoesNotFit) {
  grid.fVerticalCheckboxRadioList = true;
  Cell(TGrid::CellTypeCheckboxList, "", "One,Two,Three");
  EXPECT_EQ(BoxesOf(Content(), Kind::RoundRectangle),
            (std::vector<Box>{OvalBox(5, 5, 17, 17), OvalBox(23, 5, 35, 17)}));  // the third at 36 + 16 >= 40
  grid.fRowHeight.Set(1, 16);
  EXPECT_TRUE(Content().empty());
}

TEST_F(CellDrawTest, RadioListMarksTheChosenItemAndLeavesLaterCirclesWhite) {
  grid.fCellBackgroundColor.Set(1, 1, kGrey);
  grid.fCellTextColor.Set(1, 1, kRed);
  Cell(TGrid::CellTypeRadioList, "Green", "Red,Green,Blue");
  const ShapeList content = Content();
  std::vector<ViewShape> ovals;
  for (const ViewShape& shape : content)
    if (shape.kind == Kind::Oval) ovals.push_back(shape);
  ASSERT_EQ(ovals.size(), 4u);
  EXPECT_EQ(BoxOf(ovals[0]), OvalBox(4, 4, 18, 18));
  EXPECT_EQ(BoxOf(ovals[2]), OvalBox(8, 55, 14, 61));  // the dot of Green, 47 to the right
  EXPECT_EQ(ovals[0].fillColor, kGrey);
  EXPECT_EQ(ovals[1].fillColor, kGrey);
  EXPECT_EQ(ovals[2].fillColor, kRed);
  EXPECT_EQ(ovals[3].fillColor, kWhite);
  EXPECT_EQ(ovals[3].borderColor, kRed);

  Cell(TGrid::CellTypeRadioList, "Purple", "Red,Green,Blue");
  EXPECT_EQ(BoxesOf(Content(), Kind::Oval).size(), 3u);
}

TEST_F(CellDrawTest, SliderPlacesItsThumbBetweenTheChoicesRange) {
  grid.fCellTextColor.Set(1, 1, kRed);
  struct Case {
    std::string value, choices;
    std::int64_t thumb;  // centre
  } cases[] = {
      {"50", "0,100", 56},
      {"0", "-50,100", 6},                                 // a negative minimum counts as 0
      {"1e12", "0,5e12", 106},                             // the maximum is held at 10^12
      {"150", "0,100", 106 + 50},                          // not limited to the track
      {"7", "5,5", 6},                                     // an empty range: at the left end
      {"3", "", 6},                                        // no choices: an empty range too
      {"1e308", "0,1e-300", 6 + (std::int64_t{1} << 31)},  // held far off the canvas
  };
  for (const Case& c : cases) {
    Cell(TGrid::CellTypeSlider, c.value, c.choices);
    const ShapeList content = Content();
    ASSERT_EQ(content.size(), 2u) << c.choices;
    EXPECT_EQ(BoxOf(content[0]), RectBox(8, 6, 13, 106));
    EXPECT_EQ(content[0].fillColor, kGrey);
    EXPECT_EQ(BoxOf(content[1]), RectBox(4, c.thumb - 3, 17, c.thumb + 3)) << c.value << " " << c.choices;
    EXPECT_EQ(content[1].fillColor, kRed);
    EXPECT_EQ(content[1].borderColor, kBlack);
  }
  EXPECT_EQ(grid.fFillColor, kWhite);  // PenNormal after the slider
}

TEST_F(CellDrawTest, ProgressFillsItsTroughUpToTheValue) {
  grid.fCellTextColor.Set(1, 1, kRed);
  struct Case {
    std::string value, choices;
    std::int64_t end;  // 0: no bar
  } cases[] = {
      {"50", "0,100", 56}, {"100", "0,100", 105}, {"250", "0,100", 105},  // held one pixel inside the trough
      {"0", "0,100", 7},   {"-20", "10,100", 0},                          // below the minimum: no bar
      {"5", "5,5", 0},                                                    // an empty range: an empty trough
  };
  for (const Case& c : cases) {
    Cell(TGrid::CellTypeProgress, c.value, c.choices);
    const ShapeList content = Content();
    ASSERT_EQ(content.size(), c.end ? 2u : 1u) << c.value << " " << c.choices;
    EXPECT_EQ(BoxOf(content[0]), RectBox(4, 6, 17, 106));
    EXPECT_EQ(content[0].fillColor, QColor(229, 229, 229));
    if (c.end) {
      EXPECT_EQ(BoxOf(content[1]), RectBox(5, 7, 16, c.end)) << c.value;
      EXPECT_EQ(content[1].fillColor, kRed);
      EXPECT_EQ(content[1].borderColor, kRed);
    }
  }
}

TEST_F(CellDrawTest, PictureCellsAreAlignedShrunkOrStretched) {
  Cell(TGrid::CellTypePicture, "not shown");
  grid.fCellPicture.Set(1, 1, Picture::Make(20, 10));
  struct Case {
    std::int64_t alignment;
    double x, y;  // centre of the picture shape
  } cases[] = {{5, 56, 20}, {1, 10, 5}, {3, 102, 5}, {7, 10, 35}, {9, 102, 35}, {0, 10, 5}, {8, 56, 35}};
  for (const Case& c : cases) {
    grid.fPictureAlignment = c.alignment;
    const ShapeList content = Content();
    ASSERT_EQ(content.size(), 1u);
    EXPECT_EQ(content[0].kind, Kind::Picture);
    EXPECT_EQ((std::array<double, 2>{content[0].X, content[0].Y}), (std::array<double, 2>{c.x, c.y}))
        << c.alignment;
  }
  grid.fCellPicture.Set(1, 1, Picture::Make(300, 25));  // only too wide: narrowed, height kept
  ShapeList content = Content();
  ASSERT_EQ(content.size(), 1u);
  EXPECT_EQ((std::array<int, 2>{content[0].picture->Width(), content[0].picture->Height()}),
            (std::array<int, 2>{112, 25}));
  grid.fStretchPicturesToFit = true;
  content = Content();
  EXPECT_EQ((std::array<int, 2>{content[0].picture->Width(), content[0].picture->Height()}),
            (std::array<int, 2>{112, 40}));
  grid.fCellPicture.Set(1, 1, nullptr);
  EXPECT_TRUE(Content().empty());
}

TEST_F(CellDrawTest, PictureTextPutsTheTextRightOfThePicture) {
  Cell(TGrid::CellTypePictureText, "Income", "");
  grid.fCellTextJustify.Set(1, 1, ViewConst::TextJustifyLeft);
  grid.fCellPicture.Set(1, 1, Picture::Make(30, 60));
  ShapeList content = Content();
  ASSERT_EQ(Kinds(content), (std::vector<Kind>{Kind::Picture, Kind::Text}));
  EXPECT_EQ(content[0].picture->Height(), 36);  // held to the cell height less 4
  EXPECT_EQ((std::array<double, 2>{content[0].X, content[0].Y}), (std::array<double, 2>{17, 20}));
  EXPECT_EQ(content[1].X, 38 + 21);  // from left + 30 + 8
  grid.fCellPicture.Set(1, 1, nullptr);
  content = Content();
  ASSERT_EQ(content.size(), 1u);
  EXPECT_EQ(content[0].X, 8 + 21);
}

TEST_F(CellDrawTest, ExternalCellsAreReadForEachUseAndFormattedForEveryType) {
  Cell(TGrid::CellTypeSlider, "", "0,100");
  grid.fCellExternalData.Set(1, 1, true);
  control.fExternal[{1, 1}] = "50";
  control.fReads = 0;
  control.fFormats = 0;
  EXPECT_EQ(BoxesOf(Content(), Kind::Rectangle).back(), RectBox(4, 53, 17, 59));
  EXPECT_EQ(control.fReads, 2);
  EXPECT_EQ(control.fFormats, 1);
  grid.fCellType.Set(1, 1, TGrid::CellTypePicture);
  Content();
  EXPECT_EQ(control.fFormats, 2);
}
