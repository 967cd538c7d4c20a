#pragma once
#include <QFontMetricsF>
#include <optional>

#include "view/TextMeasurer.h"

// Measures with the installed fonts, through the font substitution table.
// Keeps the metrics of the last font state, as a drawing pass measures many
// texts in one state.
class QtTextMeasurer : public TextMeasurer {
public:
  double Width(const TextStyle& style, const std::string& text) override;
  double LineHeight(const TextStyle& style) override;

  // The one the views use unless they are given another.
  static QtTextMeasurer& Shared();

private:
  const QFontMetricsF& MetricsFor(const TextStyle& style);

  TextStyle fLastStyle;
  std::optional<QFontMetricsF> fMetrics;
};
