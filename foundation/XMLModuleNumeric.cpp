/*
 * Tests a text by its place in the case-blind order, without parsing a number.
 */
#include "foundation/XMLModuleNumeric.h"

#include "foundation/Utf8.h"

namespace XMLModule {

bool Numeric(std::string_view text) {
  if (text == "-") return true;
  return Utf8::CompareIgnoreCase(text, "0") >= 0 && Utf8::CompareIgnoreCase(text, "9") <= 0;
}

}  // namespace XMLModule
