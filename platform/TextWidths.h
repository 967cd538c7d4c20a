#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Text widths remembered per font and text: drawing code that lays out the
// same texts at every redraw (grid cells, chart captions, the prefixes a
// word wrap tries) measures each once. A font is named by a key its user
// makes, any text that differs between fonts. At most kMaxFonts fonts and
// kMaxTextsPerFont texts a font are kept; beyond, the least recently used
// font, or all texts of the font, are forgotten.
class TextWidths {
 public:
  static constexpr std::size_t kMaxFonts = 32;
  static constexpr std::size_t kMaxTextsPerFont = 8192;

  // The width of the text in the font: measure() the first time.
  template <typename Measure>
  double Width(std::string_view font, std::string_view text, Measure measure) {
    Texts& texts = TextsOf(font);
    if (const auto found = texts.find(text); found != texts.end()) return found->second;
    const double width = measure();
    if (texts.size() >= kMaxTextsPerFont) texts.clear();
    texts.emplace(text, width);
    return width;
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  using Texts = std::unordered_map<std::string, double, Hash, std::equal_to<>>;

  Texts& TextsOf(std::string_view font);

  std::vector<std::pair<std::string, Texts>> fFonts;  // the most recently used last
};
