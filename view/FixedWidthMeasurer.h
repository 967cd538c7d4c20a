#pragma once
#include "foundation/Utf8.h"
#include "view/TextMeasurer.h"

// Every character (code point) is the same width and every font the same
// height, so text layout can be tested exactly.
class FixedWidthMeasurer : public TextMeasurer {
public:
  explicit FixedWidthMeasurer(double charWidth = 7.0, double lineHeight = 15.0)
      : fCharWidth(charWidth), fLineHeight(lineHeight) {}

  double Width(const TextStyle&, const std::string& text) override {
    return fCharWidth * static_cast<double>(Utf8::Length(text));
  }
  double LineHeight(const TextStyle&) override { return fLineHeight; }

private:
  double fCharWidth;
  double fLineHeight;
};
