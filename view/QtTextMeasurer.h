#pragma once
#include <QFontMetricsF>
#include <optional>
#include <string>

#include "platform/TextWidths.h"
#include "view/TextMeasurer.h"

// Measures with the installed fonts, through the font substitution table.
// Keeps the metrics of the last font state, as a drawing pass measures many
// texts in one state, and the width of every text measured per font state
// (the grids measure the same texts at every redraw).
class QtTextMeasurer : public TextMeasurer {
public:
  double Width(const TextStyle& style, const std::string& text) override;
  double LineHeight(const TextStyle& style) override;

  // The one the views use unless they are given another.
  static QtTextMeasurer& Shared();

private:
  const QFontMetricsF& MetricsFor(const TextStyle& style);
  // The key of the font state in fWidths.
  const std::string& FontKey(const TextStyle& style);

  TextStyle fLastStyle;
  std::optional<QFontMetricsF> fMetrics;
  TextStyle fKeyStyle;
  std::string fKey;
  TextWidths fWidths;
};
