// Delimited data import: any file is read (or refused) and stored into a
// fixed set of items. Names, types and the item count never change, items
// not assigned keep their values, every value stays valid UTF-8, and on small
// inputs the result equals the element-by-element rule written out literally.
// An accepted text is UTF-8 with CR line ends and no NUL or separator, and
// reads back the same from the files other programs would write of it:
// UTF-8 after a byte-order mark, and UTF-16 of either byte order after one.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "chart/ElementSeparator.h"
#include "chartdesign/DelimitedData.h"
#include "foundation/Fields.h"
#include "foundation/Utf8.h"
#include "fuzz/FuzzSupport.h"

namespace {

using DelimitedData::Layout;

const std::vector<std::string> kNames = {"RunCount", "A", "B", "E", "a"};
const std::vector<std::string> kTypes = {"variable", "array#u#3", "list#u#5", "Array#u#2", "list#u#2"};
const std::vector<std::string> kValues = {"7", JoinElements({"1", "2", "3"}), JoinElements({"4", "5", "6", "7", "8"}),
                                          "", JoinElements({"x", "y"})};

VyStringList ListOf(const std::vector<std::string>& texts) {
  VyStringList list;
  for (const std::string& text : texts) list.AddStr(text);
  return list;
}

// Field n of text at separator, one piece at a time as the rule reads it.
std::string Piece(const std::string& text, std::string_view separator, std::int64_t n) {
  return ViewConst::NthField(text, separator, n);
}

void StoreLiterally(std::string& value, std::int64_t j, std::int64_t dataCount, const std::string& field,
                    const std::optional<std::string>& fill) {
  const std::int64_t count = ViewConst::CountFields(value, kElementSeparator);
  if (j <= count) value = ViewConst::SetNthField(value, kElementSeparator, j, field);
  if (j == 1 && dataCount < count && fill) {
    for (std::int64_t k = dataCount + 1; k <= count; ++k)
      value = ViewConst::SetNthField(value, kElementSeparator, k, *fill);
  }
}

// The per-pair rule, with a final line end starting no line and each
// assignment row naming its item by position.
VyStringList Literal(std::string text, std::string_view delimiter, Layout layout,
                     const std::vector<std::int64_t>& targets, const std::optional<std::string>& fill) {
  VyStringList values = ListOf(kValues);
  if (!text.empty() && text.back() == '\r') text.pop_back();
  const std::int64_t lines = ViewConst::CountFields(text, "\r");
  const std::int64_t fields = ViewConst::CountFields(Piece(text, "\r", 1), delimiter);
  const std::int64_t rows = layout == Layout::Column ? fields : lines;
  for (std::int64_t n = 1; n <= rows && n <= 10; ++n) {
    const std::int64_t item = targets[static_cast<std::size_t>(n - 1)];
    if (item == 0) continue;
    std::string value = values.GetStr(item);
    const std::int64_t depth = layout == Layout::Column ? lines : fields;
    for (std::int64_t j = 1; j <= depth; ++j) {
      const std::string field = layout == Layout::Column ? Piece(Piece(text, "\r", j), delimiter, n)
                                                         : Piece(Piece(text, "\r", n), delimiter, j);
      StoreLiterally(value, j, depth, field, fill);
    }
    values.PutStr(item, value);
  }
  return values;
}

// The text's code points as UTF-16 bytes after the byte-order mark.
std::string Utf16File(const std::string& text, bool little) {
  std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
  const auto unit = [&bytes, little](char32_t u) {
    const char low = static_cast<char>(u & 0xFF), high = static_cast<char>(u >> 8);
    bytes += little ? low : high;
    bytes += little ? high : low;
  };
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t cp = Utf8::Next(text, pos);
    if (cp < 0x10000) {
      unit(cp);
    } else {
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  return bytes;
}

void RequireSameFromEveryEncoding(const std::string& path, const std::string& text) {
  for (const std::string& bytes : {"\xEF\xBB\xBF" + text, Utf16File(text, true), Utf16File(text, false)}) {
    FuzzSupport::WriteBytes(path, bytes);
    std::string again, reason;
    FuzzSupport::Require(DelimitedData::ReadImportFile(path, again, reason), "an accepted text is accepted encoded");
    FuzzSupport::RequireSame(again, text, "the same text from every encoding");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::ScopedQuietUI ui;
  const std::uint8_t mode = FuzzSupport::TakeByte(data, size);
  const std::uint8_t choice = FuzzSupport::TakeByte(data, size);
  const Layout layout = (mode & 1) ? Layout::Row : Layout::Column;
  const std::string delimiter = (mode & 2) ? "\t" : ",";
  const std::optional<std::string> fill = (mode & 4) ? std::optional<std::string>("0") : std::nullopt;
  std::vector<std::int64_t> targets(10, 0);
  // Assignment row n goes to one of the four array and list items, or nowhere.
  for (std::size_t n = 0; n < 10; ++n) targets[n] = ((choice >> (n % 8)) & 1) ? 2 + static_cast<std::int64_t>(n % 4) : 0;

  const std::string path = FuzzSupport::PrivateFolder() + "import.txt";
  FuzzSupport::WriteBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
  std::string text, reason;
  VyStringList values = ListOf(kValues);
  const bool read = DelimitedData::ReadImportFile(path, text, reason);
  FuzzSupport::Require(read || !reason.empty(), "a refused file has a reason");
  FuzzSupport::Reached(DelimitedData::kImportRefusals, read ? "" : reason);
  if (!read) return 0;
  FuzzSupport::Require(Utf8::IsValid(text), "the text is UTF-8");
  FuzzSupport::Require(text.find_first_of(std::string("\0\n", 2)) == std::string::npos, "no NUL, no LF");
  FuzzSupport::Require(text.find(kElementSeparator) == std::string::npos, "no separator");
  if (size <= 4096) RequireSameFromEveryEncoding(path, text);
  DelimitedData::Import(DelimitedData::CutImportText(text, delimiter), layout, targets, fill, values);

  FuzzSupport::Require(values.CountStr() == static_cast<std::int64_t>(kValues.size()), "item count kept");
  for (std::int64_t i = 1; i <= values.CountStr(); ++i) {
    const bool assigned = std::find(targets.begin(), targets.end(), i) != targets.end();
    if (!assigned) FuzzSupport::RequireSame(values.GetStr(i), kValues[i - 1], "unassigned item kept");
    FuzzSupport::Require(Utf8::IsValid(values.GetStr(i)), "values stay UTF-8");
  }
  if (size <= 256) {
    const VyStringList literal = Literal(text, delimiter, layout, targets, fill);
    for (std::int64_t i = 1; i <= values.CountStr(); ++i) {
      FuzzSupport::RequireSame(values.GetStr(i), literal.GetStr(i), "same as the literal rule");
    }
  }
  return 0;
}
