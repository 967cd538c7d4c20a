/*
 * Produces and changes run colour texts as plain strings, without keeping any state; each function
 * returns a new text and leaves its argument as it was.
 */
#include "chartdesign/RunColorTexts.h"

#include "foundation/Fields.h"
#include "foundation/NumberText.h"

namespace RunColorTexts {

namespace {
constexpr int kColourFields = 15;
constexpr int kColorFields = 1 + kColourFields;
}  // namespace

std::string ForTable(std::string_view backgroundID) {
  std::string colors = "1";
  // Each pass adds the separator first, so the text never ends in "#".
  for (int copy = 1; copy <= kColourFields; ++copy) {
    colors += '#';
    colors += backgroundID;
  }
  return colors;
}

std::string Repaired(const std::string& colors) {
  // Only the number of fields is tested, not whether they hold valid IDs.
  return ViewConst::CountFields(colors, "#") < kColorFields ? std::string(kDefault) : colors;
}

std::string WithMode(std::string_view colors, std::int64_t mode) {
  return ViewConst::SetNthField(colors, "#", 1, GlobalsVy::Int2Str(mode));
}

std::string WithColour(std::string_view colors, std::int64_t colourID) {
  return ViewConst::SetNthField(colors, "#", 2, GlobalsVy::Int2Str(colourID));
}

}  // namespace RunColorTexts
