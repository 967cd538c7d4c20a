/*
 * Builds, repairs and edits "#"-separated colour specs, with the mode in field 1 and a colour ID
 * in field 2.
 */
#include "chartdesign/RunColorSpecs.h"

#include "foundation/Fields.h"
#include "foundation/NumberText.h"

namespace RunColorSpecs {

namespace {
constexpr int kColourFields = 15;
constexpr int kSpecFields = 1 + kColourFields;
}  // namespace

// Background "7" gives "1" followed by fifteen times "#7", 16 fields in all, so Repaired leaves
// the result alone.
std::string ForTable(std::string_view backgroundID) {
  std::string spec = "1";
  for (int copy = 1; copy <= kColourFields; ++copy) {
    spec += '#';
    spec += backgroundID;
  }
  return spec;
}

std::string Repaired(const std::string& spec) {
  // A short spec is replaced whole: with 15 fields it loses its mode and colours too.
  return ViewConst::CountFields(spec, "#") < kSpecFields ? std::string(kDefault) : spec;
}

std::string WithMode(std::string_view spec, std::int64_t mode) {
  return ViewConst::SetNthField(spec, "#", 1, GlobalsVy::Int2Str(mode));
}

std::string WithColour(std::string_view spec, std::int64_t colourID) {
  return ViewConst::SetNthField(spec, "#", 2, GlobalsVy::Int2Str(colourID));
}

}  // namespace RunColorSpecs
