#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Dimension texts of array data items: extents separated by "," (such as
// "3,4"), blanks, TABs, CRs and LFs ignored, one final "," ignored. Elements
// are numbered from 1 in row-major order (the last index runs fastest).
namespace ViewConst {

// The text without space, TAB, CR and LF, then without one final ",".
std::string CleanDimension(std::string_view text);

// Number of elements: the product of the extents, each taken as at least 1
// (the empty text gives 1). Held at the 64-bit maximum.
std::int64_t CountDimensionItems(std::string_view text);

// Index text ("2,3") of the element with running number offset (from 1).
// Offsets beyond the element count give a first index beyond its extent;
// there is no limit on the number of extents.
std::string OffsetToDimension(std::int64_t offset, std::string_view text);

}  // namespace ViewConst
