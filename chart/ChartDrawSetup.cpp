/*
 * Prepares a chart before it is drawn: takes its settings from the chart and data values, expands
 * the run lists, fixes the size and makes the picture. ReadSettings has to come first, as
 * ExpandRunList rewrites the three run lists it fills and SetChartSize may use its scrollers.
 * CreateChartBitmap needs that size and leaves fBitmap holding either the chart's picture or a
 * stub. Context then hands the drawing routines one shared ChartContext bound to fBitmap.
 */
#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "chart/ChartBuild.h"
#include "chart/StubPicture.h"
#include "chart/TDrawChartImage.h"
#include "foundation/Fields.h"
#include "foundation/GlobalsVy.h"
#include "foundation/NumberText.h"
#include "foundation/PixelStrings.h"
#include "foundation/TextRoutines.h"
#include "foundation/Utf8.h"

namespace {

// Copies of a run beyond this many would only exhaust memory.
constexpr std::int64_t kMaxRunCount = 1000;

// A pixel count read from an item.
std::int64_t PixelsOf(const std::string& text) {
  return ChartContext::Held(ViewConst::MyStrToInt(text));
}

// Fields 1 to n of text, a missing one empty.
std::vector<std::string> FirstFields(const std::string& text, std::size_t n) {
  std::vector<std::string> fields = ViewConst::SplitFields(text, kElementSeparator);
  // Pads a short list and cuts a long one, so that one index fits arrays, names and colours alike.
  fields.resize(n);
  return fields;
}

std::string RunArrayName(std::int64_t run, const std::string& suffix) {
  return "Run" + GlobalsVy::Int2Str(run) + "_" + suffix;
}

}  // namespace

void TDrawChartImage::ReadSettings() {
  const std::string margin = ChartValueForName("Margin");
  fMarginT = PixelsOf(ViewConst::NthField(margin, "|", 1));
  fMarginL = PixelsOf(ViewConst::NthField(margin, "|", 2));
  fMarginB = PixelsOf(ViewConst::NthField(margin, "|", 3));
  fMarginR = PixelsOf(ViewConst::NthField(margin, "|", 4));
  fNameRowScroller = PixelsOf(ChartValueForName("NameRowScroll"));
  fHorizontalScroller = PixelsOf(ChartValueForName("HorizontalScroll"));
  fVerticalScroller = PixelsOf(ChartValueForName("VerticalScroll"));

  fChartTitleStyle.Read(ChartValueForName("ChartTitle"));
  fHorizontalLabelStyle.Read(ChartValueForName("HorizontalLabel"));
  fVerticalLabelStyle.Read(ChartValueForName("VerticalLabel"));
  fLegendStyle.Read(ChartValueForName("Legend"));
  fColumnNameStyle.Read(ChartValueForName("ColumnName"));
  fColumnDataStyle.Read(ChartValueForName("ColumnData"));

  fLegendVisible = ChartValueForName("LegendVisible") == "1";
  fGridlines = ChartValueForName("Gridlines") == "1";
  fLogrithmicScale = ChartValueForName("LogrithmicScale") == "1";
  fStartScaleAtMinimumValue = ChartValueForName("StartScaleAtMinimumValue") == "1";

  const std::string position = ChartValueForName("PicturePosition");
  fPicturePosition = ViewConst::MyStrToInt(ViewConst::NthField(position, "|", 1));
  fPictureHeight = PixelsOf(ViewConst::NthField(position, "|", 2));
  fPictureWidth = PixelsOf(ViewConst::NthField(position, "|", 3));
  fPictureStretch = ViewConst::MyStrToInt(ViewConst::NthField(position, "|", 4)) == 1;
  // Cleared first, so that a chart without picture data does not keep the picture of an earlier
  // read.
  fPicture = nullptr;
  const std::string pictureData = ChartValueForName("PictureData");
  if (!pictureData.empty()) {
    fPicture = ViewConst::PixelStringToPicture(fPictureWidth, fPictureHeight, pictureData);
  }

  fRunListArrays = ChartValueForName("RunArrays");
  fRunListNames = ChartValueForName("RunNames");
  fRunListColors = ChartValueForName("RunColors");

  fStartTime = ViewConst::MyStrToFloat(DataValueForName("StartTime"));
  fTimeIncrement = ViewConst::MyStrToFloat(DataValueForName("TimeIncrement"));
  fTimeUnit = DataValueForName("TimeUnit");
  if (fTimeUnit.empty()) fTimeUnit = "Time Unit";
  fIncrementCount = ViewConst::MyStrToInt(DataValueForName("IncrementCount"));

  // The title, labels and legend are placed with these rulers, so a value left from an earlier
  // chart would shift them.
  fLeftRuler = 0;
  fBottomRuler = 0;
}

void TDrawChartImage::ExpandRunList() {
  const std::int64_t runCount =
      std::min(ViewConst::MyStrToInt(DataValueForName("RunCount")), kMaxRunCount);
  std::vector<std::string> arrays = ViewConst::SplitFields(fRunListArrays, kElementSeparator);
  std::vector<std::string> names = FirstFields(fRunListNames, arrays.size());
  std::vector<std::string> colors = FirstFields(fRunListColors, arrays.size());

  const std::size_t entries = arrays.size();
  std::size_t j = 0;
  // entry counts the original runs while j walks the growing lists. With runCount 3, a mode 3 run
  // at j = 0 gets copies at 1 and 2, and the loop's ++j moves on to 3, the next original run.
  for (std::size_t entry = 0; entry < entries; ++entry, ++j) {
    const std::int64_t mode = ViewConst::MyStrToInt(ViewConst::NthField(colors[j], "#", 1));
    if ((mode != 2 && mode != 3) || ViewConst::Pos("Run", arrays[j]) != 1) continue;
    const std::size_t underscore = arrays[j].find('_');
    // Cut at the first underscore only: "Run0_Total_Sales" keeps "Total_Sales" and becomes
    // "Run1_Total_Sales" for run 1.
    const std::string suffix =
        underscore == std::string::npos ? arrays[j] : arrays[j].substr(underscore + 1);
    // Mode 2 stays a single entry, pointed at the run numbered runCount; mode 3 becomes one entry
    // per run.
    if (mode == 2) {
      arrays[j] = RunArrayName(runCount, suffix);
      continue;
    }
    // With no runs to copy, a mode 3 entry stays as it was.
    if (runCount <= 0) continue;
    // Copied because names[j] is overwritten below, and the inserts can move the strings that a
    // reference would point to.
    const std::string name = names[j];
    const std::string colorText = colors[j];
    arrays[j] = RunArrayName(1, suffix);
    names[j] = name + "(1)";
    for (std::int64_t k = 2; k <= runCount; ++k) {
      // Copies 2 to 15 take colours c2 to c15; later copies keep c15.
      const std::string colorID = ViewConst::NthField(colorText, "#", std::min<std::int64_t>(k + 1, 16));
      ++j;
      arrays.insert(arrays.begin() + j, RunArrayName(k, suffix));
      names.insert(names.begin() + j, name + "(" + GlobalsVy::Int2Str(k) + ")");
      // Only field 2 differs between copies: for "3#5#7#9", copy 2 takes field 3 and gets
      // "3#7#7#9".
      colors.insert(colors.begin() + j, ViewConst::SetNthField(colorText, "#", 2, colorID));
    }
  }
  fRunListArrays = JoinElements(arrays);
  fRunListNames = JoinElements(names);
  fRunListColors = JoinElements(colors);
}

void TDrawChartImage::SetChartSize() {
  const std::string size = ChartValueForName("ChartSize");
  if (Utf8::EqualsIgnoreCase(size, "Portrait")) {
    fWidth = 577;
    fHeight = 757;
  } else if (Utf8::EqualsIgnoreCase(size, "Landscape")) {
    fWidth = 757;
    fHeight = 577;
  } else if (size.find('|') != std::string::npos) {
    // Field 1 is not read: "Custom|640|480" gives a width of 640 and a height of 480.
    fWidth = PixelsOf(ViewConst::NthField(size, "|", 2));
    fHeight = PixelsOf(ViewConst::NthField(size, "|", 3));
  } else {
    const auto scaled = [](std::int64_t scroller, double side) {
      // Scales a side from half to double as the scroller goes from 0 to 200: for 577, 0 gives
      // 289, 100 gives 721 and 200 gives 1154.
      return ChartContext::Nearest((0.5 + static_cast<double>(scroller) / 200 * 1.5) * side);
    };
    fWidth = scaled(fHorizontalScroller, 577);
    fHeight = scaled(fVerticalScroller, 757);
  }
}

bool TDrawChartImage::CreateChartBitmap() {
  fBitmap = Picture::Remake(std::move(fSparePicture), static_cast<int>(ChartContext::Held(fWidth)),
                            static_cast<int>(ChartContext::Held(fHeight)), fPixelRatio);
  if (fBitmap) {
    // Context() must bind the new picture before the call, since binding resets the white mark.
    Context().PictureIsWhite();
    return true;
  }
  fBitmap = ChartStub::Make("Too Much Data!", fPixelRatio);
  // The read-out test stands first because a successful claim marks the report as made; a hover
  // drawing must not use it up.
  if (!fMouseStatusCollect && ChartBuild::ClaimTooBigReport()) {
    GlobalsVy::gConflictType = 32;
    GlobalsVy::PoseConflictDialog();
  }
  return false;
}

ChartContext& TDrawChartImage::Context() {
  // A null picture would leave the context without a painter, which the drawing calls dereference.
  if (!fBitmap) throw std::logic_error("chart drawing without a picture");
  fContext.DrawOn(fBitmap);
  return fContext;
}
