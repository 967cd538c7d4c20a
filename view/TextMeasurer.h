#pragma once
#include <cstdint>
#include <string>

// The font state a text is measured in: the view's font fields.
struct TextStyle {
  std::string font;
  std::int64_t size = 0;  // pixels (the designs' points at 72 dots per inch)
  bool bold = false;
  bool italic = false;
  bool underline = false;

  // The size handed to the font engine, kept within what it can draw.
  int PixelSize() const { return static_cast<int>(size < 0 ? 0 : size > kMaxSize ? kMaxSize : size); }
  static constexpr std::int64_t kMaxSize = 4096;
};

// Text measurement behind a small interface: fonts for the program, a fixed
// width for tests that must not depend on the installed fonts.
class TextMeasurer {
public:
  virtual ~TextMeasurer() = default;
  // Width of the text in pixels, not yet truncated.
  virtual double Width(const TextStyle& style, const std::string& text) = 0;
  // Height of one line of the font, whatever the text.
  virtual double LineHeight(const TextStyle& style) = 0;
};
