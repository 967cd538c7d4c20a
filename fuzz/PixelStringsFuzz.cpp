// Pixel strings: the first two bytes give a picture's width and height, the
// rest is the text. A text that expands must compress to a stored form that
// expands to the same raw form; runs join letters regardless of case (the
// program writes upper-case digits only), so the forms compare that way.
#include <algorithm>
#include <string>

#include "foundation/PixelStrings.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr std::size_t kLongestCheckedRaw = 1 << 20;

std::string AsciiUpper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::ScopedQuietUI ui;
  const std::int64_t width = FuzzSupport::TakeByte(data, size);
  const std::int64_t height = FuzzSupport::TakeByte(data, size);
  const std::string text(reinterpret_cast<const char*>(data), size);

  (void)ViewConst::PixelStringToPicture(width, height, text);
  // A text that breaks the format, or a picture too large, poses message 39.
  FuzzSupport::ReachedOne("message 39", !ui->fShown.empty());

  std::string raw = text;
  ViewConst::PixelStringExpand(raw);
  // Long raw forms (up to 50,000,000 characters) take seconds to compress
  // under the sanitizers and add nothing the short ones do not cover.
  if (ui->fShown.empty() && raw.size() <= kLongestCheckedRaw) {
    std::string again = ViewConst::PixelStringCompress(raw);
    ViewConst::PixelStringExpand(again);
    FuzzSupport::RequireSame(AsciiUpper(again), AsciiUpper(raw), "a compressed raw form expands to itself");
  }
  return 0;
}
