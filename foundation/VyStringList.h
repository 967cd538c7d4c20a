#pragma once
#include "foundation/StrList.h"

// The kit's public string list: StrList with a count and positional access.
class VyStringList : public StrList {
 public:
  std::int64_t Count() const { return CountStr(); }
  std::string At(std::int64_t position) const { return GetStr(position); }
  void At(std::int64_t position, const std::string& text) { PutStr(position, text); }
};
