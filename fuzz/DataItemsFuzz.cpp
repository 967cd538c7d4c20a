// Data item files: any text is read as items and the items written. When the
// names are of the kind the program writes, the written text must read back
// as the same items.
#include <string>

#include "chart/XMLModule.h"
#include "fuzz/FuzzSupport.h"

namespace {

struct Items {
  VyStringListPtr names, types, values;
};

Items Read(const std::string& text) {
  Items items;
  XMLModule::ReadDataString(text, items.names, items.types, items.values);
  return items;
}

// The list as one text, an item a line, for comparing and showing.
std::string Lines(const VyStringList& list) {
  std::string text;
  for (std::int64_t i = 1; i <= list.CountStr(); ++i) text += list.GetStr(i) + "\n";
  return text;
}

bool PlainNames(const VyStringList& names) {
  for (std::int64_t i = 1; i <= names.CountStr(); ++i) {
    if (!FuzzSupport::IsPlainXmlName(names.GetStr(i))) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::ScopedQuietUI ui;
  const Items items = Read(std::string(reinterpret_cast<const char*>(data), size));
  std::string written;
  XMLModule::WriteDataString(written, "", items.names, items.types, items.values);
  const Items again = Read(written);
  if (PlainNames(*items.names)) {
    FuzzSupport::RequireSame(Lines(*again.names), Lines(*items.names), "written item names read back");
    FuzzSupport::RequireSame(Lines(*again.types), Lines(*items.types), "written item types read back");
    FuzzSupport::RequireSame(Lines(*again.values), Lines(*items.values), "written item values read back");
  }
  XMLModule::gRootNode.reset();
  return 0;
}
