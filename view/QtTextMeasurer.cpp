/*
 * Measures text widths and line heights with Qt font metrics, where a width request first obtains
 * the font's key and passes a callback that measures through the cached metrics.
 */
#include "view/QtTextMeasurer.h"

#include <QString>

#include "platform/Fonts.h"

namespace {

// Must compare whatever shapes the font; a field left out would let both caches answer for the
// wrong style.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
  return a.size == b.size && a.bold == b.bold && a.italic == b.italic &&
         a.underline == b.underline && a.font == b.font;
}

}  // namespace

double QtTextMeasurer::Width(const TextStyle& style, const std::string& text) {
  return fWidths.Width(FontKey(style), text,
                       [&] { return MetricsFor(style).horizontalAdvance(QString::fromStdString(text)); });
}

double QtTextMeasurer::LineHeight(const TextStyle& style) { return MetricsFor(style).height(); }

QtTextMeasurer& QtTextMeasurer::Shared() {
  static QtTextMeasurer measurer;
  return measurer;
}

// The reference holds until a call with another style, as emplace destroys the old metrics.
const QFontMetricsF& QtTextMeasurer::MetricsFor(const TextStyle& style) {
  if (!fMetrics || !SameStyle(style, fLastStyle)) {
    fMetrics.emplace(Fonts::Make(style.font, style.PixelSize(), style.bold,
                                 style.italic, style.underline));
    fLastStyle = style;
  }
  return *fMetrics;
}

const std::string& QtTextMeasurer::FontKey(const TextStyle& style) {
  // Has its own style copy, since the key can change while fMetrics still belongs to an earlier
  // style.
  if (fKey.empty() || !SameStyle(style, fKeyStyle)) {
    fKeyStyle = style;
    fKey = Fonts::Key(style.font, style.PixelSize(), style.bold, style.italic, style.underline);
  }
  return fKey;
}
