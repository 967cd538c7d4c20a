/*
 * Checks the steps that come before a chart is drawn: reading items into fields, expanding the run
 * list, choosing the size and making the bitmap. Most tests call one step directly on a
 * ChartDrawing, whose constructor has already run Init; the last ones go through Doit to show that
 * a refused picture or missing data ends in a stub. SetChartSize has to run before
 * CreateChartBitmap, which works from the size it sets. The conflict type is a global, so tests
 * that cause a refusal set it back to 0.
 */
#include <gtest/gtest.h>

#include "ChartDrawingSupport.h"
#include "chart/ChartBuild.h"
#include "chart/StubPicture.h"
#include "foundation/Fields.h"
#include "foundation/GlobalsVy.h"
#include "tests/fakes/FakeUIServices.h"

namespace {

// Counts over everything the fake has shown since it was made, so later checks in one test expect
// running totals.
int TooBigMessages(const FakeUIServices& fake) {
  int count = 0;
  for (const auto& shown : fake.fShown)
    for (const std::string& label : shown.labels)
      if (label.find("CHART TOO BIG.") != std::string::npos) ++count;
  return count;
}

TEST(ChartDrawSetup, InitTakesTheSettingsOfTheItems) {
  ChartDrawing d({{"Margin", "40|41|30"},
                  {"LegendVisible", "true"},
                  {"Gridlines", "1"},
                  {"LogrithmicScale", " 1"},
                  {"StartScaleAtMinimumValue", "1"},
                  {"HorizontalScroll", "50"},
                  {"ChartTitle", "Growth$|~1$|~0$|~0$|~1$|~3$|~Helvetica$|~18"},
                  {"RunArrays", "Run1_A"}},
                 {{"StartTime", "1990.5"}, {"TimeUnit", ""}, {"IncrementCount", "12x"}});
  EXPECT_EQ(d->fMarginT, 40);
  EXPECT_EQ(d->fMarginL, 41);
  EXPECT_EQ(d->fMarginB, 30);
  // The margin text has only three fields; the missing fourth reads as 0.
  EXPECT_EQ(d->fMarginR, 0);
  // Only the exact text "1" switches a flag on here: "true" and, below, " 1" with its leading
  // space both read as off.
  EXPECT_FALSE(d->fLegendVisible);
  EXPECT_TRUE(d->fGridlines);
  EXPECT_FALSE(d->fLogrithmicScale);
  EXPECT_TRUE(d->fStartScaleAtMinimumValue);
  EXPECT_EQ(d->fHorizontalScroller, 50);
  EXPECT_EQ(d->fChartTitleStyle.fText, "Growth");
  EXPECT_TRUE(d->fChartTitleStyle.fBold);
  EXPECT_EQ(d->fChartTitleStyle.fMacintoshFontSize, 18);
  EXPECT_EQ(d->fHorizontalLabelStyle.fText, "");
  EXPECT_EQ(d->fHorizontalLabelStyle.fColorID, 0);
  EXPECT_EQ(d->fRunListArrays, "Run1_A");
  EXPECT_EQ(d->fStartTime, 1990.5);
  EXPECT_EQ(d->fTimeIncrement, 0);
  // An empty unit falls back to this default text, while the absent TimeIncrement item above
  // simply gives 0.
  EXPECT_EQ(d->fTimeUnit, "Time Unit");
  // Leading digits count and the rest is dropped, so "12x" is 12.
  EXPECT_EQ(d->fIncrementCount, 12);
  EXPECT_EQ(d->fPicture, nullptr);
}

TEST(ChartDrawSetup, PixelCountsFromItemsAreHeld) {
  // The margins have twenty digits, more than a 64-bit integer holds, so the limit must also
  // survive overflow while the number is read, with the sign kept.
  ChartDrawing d({{"Margin", "99999999999999999999|-99999999999999999999"},
                  {"PicturePosition", "1|99999999999|5"}},
                 {});
  EXPECT_EQ(d->fMarginT, ChartContext::kMaxPixels);
  EXPECT_EQ(d->fMarginL, -ChartContext::kMaxPixels);
  EXPECT_EQ(d->fPictureHeight, ChartContext::kMaxPixels);
}

TEST(ChartDrawSetup, ExpandRunListMakesTheCopiesOfModesTwoAndThree) {
  ChartDrawing d({{"RunArrays", "Run1_A$|~Run1_B"},
                  {"RunNames", "Total$|~Best"},
                  {"RunColors", "3#2#3#4#5#6#7#8#9#10#11#12#13#14#15#1$|~2#7"}},
                 {{"RunCount", "3"}});
  // Mode 3 (Run1_A) becomes one run for each of the 3 run numbers, with the number added to its
  // name. Mode 2 (Run1_B) stays a single run but moves to the last run number, Run3_B, and keeps
  // its name and colours.
  d->ExpandRunList();
  EXPECT_EQ(d->fRunListArrays, "Run1_A$|~Run2_A$|~Run3_A$|~Run3_B");
  EXPECT_EQ(d->fRunListNames, "Total(1)$|~Total(2)$|~Total(3)$|~Best");
  // Copy k takes field k + 1 of the colour text as its own field 2 and leaves the other fields
  // alone: copy 3 takes the 4 from field 4, giving "3#4#3#4...".
  EXPECT_EQ(d->fRunListColors,
            "3#2#3#4#5#6#7#8#9#10#11#12#13#14#15#1$|~"
            "3#3#3#4#5#6#7#8#9#10#11#12#13#14#15#1$|~"
            "3#4#3#4#5#6#7#8#9#10#11#12#13#14#15#1$|~2#7");
}

TEST(ChartDrawSetup, ExpandRunListEdgeCases) {
  struct Case {
    const char *runCount, *arrays, *names, *colors;
    const char *wantArrays, *wantNames, *wantColors;
  };
  const Case cases[] = {
      // No RunCount: mode 3 stays, mode 2 takes run 0.
      {"", "Run4_X$|~run2_Y", "A$|~B", "3#5$|~2#6", "Run4_X$|~Run0_Y", "A$|~B", "3#5$|~2#6"},
      // Names other than Run... stay; mode 1 stays.
      {"2", "Total_A$|~Run1_B", "A$|~B", "3#5#6$|~1#6", "Total_A$|~Run1_B", "A$|~B", "3#5#6$|~1#6"},
      // Names short and long are cut to the runs; a colour text of one field is copied as it is.
      {"2", "Run1_A", "", "3", "Run1_A$|~Run2_A", "(1)$|~(2)", "3$|~3"},
      {"1", "RunA", "N$|~Extra", "3#4", "Run1_RunA", "N(1)", "3#4"},
      // A copy whose colour field the colour text lacks gets an empty one.
      {"3", "Run1_A", "N", "3#4#5", "Run1_A$|~Run2_A$|~Run3_A", "N(1)$|~N(2)$|~N(3)",
       "3#4#5$|~3#5#5$|~3##5"},
      {"2", "", "", "", "", "", ""},
  };
  // In the case of "3#4#5" with three runs, copy 2 takes field 3 and becomes "3#5#5"; copy 3 looks
  // for a field 4 that is not there and becomes "3##5". "RunA" has no underscore, so the whole
  // name is kept behind the new "Run1_".
  for (const Case& c : cases) {
    ChartDrawing d({{"RunArrays", c.arrays}, {"RunNames", c.names}, {"RunColors", c.colors}},
                   {{"RunCount", c.runCount}});
    d->ExpandRunList();
    EXPECT_EQ(d->fRunListArrays, c.wantArrays) << c.arrays;
    EXPECT_EQ(d->fRunListNames, c.wantNames) << c.arrays;
    EXPECT_EQ(d->fRunListColors, c.wantColors) << c.arrays;
  }
}

TEST(ChartDrawSetup, ExpandRunListBeyondFifteenCopiesKeepsTheLastColour) {
  std::string colorText = "3";
  // Fields 2 to 16 hold the colour IDs 11 to 25, one for each of the first fifteen copies.
  for (int id = 1; id <= 15; ++id) colorText += "#" + std::to_string(id + 10);
  ChartDrawing d({{"RunArrays", "Run1_A"}, {"RunNames", "N"}, {"RunColors", colorText}},
                 {{"RunCount", "20"}});
  d->ExpandRunList();
  const auto colors = ViewConst::SplitFields(d->fRunListColors, kElementSeparator);
  const auto names = ViewConst::SplitFields(d->fRunListNames, kElementSeparator);
  ASSERT_EQ(colors.size(), 20u);
  for (int k = 1; k <= 20; ++k) {
    // Copy 3 gets 13; copies 15 to 20 all get 25, the last ID in the text.
    EXPECT_EQ(ViewConst::NthField(colors[k - 1], "#", 2), std::to_string(std::min(k, 15) + 10));
    EXPECT_EQ(names[k - 1], "N(" + std::to_string(k) + ")");
  }
}

TEST(ChartDrawSetup, RunCountIsBounded) {
  ChartDrawing d({{"RunArrays", "Run1_A"}, {"RunColors", "3#1"}}, {{"RunCount", "1000000000000"}});
  d->ExpandRunList();
  // The count is held at 1000, so a huge RunCount cannot make the list grow without end.
  EXPECT_EQ(ViewConst::CountFields(d->fRunListArrays, kElementSeparator), 1000);
}

TEST(ChartDrawSetup, SetChartSize) {
  struct Case {
    const char* size;
    const char *horizontal, *vertical;
    std::int64_t width, height;
  };
  // Scaled sizes start from portrait, 577 by 757, and each scroll value s gives its own side a
  // factor of 0.5 + 0.75 * s / 100. A horizontal 50 gives 577 * 0.875 = 504.9, rounded to 505; a
  // vertical 150 gives 757 * 1.625 = 1230.1, so 1230. Custom sizes are cut instead of rounded
  // (640.9 is 640), and a missing or unreadable number is 0.
  const Case cases[] = {
      {"portrait", "", "", 577, 757},     {"LANDSCAPE", "", "", 757, 577},
      {"CustomSize|640.9|480", "", "", 640, 480}, {"CustomSize|640", "", "", 640, 0},
      {"x|y|z", "", "", 0, 0},            {"Sizable", "0", "0", 289, 379},
      {"", "100", "100", 721, 946},       {"other", "200", "200", 1154, 1514},
      {"Sizable", "50", "150", 505, 1230},
  };
  for (const Case& c : cases) {
    ChartDrawing d({{"ChartSize", c.size}, {"HorizontalScroll", c.horizontal},
                    {"VerticalScroll", c.vertical}},
                   {});
    d->SetChartSize();
    EXPECT_EQ(d->fWidth, c.width) << c.size;
    EXPECT_EQ(d->fHeight, c.height) << c.size;
  }
}

TEST(ChartDrawSetup, CreateChartBitmapMakesAWhitePictureAt72Dpi) {
  ChartDrawing d({{"ChartSize", "CustomSize|30|20"}}, {});
  d->SetChartSize();
  ASSERT_TRUE(d->CreateChartBitmap());
  EXPECT_EQ(d->fBitmap->Width(), 30);
  EXPECT_EQ(d->fBitmap->Height(), 20);
  EXPECT_EQ(d.Pixel(29, 19), QColor(Qt::white));
  // Qt stores resolution in dots per metre: 72 / 0.0254 = 2834.6, rounded to 2835.
  EXPECT_EQ(d->fBitmap->Image().dotsPerMeterX(), 2835);
}

TEST(ChartDrawSetup, RefusedSizesGiveTheStubAndMessage32OncePerBuild) {
  ScopedFakeUI fake;
  // The sizes cover a zero side, a negative side, one very long side, and two shorter sides whose
  // product is 400 million pixels.
  for (const char* size : {"CustomSize|0|100", "CustomSize|100|-5", "CustomSize|40000|10",
                           "CustomSize|20000|20000"}) {
    ChartDrawing d({{"ChartSize", size}}, {});
    d->SetChartSize();
    EXPECT_FALSE(d->CreateChartBitmap()) << size;
    EXPECT_TRUE(IsStub(d->fBitmap, "Too Much Data!")) << size;
  }
  EXPECT_EQ(TooBigMessages(*fake), 4);  // no build open: every drawing is one

  {
    // The outer scope keeps one build open across the loop and the inner ones only nest in it, so
    // four refusals add a single message and the total goes from 4 to 5.
    ChartBuild::Scope build;
    for (int chart = 0; chart < 4; ++chart) {
      ChartBuild::Scope inner;
      ChartDrawing d({{"ChartSize", "CustomSize|0|0"}}, {});
      d->SetChartSize();
      EXPECT_FALSE(d->CreateChartBitmap());
    }
  }
  EXPECT_EQ(TooBigMessages(*fake), 5);
  EXPECT_EQ(GlobalsVy::gConflictType, 32);

  // The hover read-out draws again but never reports.
  ChartDrawing hover({{"ChartSize", "CustomSize|0|0"}}, {});
  hover->fMouseStatusCollect = true;
  hover->SetChartSize();
  EXPECT_FALSE(hover->CreateChartBitmap());
  EXPECT_EQ(TooBigMessages(*fake), 5);
  // The global outlives this test, so it is cleared for those that follow.
  GlobalsVy::gConflictType = 0;
}

TEST(ChartDrawSetup, LineChartStopsAfterARefusedPicture) {
  ScopedFakeUI fake;
  // With all margins 0 the title would fall on the small stub, so IsStub fails if drawing goes on
  // after the refusal.
  ChartDrawing d({{"ChartType", "Line"}, {"ChartSize", "CustomSize|40000|400"},
                  {"Margin", "0|0|0|0"}, {"ChartBackgroundColor", "3"},
                  {"RunArrays", "Run1_A"}, {"RunColors", "1#3"},
                  {"ChartTitle", "Title that would land on the stub$|~0$|~0$|~0$|~-2$|~3"}},
                 {{"IncrementCount", "3"}, {"Run1_A", "1$|~2$|~3"}});
  d->Doit();
  EXPECT_TRUE(IsStub(d->fBitmap, "Too Much Data!"));
  EXPECT_EQ(TooBigMessages(*fake), 1);
  GlobalsVy::gConflictType = 0;
}

TEST(ChartDrawSetup, NoRunsOrNoIncrementsGiveTheNoDataStub) {
  // An empty run list with a good count comes first, then a good run list with a count that is
  // empty, zero, negative or not a number.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "3"}, {"Run1_A", ""}, {"Run1_A", "0"}, {"Run1_A", "-2"}, {"Run1_A", "x"}};
  for (const auto& [runs, count] : cases) {
    ChartDrawing d({{"ChartType", "Line"}, {"RunArrays", runs}}, {{"IncrementCount", count}});
    d->Doit();
    EXPECT_TRUE(IsStub(d->fBitmap, "No Data!")) << runs << " " << count;
  }
}

}  // namespace
