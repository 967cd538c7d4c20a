#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QColor>

#include "ChartTestSupport.h"
#include "chart/TDrawChartImage.h"
#include "foundation/Fields.h"
#include "foundation/NumberText.h"
#include "tests/common/PrintedColours.h"
#include "view/FixedWidthMeasurer.h"

// The colours the chart tests draw with, and their colour IDs.
inline const QColor kWhite(255, 255, 255);
inline const QColor kBlack(0, 0, 0);
inline const QColor kGrey(200, 200, 200);  // gridlines
inline const QColor kRed(255, 0, 0);       // colour ID 10
inline const QColor kBlue(0, 0, 255);      // colour ID 13
inline const QColor kGreen(0, 128, 0);     // colour ID 3
inline const QColor kYellow(255, 255, 0);  // colour ID 12

// Texts 7 pixels a character unless a width is set for them, lines 15 pixels
// high; every measured text is recorded in order.
class ChartMeasurer : public FixedWidthMeasurer {
 public:
  std::map<std::string, double> fWidths;
  std::vector<std::string> fMeasured;

  double Width(const TextStyle& style, const std::string& text) override {
    fMeasured.push_back(text);
    const auto found = fWidths.find(text);
    return found != fWidths.end() ? found->second : FixedWidthMeasurer::Width(style, text);
  }

  bool Measured(const std::string& text) const {
    for (const std::string& t : fMeasured)
      if (t == text) return true;
    return false;
  }
};

using Items = std::vector<std::pair<std::string, std::string>>;

inline VyStringListPtr NamesOf(const Items& items) {
  auto list = std::make_shared<VyStringList>();
  for (const auto& item : items) list->AddStr(item.first);
  return list;
}

inline VyStringListPtr ValuesOf(const Items& items) {
  auto list = std::make_shared<VyStringList>();
  for (const auto& item : items) list->AddStr(item.second);
  return list;
}

// A drawing object made from chart and chart data items, measuring with fMeasurer.
struct ChartDrawing {
  ChartMeasurer fMeasurer;
  TDrawChartImage fDrawing;

  ChartDrawing(const Items& chart, const Items& data) {
    fDrawing.Init(NamesOf(chart), ListOf({}), ValuesOf(chart), NamesOf(data), ListOf({}),
                  ValuesOf(data));
    fDrawing.fContext.SetMeasurer(&fMeasurer);
  }

  TDrawChartImage* operator->() { return &fDrawing; }

  QColor Pixel(int x, int y) const { return QColor::fromRgb(fDrawing.fBitmap->Pixel(x, y)); }
};

// n elements of the same value joined by the element separator.
inline std::string Repeated(const std::string& value, int n) {
  return JoinElements(std::vector<std::string>(static_cast<std::size_t>(n), value));
}
