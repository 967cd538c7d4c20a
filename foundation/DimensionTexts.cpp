#include "foundation/DimensionTexts.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "foundation/Fields.h"
#include "foundation/NumberText.h"
#include "foundation/TextRoutines.h"

namespace ViewConst {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// a * b for a, b >= 1, held at the 64-bit maximum.
std::int64_t SaturatingProduct(std::int64_t a, std::int64_t b) {
  std::int64_t product = 0;
  return __builtin_mul_overflow(a, b, &product) ? kMax : product;
}

std::vector<std::int64_t> Extents(std::string_view cleaned) {
  std::vector<std::int64_t> extents;
  for (const std::string& field : SplitFields(cleaned, ",")) extents.push_back(MyStrToInt(field));
  return extents;
}

// Stride of dimension j: starting from 1, for each later dimension in order,
// the larger of 1 and the stride times its extent. A non-positive extent
// resets it to 1, so the strides come from the end in one pass: the product
// of the positive extents after the last non-positive one.
std::vector<std::int64_t> Strides(const std::vector<std::int64_t>& extents) {
  std::vector<std::int64_t> strides(extents.size(), 1);
  std::int64_t stride = 1;
  bool reset = false;
  for (std::size_t m = extents.size(); m-- > 1;) {
    if (!reset && extents[m] <= 0) reset = true;
    if (!reset) stride = SaturatingProduct(stride, extents[m]);
    strides[m - 1] = stride;
  }
  return strides;
}

}  // namespace

std::string CleanDimension(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (!IsWhitespace(std::string_view(&c, 1))) out += c;
  }
  if (!out.empty() && out.back() == ',') out.pop_back();
  return out;
}

std::int64_t CountDimensionItems(std::string_view text) {
  const std::string cleaned = CleanDimension(text);
  if (CountFields(cleaned, ",") <= 1) return std::max<std::int64_t>(1, MyStrToInt(cleaned));
  std::int64_t count = 1;
  for (std::int64_t extent : Extents(cleaned)) count = SaturatingProduct(count, std::max<std::int64_t>(1, extent));
  return count;
}

std::string OffsetToDimension(std::int64_t offset, std::string_view text) {
  const std::string cleaned = CleanDimension(text);
  const std::vector<std::int64_t> extents = Extents(cleaned);
  if (extents.size() <= 1) return GlobalsVy::Int2Str(offset);

  const std::vector<std::int64_t> strides = Strides(extents);
  __int128 rest = offset;  // 128 bits: offset - 1 cannot overflow
  std::string out;
  for (std::size_t j = 0; j + 1 < extents.size(); ++j) {
    const __int128 index = (rest - 1) / strides[j] + 1;
    rest -= strides[j] * (index - 1);
    out += GlobalsVy::Int2Str(std::int64_t(index));
    out += ',';
  }
  out += GlobalsVy::Int2Str(std::int64_t(rest));
  return out;
}

}  // namespace ViewConst
