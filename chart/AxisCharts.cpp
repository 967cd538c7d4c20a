/*
 * Shared groundwork for charts with increments along the horizontal axis and values up the
 * vertical one. Run texts are parsed into numbers and scanned for their range, which then sets the
 * scale before the bitmap is made and the picture drawn. A chart goes on only if the Begin methods
 * return true; the background, axes, labels and gridlines are then drawn through the shared
 * Context(), whose colour and font stay as the last helper left them.
 */
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/TDrawChartImage.h"
#include "foundation/Colors.h"
#include "foundation/Fields.h"
#include "foundation/NumberText.h"

// Infinity and NaN become 0, so that one bad element can't spoil the range or the positions
// computed from it.
double TDrawChartImage::ElementValue(std::string_view element) {
  const double value = ViewConst::MyStrToFloat(element);
  return std::isfinite(value) ? value : 0;
}

double TDrawChartImage::FirstElementValue(std::string_view text) {
  return ElementValue(text.substr(0, text.find(kElementSeparator)));
}

// Empty text gives no values at all, but otherwise there is one more value than separators, with
// empty elements parsed too. On the last element end is npos, and substr cuts the oversized length
// to what remains.
void TDrawChartImage::ElementValues(std::string_view text, std::vector<double>& values) {
  values.clear();
  for (std::size_t start = 0; !text.empty();) {
    const std::size_t end = text.find(kElementSeparator, start);
    values.push_back(ElementValue(text.substr(start, end - start)));
    if (end == std::string_view::npos) break;
    start = end + kElementSeparator.size();
  }
}

// The two lists are parallel: the position of the name in fDataNames selects the text in
// fDataValues. False means a missing list or name; a run found with empty text returns true with
// no values.
bool TDrawChartImage::RunValues(const std::string& arrayName, std::vector<double>& values) const {
  values.clear();
  if (!fDataNames || !fDataValues) return false;
  const std::int64_t index = fDataNames->IndexOf(arrayName);
  if (index < 0) return false;
  ElementValues(fDataValues->GetStr(index), values);
  return true;
}

void TDrawChartImage::ScanRunValues(std::int64_t n, double& lo, double& hi) const {
  // The limits start crossed over, so the first value between them replaces both.
  lo = 1e12;
  hi = -1e12;
  std::vector<double> values;
  for (const std::string& run : ViewConst::SplitFields(fRunListArrays, kElementSeparator)) {
    if (!RunValues(run, values)) continue;
    // Elements past the end of the text read as 0.
    if (n > static_cast<std::int64_t>(values.size())) values.push_back(0);
    // One added 0 stands for all the missing elements, since repeats can't change the range: n = 5
    // with 3 values scans 4. With n = 2 only the first 2 of them count.
    const std::size_t count = std::min(values.size(), static_cast<std::size_t>(n));
    for (std::size_t j = 0; j < count; ++j) {
      if (values[j] > hi) hi = values[j];
      if (values[j] < lo) lo = values[j];
    }
  }
  // Values from 40 to 90 thus give a range from 0 to 90, unless the scale is to start at the
  // minimum.
  if (lo > 0 && !fStartScaleAtMinimumValue) lo = 0;
}

// The run list is expanded before it is tested and scanned. Without runs or increments the no-data
// chart takes over, and lo and hi are left unset, so callers must stop on false.
bool TDrawChartImage::BeginArrayAxisChart(std::int64_t& n, double& lo, double& hi) {
  ExpandRunList();
  n = ViewConst::MyStrToInt(DataValueForName("IncrementCount"));
  if (fRunListArrays.empty() || n <= 0) {
    NoDataChart();
    return false;
  }
  ScanRunValues(n, lo, hi);
  return BeginAxisPicture(hi);
}

// hi is adjusted in place, so the caller scales with the new value. The size must be settled
// before the bitmap is created, and the rulers are set only once there is a picture.
bool TDrawChartImage::BeginAxisPicture(double& hi) {
  AdjustMaxScale(hi);
  SetChartSize();
  if (!CreateChartBitmap()) return false;
  DrawPicture();
  fLeftRuler = AxisLayout::kValueRuler;
  fBottomRuler = AxisLayout::kIncrementRuler;
  return true;
}

std::int64_t TDrawChartImage::RunColorID(const std::string& colorText) {
  return ViewConst::MyStrToInt(ViewConst::NthField(colorText, "#", 2));
}

QColor TDrawChartImage::RunColor(const std::string& colorText) {
  return ViewConst::GetColorByID(RunColorID(colorText));
}

void TDrawChartImage::DrawPlotBackground(std::int64_t left, std::int64_t top, std::int64_t width,
                                         std::int64_t height) {
  ChartContext& g = Context();
  g.SetColor(ViewConst::GetColorByID(ViewConst::MyStrToInt(ChartValueForName("ChartBackgroundColor"))));
  g.FillRect(left, top, width, height);
}

void TDrawChartImage::DrawAxes(std::int64_t left, std::int64_t top, std::int64_t bottom,
                               std::int64_t right) {
  ChartContext& g = Context();
  g.SetColor(ViewConst::GetColor("0.0.0"));
  g.DrawLine(left, top, left, bottom);
  g.DrawLine(left, bottom, right, bottom);
}

std::int64_t TDrawChartImage::SetLabelFont() {
  ChartContext& g = Context();
  g.SetTextFont(fColumnNameStyle.fMacintoshFontName);
  g.SetTextSize(fColumnNameStyle.fMacintoshFontSize);
  // Measured after the font and size are set, as the height depends on both.
  return g.LineHeight();
}

void TDrawChartImage::DrawIncrementLabel(const std::string& text, std::int64_t x,
                                         std::int64_t bottom, std::int64_t lh, std::int64_t limit) {
  ChartContext& g = Context();
  const std::int64_t tw = g.TextWidth(text);
  fColumnNameStyle.fText = text;
  // A label whose box would start at or past the limit is dropped with its tick: at x = 150 and a
  // text width of 30 the box starts at 120. The style's text has been replaced by then, even for a
  // dropped label.
  if (x - tw >= limit) return;
  g.SetColor(ViewConst::GetColor("0.0.0"));
  g.DrawLine(x, bottom + 2, x, bottom + 5);
  // The box is twice the text's width and centred on the tick: x = 100 and a width of 30 give 70
  // to 130.
  DrawTextInBox(bottom + 5, x - tw, bottom + 5 + lh, x + tw, fColumnNameStyle);
}

AxisLayout TDrawChartImage::AxisLayoutOf(std::int64_t n) const {
  return AxisLayout::Of(n, fWidth, fHeight, fMarginT, fMarginL, fMarginB, fMarginR);
}

// Calls text with numbers counted from 1 and places label i at first + (i - 1) * pitch, so first
// may differ from the plot's left edge.
void TDrawChartImage::DrawIncrementLabels(const AxisLayout& layout, std::int64_t count, std::int64_t first,
                                          std::int64_t pitch, std::int64_t limit,
                                          const std::function<std::string(std::int64_t)>& text) {
  const std::int64_t lh = SetLabelFont();
  for (std::int64_t i = 1; i <= count; ++i) DrawIncrementLabel(text(i), first + (i - 1) * pitch, layout.bottom, lh, limit);
}

void TDrawChartImage::DrawTimeLabels(const AxisLayout& layout, bool listed) {
  const std::optional<std::string> labels = listed ? fHorizontalLabelStyle.TextAfterHash() : std::nullopt;
  const std::vector<std::string> custom = labels ? ViewConst::SplitFields(*labels, "|") : std::vector<std::string>();
  const double offset = static_cast<double>(ViewConst::MyStrToInt(ChartValueForName("HorizontalLabelOffset")));
  DrawIncrementLabels(layout, layout.labelCount, layout.left, layout.labelStep, layout.right, [&](std::int64_t i) {
    const double step = static_cast<double>(i - 1) * static_cast<double>(layout.labelEvery) * fTimeIncrement;
    if (custom.empty()) return GeneralNumber(step + fStartTime + offset);
    // Custom labels are picked by elapsed time, without start time or offset: i = 3, labelEvery =
    // 5 and a time increment of 1 give step 10 and entry 11, custom[10]. Past the end of the list
    // the label is empty.
    const std::int64_t c = ChartContext::Truncated(step + 1);
    return c >= 1 && c <= static_cast<std::int64_t>(custom.size()) ? custom[c - 1] : std::string();
  });
}

void TDrawChartImage::DrawTimeGridlines(const AxisLayout& layout) {
  ChartContext& g = Context();
  g.SetColor(ViewConst::GetColor("200.200.200"));
  // Starts at 2 because the first line would fall on the value axis. The spacing is that of
  // DrawTimeLabels, so lines and ticks match, and a line on the right edge is left out.
  for (std::int64_t i = 2; i <= layout.labelCount; ++i) {
    const std::int64_t x = layout.left + (i - 1) * layout.labelStep;
    if (x < layout.right) g.DrawLine(x, layout.top, x, layout.bottom);
  }
  DrawValueGridlines(layout.left, layout.right, layout.bottom, layout.unit);
}
