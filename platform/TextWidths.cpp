/*
 * Keeps the fonts in order of use, the latest at the back and the next to drop in front; a later
 * call can invalidate the returned reference.
 */
#include "platform/TextWidths.h"

TextWidths::Texts& TextWidths::TextsOf(std::string_view font) {
  if (!fFonts.empty() && fFonts.back().first == font) return fFonts.back().second;
  for (auto it = fFonts.begin(); it != fFonts.end(); ++it) {
    if (it->first != font) continue;
    // To the end: the next look finds it first.
    auto found = std::move(*it);
    fFonts.erase(it);
    return fFonts.emplace_back(std::move(found)).second;
  }
  if (fFonts.size() >= kMaxFonts) fFonts.erase(fFonts.begin());
  return fFonts.emplace_back(std::string(font), Texts()).second;
}
