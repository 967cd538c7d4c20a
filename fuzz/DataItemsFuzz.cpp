// Data item files. The first byte chooses the mode: even, the rest is a text
// whose items are read and written again; odd, the rest gives items of any
// bytes (each name, type and value one length byte and that many bytes).
// Whatever the writer accepts must read back byte for byte as the same
// items; it may refuse only items that UnwritableItem names, and every item
// the reader gives it must accept.
#include <algorithm>
#include <string>
#include <string_view>

#include "chart/XMLModule.h"
#include "fuzz/FuzzSupport.h"

namespace {

struct Items {
  VyStringListPtr names = std::make_shared<VyStringList>();
  VyStringListPtr types = std::make_shared<VyStringList>();
  VyStringListPtr values = std::make_shared<VyStringList>();
};

Items Read(const std::string& text) {
  Items items;
  XMLModule::ReadDataString(text, items.names, items.types, items.values);
  return items;
}

// The next length-prefixed field of the input; "" once it is used up.
std::string TakeField(const std::uint8_t*& data, std::size_t& size) {
  const std::size_t length = std::min<std::size_t>(FuzzSupport::TakeByte(data, size), size);
  std::string field(reinterpret_cast<const char*>(data), length);
  data += length;
  size -= length;
  return field;
}

Items ItemsFromBytes(const std::uint8_t* data, std::size_t size) {
  Items items;
  while (size > 0) {
    items.names->AddStr(TakeField(data, size));
    items.types->AddStr(TakeField(data, size));
    items.values->AddStr(TakeField(data, size));
  }
  return items;
}

// The list as one text, an item a line, for comparing and showing.
std::string Lines(const VyStringList& list) {
  std::string text;
  for (std::int64_t i = 1; i <= list.CountStr(); ++i) text += list.GetStr(i) + "\n";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::ScopedQuietUI ui;
  const bool fromText = FuzzSupport::TakeByte(data, size) % 2 == 0;
  const Items items =
      fromText ? Read(std::string(reinterpret_cast<const char*>(data), size)) : ItemsFromBytes(data, size);
  std::string written;
  XMLModule::WriteDataString(written, "", items.names, items.types, items.values);
  const std::int64_t unwritable = XMLModule::UnwritableItem(items.names, items.types, items.values);
  // The reader takes any text; the writer refuses the items UnwritableItem names.
  FuzzSupport::ReachedOne("an item no data item file holds", written.empty());
  if (written.empty()) {
    FuzzSupport::Require(unwritable != 0, "the writer refuses only an item that cannot read back");
    FuzzSupport::Require(!fromText, "every item the reader gives is written");
  } else {
    FuzzSupport::Require(unwritable == 0, "an item that cannot read back is refused");
    const Items again = Read(written);
    FuzzSupport::RequireSame(Lines(*again.names), Lines(*items.names), "written item names read back");
    FuzzSupport::RequireSame(Lines(*again.types), Lines(*items.types), "written item types read back");
    FuzzSupport::RequireSame(Lines(*again.values), Lines(*items.values), "written item values read back");
  }
  XMLModule::gRootNode.reset();
  return 0;
}
