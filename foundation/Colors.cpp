/*
 * Builds colours from dotted texts or table IDs and does rectangle and point arithmetic on 64-bit
 * coordinates. Both colour routes end in GetColor, because the table holds texts and GetColorByID
 * only picks one of them. InsetRect and OffsetRect change the caller's four edges in place through
 * two saturating helpers, and no state is kept between calls.
 */
#include "foundation/Colors.h"

#include <algorithm>
#include <array>
#include <limits>

#include "foundation/NumberText.h"

namespace ViewConst {
namespace {

constexpr std::string_view kWhite = "255.255.255";

// Colour IDs 1 to 32 as colour texts; ID 16 is white.
constexpr std::array<std::string_view, 32> kColorTable = {
    "0.0.0",       "96.0.0",      "0.128.0",     "128.128.0",   "0.0.128",     "128.0.128",
    "0.96.96",     "192.192.192", "128.128.128", "255.0.0",     "0.255.0",     "255.255.0",
    "0.0.255",     "255.0.255",   "0.192.192",   kWhite,        "240.255.255", "255.240.255",
    "255.255.240", "240.240.255", "255.240.240", "240.255.240", "225.255.255", "255.225.255",
    "255.255.225", "198.255.255", "255.198.255", "255.255.198", "198.198.255", "255.198.198",
    "198.255.198", "225.225.225",
};

// The clamp works on 64 bits before the narrowing to int: 4294967297 gives 255, where narrowing
// first would leave 1.
int Component(std::string_view field) {
  return int(std::clamp<std::int64_t>(MyStrToInt(field), 0, 255));
}

std::int64_t SaturatingSum(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // A sum overflows only when both operands have the same sign, so the sign of b tells which limit
  // was passed.
  return b < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

std::int64_t SaturatingDifference(std::int64_t a, std::int64_t b) {
  std::int64_t difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  // Taking away a positive b can only pass the lower limit, so the test is the reverse of the one
  // for sums.
  return b > 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

}  // namespace

QColor GetColor(std::string_view text) {
  // Fields 1 to 3 between "."s, a byte no other character folds to, so the
  // text is cut where the byte stands; a missing field reads as 0.
  int components[3] = {0, 0, 0};
  std::size_t start = 0;
  for (int& component : components) {
    const std::size_t dot = text.find('.', start);
    component = Component(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    // After a final "." start equals the text's size, which substr still accepts, giving an empty
    // field.
    start = dot + 1;
  }
  return QColor(components[0], components[1], components[2]);
}

QColor GetColorByID(std::int64_t id) {
  // Tested before the subtraction, since ID 0 would otherwise wrap to a huge index.
  const bool inTable = id >= 1 && id <= std::int64_t(kColorTable.size());
  return GetColor(inTable ? kColorTable[std::size_t(id - 1)] : kWhite);
}

std::int64_t API_GetDblTime() { return 30; }

void InsetRect(std::int64_t& top, std::int64_t& left, std::int64_t& bottom, std::int64_t& right,
               std::int64_t dh, std::int64_t dv) {
  left = SaturatingSum(left, dh);
  right = SaturatingDifference(right, dh);
  top = SaturatingSum(top, dv);
  bottom = SaturatingDifference(bottom, dv);
}

void OffsetRect(std::int64_t& top, std::int64_t& left, std::int64_t& bottom, std::int64_t& right,
                std::int64_t dh, std::int64_t dv) {
  // Both corners are tested before an edge changes, so the rectangle is never half moved. The
  // result is not tested: a left of 29999 moved by 1 becomes 30000, and the next call then does
  // nothing.
  if (!ReasonablePt(left, top) || !ReasonablePt(right, bottom)) return;
  left = SaturatingSum(left, dh);
  right = SaturatingSum(right, dh);
  top = SaturatingSum(top, dv);
  bottom = SaturatingSum(bottom, dv);
}

bool ReasonablePt(std::int64_t h, std::int64_t v) {
  return h > -30000 && h < 30000 && v > -30000 && v < 30000;
}

bool PtInRect(std::int64_t top, std::int64_t left, std::int64_t bottom, std::int64_t right,
              std::int64_t h, std::int64_t v) {
  return left <= h && h < right && top <= v && v < bottom;
}

}  // namespace ViewConst
