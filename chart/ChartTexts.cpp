/*
 * Draws the texts around a plot, the legend and the chart's own picture, all through the shared
 * ChartContext. The title and labels are placed from margins and rulers and go through
 * DrawTextInBox, which sets the style and then wraps the text or justifies a single line. The
 * legend sets its style itself, because it measures its rows before bold and italic are turned on.
 * Sizes, rulers and run lists must be settled before DrawChartTexts, since they fix the positions.
 */
#include <algorithm>
#include <vector>

#include "chart/TDrawChartImage.h"
#include "foundation/Colors.h"
#include "foundation/Fields.h"
#include "foundation/NumberText.h"
#include "view/PictureTextBox.h"
#include "view/TextBox.h"

namespace {

// Where a single-line text of width w starts between left and right.
std::int64_t JustifiedStart(std::int64_t justification, std::int64_t left, std::int64_t right,
                            std::int64_t w) {
  if (justification == ViewConst::TextJustifyLeft) return left + 2;
  // Both halves are cut to whole units: left 10, right 110 and w 31 give 60 - 15 = 45.
  if (justification == ViewConst::TextJustifyCentre) return (left + right) / 2 - w / 2;
  return right - w - 2;
}

}  // namespace

void TDrawChartImage::ApplyTextStyle(const TItemStyle& style) {
  ChartContext& g = Context();
  g.SetBold(style.fBold);
  g.SetItalic(style.fItalic);
  g.SetColor(ViewConst::GetColorByID(style.fColorID));
  g.SetTextFont(style.fMacintoshFontName);
  g.SetTextSize(style.fMacintoshFontSize);
}

void TDrawChartImage::DrawTextInBox(std::int64_t top, std::int64_t left, std::int64_t bottom,
                                    std::int64_t right, const TItemStyle& style) {
  const std::string text = style.TextBeforeHash();
  ApplyTextStyle(style);
  ChartContext& g = Context();
  if (style.fWrap) {
    ViewConst::MyTextBox(g.Painter(), text, top + 2, left + 2, bottom - 2, right - 2,
                         style.fJustification);
    return;
  }
  // Measured only after ApplyTextStyle, because the width depends on the font, size, bold and
  // italic then set.
  const std::int64_t w = g.TextWidth(text);
  const std::int64_t h = g.LineHeight();
  g.DrawString(text, JustifiedStart(style.fJustification, left, right, w), top + h);
}

// The context keeps the last style set here, so a chart routine sets its own colour again before
// drawing on.
void TDrawChartImage::DrawChartTexts() {
  DrawChartTitle();
  DrawHorizontalLabel();
  DrawVerticalLabel();
  DrawLegend();
}

void TDrawChartImage::DrawChartTitle() {
  if (fChartTitleStyle.fText.empty()) return;
  DrawTextInBox(0, fMarginL + fLeftRuler, fMarginT, fWidth - fMarginR, fChartTitleStyle);
}

void TDrawChartImage::DrawHorizontalLabel() {
  if (fHorizontalLabelStyle.fText.empty()) return;
  DrawTextInBox(fHeight - fMarginB, fMarginL + fLeftRuler, fHeight, fWidth - fMarginR,
                fHorizontalLabelStyle);
}

void TDrawChartImage::DrawVerticalLabel() {
  if (fVerticalLabelStyle.fText.empty()) return;
  const std::int64_t plotBottom = fHeight - fMarginB - fBottomRuler;
  std::int64_t top = fMarginT, left = 0, bottom = plotBottom, right = fMarginL;
  // Taken from the full plot height before MyCalcTextBox, which works on these same variables.
  const std::int64_t centre = (top + bottom) / 2;
  ChartContext& g = Context();
  g.SetTextFont(fVerticalLabelStyle.fMacintoshFontName);
  g.SetTextSize(fVerticalLabelStyle.fMacintoshFontSize);
  // Measured with the whole text, any "#" part included.
  ViewConst::MyCalcTextBox(g.Painter(), fVerticalLabelStyle.fText, top, left, bottom, right,
                           fMarginL);
  const std::int64_t h = bottom - top;
  top = centre - h / 2;
  // Only the top moves to centre the text; the box still ends at plotBottom.
  DrawTextInBox(top, left, plotBottom, right, fVerticalLabelStyle);
}

void TDrawChartImage::DrawLegend() {
  if (!fLegendVisible) return;
  const std::vector<std::string> runs = ViewConst::SplitFields(fRunListArrays, kElementSeparator);
  const auto R = static_cast<std::int64_t>(runs.size());
  ChartContext& g = Context();
  g.SetTextFont(fLegendStyle.fMacintoshFontName);
  g.SetTextSize(fLegendStyle.fMacintoshFontSize);
  const std::int64_t c = g.LineHeight();

  const std::optional<std::string> listed = fLegendStyle.TextAfterHash();
  // "Runs#Base|High" gives the title "Runs" and two items; without "#" the whole text is the item
  // list, and an empty list falls back to the run names.
  const std::string title = listed ? fLegendStyle.TextBeforeHash() : "";
  const std::string items = listed.value_or(fLegendStyle.fText);
  std::vector<std::string> item = items.empty() ? ViewConst::SplitFields(fRunListNames, kElementSeparator)
                                                : ViewConst::SplitFields(items, "|");
  // One row per run: missing items become blank rows and surplus ones are dropped.
  item.resize(runs.size());
  // Measured before the legend's bold and italic are set.
  std::int64_t m = 0;
  for (const std::string& text : item) m = std::max(m, g.TextWidth(text));

  // Centres the rows between the top margin and the plot's bottom: with these at 40 and 502, three
  // rows of 14 start at (542 - 42) / 2 = 250.
  std::int64_t b = (fMarginT + fHeight - fMarginB - fBottomRuler - R * c) / 2;
  // Centres the widest item in the right margin: width 757, margin 100 and m 60 give 677, so the
  // text spans 677 to 737 around the margin's middle, 707.
  const std::int64_t x0 = (2 * fWidth - fMarginR - m) / 2;
  g.SetColor(ViewConst::GetColorByID(ViewConst::MyStrToInt(ChartValueForName("ChartBackgroundColor"))));
  g.FillRect(x0 - 6, b - 6, m + 12, R * c + 12);
  g.SetColor(ViewConst::GetColorByID(fLegendStyle.fColorID));
  g.DrawRect(x0 - 6, b - 6, m + 12, R * c + 12);
  g.SetBold(fLegendStyle.fBold);
  g.SetItalic(fLegendStyle.fItalic);
  if (!title.empty()) g.DrawString(title, x0, b - 8);

  // Measured again for the bold and italic font; the row pitch stays c, which the box was sized
  // with.
  const std::int64_t lh = g.LineHeight();
  const std::vector<std::string> colors = ViewConst::SplitFields(fRunListColors, kElementSeparator);
  for (std::size_t i = 0; i < item.size(); ++i) {
    g.SetColor(RunColor(i < colors.size() ? colors[i] : std::string()));
    const std::int64_t w = g.TextWidth(item[i]);
    std::int64_t x = x0 + m - w;
    if (fLegendStyle.fJustification == ViewConst::TextJustifyLeft) x = x0;
    if (fLegendStyle.fJustification == ViewConst::TextJustifyCentre) x = (2 * x0 + m) / 2 - w / 2;
    g.DrawString(item[i], x, b + lh - 2);
    b += c;
  }
}

void TDrawChartImage::DrawPicture() {
  if (fPicturePosition == 0 || !fPicture) return;
  // Without stretching, a position outside 1 to 4 leaves this rectangle at zero size.
  std::int64_t left = 0, top = 0, right = 0, bottom = 0;
  if (fPictureStretch) {
    right = fWidth;
    bottom = fHeight;
  } else if (fPicturePosition >= 1 && fPicturePosition <= 4) {
    // Positions 1 to 4 are the corners: top left, top right, bottom left, bottom right.
    const bool atRight = fPicturePosition == 2 || fPicturePosition == 4;
    const bool atBottom = fPicturePosition >= 3;
    left = atRight ? fWidth - fPictureWidth : 0;
    right = atRight ? fWidth : fPictureWidth;
    top = atBottom ? fHeight - fPictureHeight : 0;
    bottom = atBottom ? fHeight : fPictureHeight;
  }
  Context().DrawPicture(*fPicture, left, top, right - left, bottom - top);
  // Dropped once drawn: a second call draws nothing until ReadSettings loads the picture again.
  fPicture = nullptr;
}
