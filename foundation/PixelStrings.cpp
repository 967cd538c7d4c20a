#include "foundation/PixelStrings.h"

#include <algorithm>
#include <charconv>
#include <new>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/GlobalsVy.h"
#include "foundation/Scramblers.h"
#include "foundation/Utf8.h"

namespace ViewConst {

namespace {

constexpr std::int64_t kInsufficientRamMessage = 39;
constexpr std::size_t kExpansionLimit = 50'000'000;  // characters of a raw form with run marks
constexpr std::size_t kShortestStoredRun = 10;
constexpr std::size_t kHexPerPixel = 6;
constexpr std::size_t kBytesPerPixel = 3;

void ReportPictureFailure() {
  GlobalsVy::gConflictType = kInsufficientRamMessage;
  GlobalsVy::PoseConflictDialog();
}

// A run length: decimal digits only.
bool ParseRunCount(std::string_view digits, std::size_t& count) {
  if (digits.empty()) return false;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, count);
  return error == std::errc{} && stop == end;
}

// Walks a stored form as segments, each some literal text followed by a run of
// count copies of one character (the last segment has no run), calling
// onSegment(literal, runCharacter, runCount). Every segment is checked against the
// room left under kExpansionLimit before it is passed on. False for a text that
// breaks the format ("[" with no run character before it, no "]" after it, or
// no number between them) or that would expand beyond the limit.
template <class Segment>
bool WalkStoredForm(std::string_view text, Segment onSegment) {
  std::size_t literalStart = 0;
  std::size_t expanded = 0;
  for (std::size_t open = text.find('['); open != std::string_view::npos;
       open = text.find('[', literalStart)) {
    if (open == literalStart) return false;
    const std::size_t close = text.find(']', open + 1);
    std::size_t count = 0;
    if (close == std::string_view::npos || !ParseRunCount(text.substr(open + 1, close - open - 1), count))
      return false;
    const std::string_view literal = text.substr(literalStart, open - 1 - literalStart);
    if (literal.size() > kExpansionLimit - expanded || count > kExpansionLimit - expanded - literal.size())
      return false;
    expanded += literal.size() + count;
    onSegment(literal, text[open - 1], count);
    literalStart = close + 1;
  }
  const std::string_view rest = text.substr(literalStart);
  if (rest.size() > kExpansionLimit - expanded) return false;
  onSegment(rest, '\0', std::size_t{0});
  return true;
}

// The length of the raw form of a pixel string in either form; false when
// the text breaks the format or expands beyond the limit.
bool ExpandedLength(std::string_view text, std::size_t& length) {
  length = 0;
  if (text.find('[') == std::string_view::npos) {
    length = text.size();
    return true;
  }
  return WalkStoredForm(text, [&length](std::string_view literal, char, std::size_t runCount) {
    length += literal.size() + runCount;
  });
}

// Fills raw, whose size is fixed, from the front with the raw form of a pixel
// string that ExpandedLength has accepted; what does not fit is dropped.
void ExpandInto(std::string_view text, std::string& raw) {
  std::size_t filled = 0;
  const auto put = [&raw, &filled](std::string_view literal, char runCharacter, std::size_t runCount) {
    const std::size_t copied = std::min(literal.size(), raw.size() - filled);
    std::copy_n(literal.data(), copied, raw.data() + filled);
    filled += copied;
    const std::size_t filledRun = std::min(runCount, raw.size() - filled);
    std::fill_n(raw.data() + filled, filledRun, runCharacter);
    filled += filledRun;
  };
  if (text.find('[') == std::string_view::npos)
    put(text, '\0', 0);
  else
    WalkStoredForm(text, put);
}

bool SameCharacter(char a, char b) {
  if (a == b) return true;
  const auto ua = static_cast<unsigned char>(a), ub = static_cast<unsigned char>(b);
  return ua < 0x80 && ub < 0x80 && Utf8::Fold(ua) == Utf8::Fold(ub);
}

void AppendRunMark(std::string& stored, char runCharacter, std::size_t length) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, length);
  stored.push_back(runCharacter);
  stored.push_back('[');
  stored.append(digits, result.ptr);
  stored.push_back(']');
}

// Paints every pixel from the raw form; where the raw form ends, the rest
// reads as zero characters, which make black pixels.
void PaintRows(std::string_view raw, Picture& picture) {
  const auto width = static_cast<std::size_t>(picture.Width());
  std::string rowHex(kHexPerPixel * width, '\0');
  std::vector<std::uint8_t> rowBytes(kBytesPerPixel * width);
  QImage& image = picture.Image();
  for (int y = 0; y < picture.Height(); ++y) {
    const std::size_t rowStart = std::min(raw.size(), rowHex.size() * static_cast<std::size_t>(y));
    const std::string_view available = raw.substr(rowStart, rowHex.size());
    std::fill(std::copy(available.begin(), available.end(), rowHex.begin()), rowHex.end(), '\0');
    MemoryBlockHexToByte(rowHex, rowBytes, rowBytes.size());
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint8_t* rgb = &rowBytes[kBytesPerPixel * x];
      line[x] = qRgb(rgb[0], rgb[1], rgb[2]);
    }
  }
}

}  // namespace

std::string PictureToPixelString(const PicturePtr& picture) {
  if (!picture) return {};
  try {
    const QImage image = picture->Image().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull() != picture->Image().isNull()) throw std::bad_alloc();
    const auto width = static_cast<std::size_t>(image.width());
    const auto height = static_cast<std::size_t>(image.height());
    std::vector<std::uint8_t> bytes(kBytesPerPixel * width * height);
    for (std::size_t y = 0; y < height; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(static_cast<int>(y)));
      std::uint8_t* out = &bytes[kBytesPerPixel * width * y];
      for (std::size_t x = 0; x < width; ++x) {
        *out++ = static_cast<std::uint8_t>(qRed(line[x]));
        *out++ = static_cast<std::uint8_t>(qGreen(line[x]));
        *out++ = static_cast<std::uint8_t>(qBlue(line[x]));
      }
    }
    std::string raw(kHexPerPixel * width * height, '\0');
    MemoryBlockByteToHex(bytes, raw, bytes.size());
    return PixelStringCompress(raw);
  } catch (const std::bad_alloc&) {
    ReportPictureFailure();
    return {};
  }
}

PicturePtr PixelStringToPicture(std::int64_t width, std::int64_t height, const std::string& text) {
  if (text.empty()) return nullptr;
  std::size_t length = 0;
  const bool sizeAllowed = width > 0 && height > 0 && width <= Picture::kMaxSide && height <= Picture::kMaxSide;
  PicturePtr picture;
  if (ExpandedLength(text, length) && sizeAllowed)
    picture = Picture::Make(static_cast<int>(width), static_cast<int>(height));
  if (!picture) {
    ReportPictureFailure();
    return nullptr;
  }
  try {
    // Only as much of the raw form as the picture can show is kept.
    std::string raw(std::min(length, kHexPerPixel * static_cast<std::size_t>(width * height)), '\0');
    ExpandInto(text, raw);
    PaintRows(raw, *picture);
    return picture;
  } catch (const std::bad_alloc&) {
    ReportPictureFailure();
    return nullptr;
  }
}

std::string PixelStringCompress(const std::string& text) {
  std::string stored;
  stored.reserve(text.size());
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = start + 1;
    while (end < text.size() && SameCharacter(text[end], text[start])) ++end;
    if (end - start >= kShortestStoredRun)
      AppendRunMark(stored, text[start], end - start);
    else
      stored.append(text, start, end - start);
    start = end;
  }
  return stored;
}

void PixelStringExpand(std::string& text) {
  if (text.find('[') == std::string::npos) return;
  std::size_t length = 0;
  if (!ExpandedLength(text, length)) {
    ReportPictureFailure();
    return;
  }
  try {
    std::string raw(length, '\0');
    ExpandInto(text, raw);
    text = std::move(raw);
  } catch (const std::bad_alloc&) {
    ReportPictureFailure();
  }
}

std::string FillString(const std::string& text, std::int64_t count) {
  if (count <= 0 || text.empty()) return {};
  std::size_t pos = 0;
  const char32_t first = Utf8::Next(text, pos);
  return std::string(static_cast<std::size_t>(count), static_cast<char>(first % 256));
}

}  // namespace ViewConst
