#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/AxisLayout.h"
#include "chart/ChartContext.h"
#include "chart/ElementSeparator.h"
#include "chart/TItemStyle.h"
#include "chart/ValueScale.h"
#include "chart/XMLModule.h"
#include "foundation/StrList.h"
#include "platform/Picture.h"

// The drawing object of one chart picture: made for one drawing, given the
// chart definition's and the chart data file's item lists by Init, run once
// through Doit, read and dropped.
class TDrawChartImage {
 public:
  virtual ~TDrawChartImage() = default;

  // The value of the first chart item of that name (exact); "" without one.
  std::string ChartValueForName(const std::string& name) const;
  // The same over the chart data items.
  std::string DataValueForName(const std::string& name) const;
  // Keeps the six lists themselves; any may be absent.
  void Init(VyStringListPtr chartNames, VyStringListPtr chartTypes, VyStringListPtr chartValues,
            VyStringListPtr dataNames, VyStringListPtr dataTypes, VyStringListPtr dataValues);
  // Field n (from 1) of the data item's value split at kElementSeparator; "" without one.
  std::string DataValueOf(const std::string& name, std::int64_t n) const;
  void NoDataChart();

  // --- drawing set-up (ChartDrawSetup.cpp) ---
  // Rewrites the run list with the copies that run colour modes 2 and 3 ask for.
  void ExpandRunList();
  // fWidth and fHeight from the chart item ChartSize.
  void SetChartSize();
  // fBitmap := a white picture of fWidth x fHeight at fPixelRatio
  // (fSparePicture made white again when it has that size and ratio and
  // nothing else holds it). A size the platform
  // refuses gives the "Too Much Data!" stub and message 32 (once per chart
  // build, see ChartBuild) and false: the caller then stops drawing.
  [[nodiscard]] bool CreateChartBitmap();

  // --- texts, legend and decoration picture (ChartTexts.cpp) ---
  // Bold, italic, colour, font and size of the style on the picture.
  void ApplyTextStyle(const TItemStyle& style);
  // The style's text up to its first "#", in the style, in the box.
  void DrawTextInBox(std::int64_t top, std::int64_t left, std::int64_t bottom, std::int64_t right,
                     const TItemStyle& style);
  void DrawPicture();
  void DrawChartTitle();
  void DrawHorizontalLabel();
  void DrawVerticalLabel();
  void DrawLegend();
  // Title, horizontal and vertical caption and legend, in this order.
  void DrawChartTexts();

  // --- value scale (ValueScale.cpp) ---
  // Raises value (above 1) to the scale's top figure of one or two significant digits.
  void AdjustMaxScale(double& value);
  // The label of value on a scale whose top is reference.
  std::string PrecisionAdjustedValue(double reference, double value);

  // --- shared steps of the axis charts (AxisCharts.cpp, ValueScale.cpp) ---
  // Scale bottom and top over increments 1..n of every run found: lo and hi
  // as the scan leaves them, lo raised to 0 for a positive minimum unless the
  // scale starts at the minimum. Elements that are not finite count as 0.
  void ScanRunValues(std::int64_t n, double& lo, double& hi) const;
  // An element of a value text as a number: its leading number, 0 when it
  // has none or when it is beyond the range of doubles.
  static double ElementValue(std::string_view element);
  // The first element of a value text ("" and a text without kElementSeparator included).
  static double FirstElementValue(std::string_view text);
  // Every element of a value text in order; none for the empty text.
  static void ElementValues(std::string_view text, std::vector<double>& values);
  // The elements of the data item that a run names, as numbers (not finite:
  // 0); false when there is no such item.
  bool RunValues(const std::string& arrayName, std::vector<double>& values) const;
  // Raises hi to the scale's top, makes the picture with its decoration
  // and sets the rulers of the value and increment labels (60 and 25);
  // false when no picture could be made (the stub replaced it).
  bool BeginAxisPicture(double& hi);
  // The start of the line and column charts: the run list expanded, the
  // increment count n from the data, the scale scanned (ScanRunValues) and
  // the picture begun. False when the chart ends there: the no-data stub for
  // no runs or no increments, or the stub of a picture that was refused.
  bool BeginArrayAxisChart(std::int64_t& n, double& lo, double& hi);
  // The colour of a run colour text: its second "#"-field as a colour ID.
  static QColor RunColor(const std::string& colorText);
  // The colour ID of a run colour text (its second "#"-field).
  static std::int64_t RunColorID(const std::string& colorText);
  // The plain form of a number in increment labels and small-scale value labels.
  static std::string GeneralNumber(double value);
  // Fills the plot area in the colour of the chart item ChartBackgroundColor.
  void DrawPlotBackground(std::int64_t left, std::int64_t top, std::int64_t width,
                          std::int64_t height);
  // Black value axis (left, top)-(left, bottom) and increment axis (left, bottom)-(right, bottom).
  void DrawAxes(std::int64_t left, std::int64_t top, std::int64_t bottom, std::int64_t right);
  // Sets the ColumnName style's font; the label line height.
  std::int64_t SetLabelFont();
  // One increment label centred on x below the axis at bottom, ticked and
  // drawn only when its box starts left of limit.
  void DrawIncrementLabel(const std::string& text, std::int64_t x, std::int64_t bottom,
                          std::int64_t lh, std::int64_t limit);
  // The plot of n increments in this chart's picture (its size and margins).
  AxisLayout AxisLayoutOf(std::int64_t n) const;
  // The increment labels of an axis chart, in the ColumnName style's font:
  // label i (1 to count) reads text(i) and is centred on first + (i - 1) *
  // pitch below the axis at layout.bottom, as DrawIncrementLabel draws it
  // with limit. Every axis chart draws its increment labels here.
  void DrawIncrementLabels(const AxisLayout& layout, std::int64_t count, std::int64_t first, std::int64_t pitch,
                           std::int64_t limit, const std::function<std::string(std::int64_t)>& text);
  // The time labels of the charts with an increment at every step (line,
  // area, area-bar): at every layout.labelEvery-th increment from the first,
  // its time (StartTime, TimeIncrement and the chart item
  // HorizontalLabelOffset), or, with listed and a horizontal label whose text
  // lists labels after its "#" ("Year#2027|2028|..."), the listed label of
  // that increment ("" past the list).
  void DrawTimeLabels(const AxisLayout& layout, bool listed);
  // Grey gridlines up from the time labels after the first that stand left
  // of layout.right, then the value gridlines.
  void DrawTimeGridlines(const AxisLayout& layout);
  // The eleven value levels from bottom upwards, h apart: ticks and labels.
  // Clears fLogrithmicScale when the values cannot go on a logarithmic scale.
  ValueScale DrawValueScale(std::int64_t left, std::int64_t bottom, std::int64_t h, double lo,
                            double hi);
  // Grey gridlines at value levels 2..11 from left + 1 to right.
  void DrawValueGridlines(std::int64_t left, std::int64_t right, std::int64_t bottom,
                          std::int64_t h);

  // --- area and area-bar charts (StackedCharts.cpp) ---
  // The shared start of the stacked charts: reads the runs, scales to the
  // largest total, makes the picture and draws background, axes, labels,
  // gridlines and texts. False when the chart ends there (no data: the
  // no-data stub; no picture: the stub that replaced it).
  bool BeginStackedChart(struct StackedChart& chart);
  // Background, axes, increment and value labels, gridlines and texts of a
  // stacked chart whose scale runs from 0 to max.
  ValueScale DrawStackedFrame(const AxisLayout& layout, double max);

  // --- charts of variable items (VariableRuns.cpp) ---
  // One entry per run of the run list: its display name, its value text
  // (one value, or several joined by kElementSeparator) and its colour text. Runs whose
  // colour mode is 2 or 3 and whose entry starts with "Run" name a pattern of
  // numbered items "Run<j>_<suffix>": mode 2 takes the item numbered by the
  // data item RunCount, mode 3 joins items 1 to RunCount. No lists without
  // chart data.
  void MakeArraysFromVariables(StrList& runNames, StrList& runValues, StrList& runColors) const;
  // One column per run from the first element of each run's value; drawn
  // for a column-variable chart whose first run holds a single value.
  void DrawSingleValueColumnChart(const StrList& runNames, const StrList& runValues,
                                  const StrList& runColors);

  // --- pie and ruled-table charts (PieChart.cpp, TableChart.cpp, TableVariableChart.cpp) ---
  // One pie slice: from rotation over arc, in radians, in its colour.
  struct PieSlice {
    double rotation = 0;
    double arc = 0;
    QColor color;
  };
  // The slices of the variable runs: each run's first element takes its
  // share of a full turn of 6.283 radians (a shade under 2 pi) from the sum
  // of them all, in the colour of its colour text's second "#"-field, each
  // starting where the one before ended. None when the first run does not
  // hold exactly one element or the sum is not above 0. Elements that are
  // not finite count as 0.
  static std::vector<PieSlice> PieSlices(const StrList& runValues, const StrList& runColors);
  // Cell sizes of a ruled table and the colour ID of its background.
  struct TableLayout {
    std::int64_t header = 0;      // header row height
    std::int64_t row = 0;         // data row height
    std::int64_t column = 0;      // column width
    std::int64_t background = 0;  // the chart item ChartBackgroundColor
  };
  // Sizes the picture to a header row over rows x columns cells (15-pixel
  // rows, 40-pixel columns, grown by the scroll items) inside the margins;
  // makes it and draws the decoration picture, the background with its black
  // frame one pixel narrower, the title, captions and legend. False when the
  // picture could not be made.
  bool BeginTableChart(std::int64_t columns, std::int64_t rows, TableLayout& table);

  // Runs the routine that kChartTypes (ChartTypes.h) gives the chart item
  // ChartType (case ignored); a type it does not list draws nothing and
  // leaves no picture. Each chart type's routine leaves its picture, or a
  // stub picture, in fBitmap.
  void Doit();
  virtual void DrawLineChart();
  virtual void DrawTableChart();
  virtual void DrawColumnChart();
  virtual void DrawAreaChart();
  virtual void DrawAreaBarChart();
  virtual void DrawTableVariableChart();
  virtual void DrawColumnVariableChart();
  virtual void DrawPieChart();

  PicturePtr fBitmap;  // the chart picture; none while nothing was drawn
  PicturePtr fSparePicture;  // an earlier picture of the chart, which CreateChartBitmap may draw on
  // Pixels a unit of fBitmap and of its stubs: the chart is laid out in
  // units (its size, margins, texts and the hover read-out's point) and
  // drawn at this many pixels a unit, the ratio of the screen or printer
  // that shows it.
  double fPixelRatio = 1;
  VyStringListPtr fChartNames;
  VyStringListPtr fChartTypes;
  VyStringListPtr fChartValues;
  VyStringListPtr fDataNames;
  VyStringListPtr fDataTypes;
  VyStringListPtr fDataValues;
  // Settings taken by Init (ChartDrawSetup.cpp); pixel counts read from the
  // items are held within ChartContext::kMaxPixels.
  std::int64_t fHeight = 0;
  std::int64_t fWidth = 0;
  // The run list: data item names, display names and colour texts of the
  // runs, each joined by kElementSeparator.
  std::string fRunListArrays;
  std::string fRunListNames;
  std::string fRunListColors;
  double fStartTime = 0;
  double fTimeIncrement = 0;
  std::int64_t fIncrementCount = 0;
  std::string fTimeUnit;
  std::int64_t fMarginT = 0;
  std::int64_t fMarginL = 0;
  std::int64_t fMarginB = 0;
  std::int64_t fMarginR = 0;
  std::int64_t fNameRowScroller = 0;
  std::int64_t fHorizontalScroller = 0;
  std::int64_t fVerticalScroller = 0;
  TItemStyle fChartTitleStyle;
  TItemStyle fHorizontalLabelStyle;
  TItemStyle fVerticalLabelStyle;
  TItemStyle fLegendStyle;  // text: title "#" items separated by "|"
  TItemStyle fColumnNameStyle;
  TItemStyle fColumnDataStyle;
  bool fLegendVisible = false;
  bool fGridlines = false;
  bool fLogrithmicScale = false;
  bool fStartScaleAtMinimumValue = false;
  std::int64_t fLeftRuler = 0;    // room for the value labels left of the plot
  std::int64_t fBottomRuler = 0;  // room for the increment labels below it
  std::int64_t fPicturePosition = 0;  // 0 none, 1-4 top left, top right, bottom left, bottom right
  bool fPictureStretch = false;
  std::int64_t fPictureHeight = 0;
  std::int64_t fPictureWidth = 0;
  PicturePtr fPicture;  // the decoration picture until DrawPicture draws it
  // The drawing state of fBitmap; tests may give it a fixed-width measurer.
  ChartContext fContext;
  // The hover read-out: asked for with fMouseStatusCollect at a point of the
  // picture in units, answered in fMouseStatus.
  std::string fMouseStatus;
  bool fMouseStatusCollect = false;
  std::int64_t fMouseStatusX = 0;
  std::int64_t fMouseStatusY = 0;

 private:
  // The value text of one run list entry (see MakeArraysFromVariables).
  std::string VariableRunValue(const std::string& entry, std::int64_t mode,
                               std::int64_t runCount) const;
  // The settings of the chart and chart data items, after the lists are kept.
  void ReadSettings();
  // The drawing context on fBitmap; fails when there is no picture.
  ChartContext& Context();
};
