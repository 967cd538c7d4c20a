/*
 * Turns item values, each a text of elements joined by kElementSeparator, into delimited text and
 * back. For export, the values are split into elements and laid out with one item per line or per
 * column. For import, ReadImportFile checks and decodes a file into text with CR line ends,
 * CutImportText cuts that into a table of fields, and Import writes the fields over elements of
 * the chosen items. The text must pass through in that order, because the cutting knows no line
 * end but CR. Items, lines, fields and elements are counted from 1 at the interface and from 0
 * inside the vectors.
 */
#include "chartdesign/DelimitedData.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "chart/ElementSeparator.h"
#include "foundation/Fields.h"
#include "foundation/Files.h"
#include "foundation/Utf8.h"

namespace {

std::string JoinPieces(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string text;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) text += separator;
    text += pieces[i];
  }
  return text;
}

std::vector<std::vector<std::string>> ElementsOfValues(const std::vector<std::string>& values) {
  std::vector<std::vector<std::string>> elements;
  elements.reserve(values.size());
  for (const std::string& value : values) {
    elements.push_back(ViewConst::SplitFields(value, kElementSeparator));
  }
  return elements;
}

std::int64_t GreatestCount(const std::vector<std::vector<std::string>>& elements) {
  std::size_t greatest = 0;
  for (const auto& item : elements) greatest = std::max(greatest, item.size());
  return static_cast<std::int64_t>(greatest);
}

// CR LF, LF and CR each become one CR, wherever they stand.
std::string LineEndsToCR(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Skipping the CR of a pair leaves its LF to be turned into the one CR. So CR LF LF gives two
    // CRs, and an empty line survives.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    text += bytes[i] == '\n' ? '\r' : bytes[i];
  }
  return text;
}

// The file's text as programs write it: after a UTF-8 byte-order mark, the
// bytes that follow; after a UTF-16 one, its code units in that order;
// otherwise UTF-8, or Mac Roman where the bytes are not UTF-8. A last odd
// byte of UTF-16 is no character and reads as U+FFFD.
std::string DecodedText(std::string_view bytes) {
  // On a text shorter than the mark, substr gives what there is and the comparison fails, so short
  // and empty files need no check of their own.
  const auto startsWith = [bytes](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
  if (startsWith("\xEF\xBB\xBF")) return Utf8::FromBytes(bytes.substr(3));
  const bool little = startsWith("\xFF\xFE");
  if (!little && !startsWith("\xFE\xFF")) return Utf8::FromBytes(bytes);
  std::u16string units;
  units.reserve(bytes.size() / 2);
  // Starts behind the two-byte mark and takes whole pairs. With 5 bytes it reads bytes 2 and 3 and
  // stops, leaving byte 4 for the odd-size case below.
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
    // After FF FE the bytes 41 00 give 0x0041, "A"; after FE FF the same letter is 00 41. The
    // unsigned casts above keep bytes from 0x80 up from turning negative here.
    units.push_back(static_cast<char16_t>(little ? first | (second << 8) : (first << 8) | second));
  }
  if (bytes.size() % 2 != 0) units.push_back(u'\uFFFD');
  return Utf8::FromUtf16(units);
}

// Writes one column's or line's data into the existing elements of an item,
// then the fill into the elements beyond the data.
void StoreElements(std::vector<std::string>& elements, const std::vector<const std::string*>& data,
                   const std::optional<std::string>& fill) {
  // The item keeps its element count: surplus data is dropped, and without a fill the elements
  // beyond the data keep their old text. With 5 elements, 3 data and fill "0", elements 4 and 5
  // become "0".
  const std::size_t stored = std::min(elements.size(), data.size());
  for (std::size_t j = 0; j < stored; ++j) elements[j] = *data[j];
  if (fill) {
    for (std::size_t j = data.size(); j < elements.size(); ++j) elements[j] = *fill;
  }
}

}  // namespace

namespace DelimitedData {

bool IsArrayOrList(const std::string& itemType) {
  const std::string kind = ViewConst::NthField(itemType, "#", 1);
  return Utf8::EqualsIgnoreCase(kind, "array") || Utf8::EqualsIgnoreCase(kind, "list");
}

std::string ExportText(const std::vector<std::string>& values, std::string_view delimiter, Layout layout) {
  const auto elements = ElementsOfValues(values);
  std::vector<std::string> lines;
  if (layout == Layout::Row) {
    for (const auto& item : elements) lines.push_back(JoinPieces(item, delimiter));
  } else {
    const std::int64_t rows = GreatestCount(elements);
    for (std::int64_t j = 0; j < rows; ++j) {
      std::vector<std::string> fields;
      for (const auto& item : elements) {
        // A short item still gives an empty field, so later items stay in their columns. Items
        // with elements a, b and c alone give the lines "a,c" and "b," with a comma as delimiter.
        fields.push_back(j < static_cast<std::int64_t>(item.size()) ? item[j] : std::string());
      }
      lines.push_back(JoinPieces(fields, delimiter));
    }
  }
  return JoinPieces(lines, "\r");
}

// Finds the first element, item by item, that would be cut apart when the exported text is read
// back. LF counts as well as CR because reading turns both into line ends.
ElementPlace UnreadableElement(const std::vector<std::string>& values, std::string_view delimiter) {
  const auto elements = ElementsOfValues(values);
  for (std::size_t item = 0; item < elements.size(); ++item) {
    for (std::size_t element = 0; element < elements[item].size(); ++element) {
      const std::string& text = elements[item][element];
      if (text.find(delimiter) != std::string::npos || text.find_first_of("\r\n") != std::string::npos)
        return {static_cast<std::int64_t>(item + 1), static_cast<std::int64_t>(element + 1)};
    }
  }
  return {};
}

// Gives the measure of what ExportText would write without building it. Three items of at most 5
// elements make 5 columns by 3 rows in row layout, 3 by 5 otherwise. Row lines are not padded, so
// there the column count is that of the longest.
OutputSize ExportSize(const std::vector<std::string>& values, Layout layout) {
  const auto items = static_cast<std::int64_t>(values.size());
  const std::int64_t longest = GreatestCount(ElementsOfValues(values));
  if (layout == Layout::Row) return {longest, items};
  return {items, longest};
}

std::string OutputSizeText(OutputSize size) {
  return "Output: " + std::to_string(size.columns) + " column(s) by " + std::to_string(size.rows) +
         " row(s).";
}

std::int64_t ImportTable::FieldCount() const {
  return lines.empty() ? 0 : static_cast<std::int64_t>(lines.front().size());
}

// Out-of-range positions give a static empty string, not a temporary, because Import keeps the
// addresses of the results while it stores an item.
const std::string& ImportTable::Field(std::int64_t line, std::int64_t field) const {
  static const std::string kNone;
  if (line < 1 || line > LineCount()) return kNone;
  const auto& fields = lines[static_cast<std::size_t>(line - 1)];
  if (field < 1 || field > static_cast<std::int64_t>(fields.size())) return kNone;
  return fields[static_cast<std::size_t>(field - 1)];
}

// Expects CR line ends. One final CR is dropped, so "a" CR CR still yields an empty second line.
// Lines may differ in width; FieldCount goes by the first.
ImportTable CutImportText(std::string_view text, std::string_view delimiter) {
  ImportTable table;
  std::vector<std::string> lines = ViewConst::SplitFields(text, "\r");
  if (!text.empty() && text.back() == '\r') lines.pop_back();  // a final line end starts no line
  table.lines.reserve(lines.size());
  for (const std::string& line : lines) table.lines.push_back(ViewConst::SplitFields(line, delimiter));
  return table;
}

std::int64_t AssignableCount(const ImportTable& table, Layout layout) {
  return layout == Layout::Column ? table.FieldCount() : table.LineCount();
}

// Pairs column or line n with the nth target and ignores the surplus on either side. With 3 lines
// of 2 fields, column layout and targets 4 and 1, item 4 takes the first fields and item 1 the
// second. A field missing from a short line is stored as "", not as the fill. If a target is
// repeated, the later data overwrites the earlier.
void Import(const ImportTable& table, Layout layout, const std::vector<std::int64_t>& targets,
            const std::optional<std::string>& fill, VyStringList& values) {
  const std::int64_t assignable = std::min<std::int64_t>(AssignableCount(table, layout),
                                                         static_cast<std::int64_t>(targets.size()));
  // Data of column n (one field of every line) or line n (fields 1 to F of
  // line 1's width, "" where the line is short).
  const std::int64_t depth = layout == Layout::Column ? table.LineCount() : table.FieldCount();
  if (depth == 0) return;  // an empty first line in row layout: no field, so no fill either
  std::vector<const std::string*> data(static_cast<std::size_t>(depth));
  for (std::int64_t n = 1; n <= assignable; ++n) {
    const std::int64_t item = targets[static_cast<std::size_t>(n - 1)];
    // A target outside the list still uses up its column or line, so the later pairs do not shift.
    if (item < 1 || item > values.CountStr()) continue;
    for (std::int64_t j = 1; j <= depth; ++j) {
      data[static_cast<std::size_t>(j - 1)] =
          layout == Layout::Column ? &table.Field(j, n) : &table.Field(n, j);
    }
    std::vector<std::string> elements = ViewConst::SplitFields(values.GetStr(item), kElementSeparator);
    StoreElements(elements, data, fill);
    values.PutStr(item, JoinElements(elements));
  }
}

// Sets text only on success and reason only on failure, so a caller's earlier text survives a
// refusal.
bool ReadImportFile(const std::string& path, std::string& text, std::string& reason) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status)) {
    reason = "The file does not exist.";
    return false;
  }
  if (!std::filesystem::is_regular_file(status)) {
    reason = "It is not a regular file.";
    return false;
  }
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > static_cast<std::uintmax_t>(kMaxImportBytes)) {
    reason = "It is larger than 16 MiB.";
    return false;
  }
  std::string bytes, why;
  const ViewConst::RegularFileRules rules{
      .maxBytes = static_cast<std::uintmax_t>(kMaxImportBytes), .followLink = true, .emptyAllowed = true};
  if (!ViewConst::ReadRegularFile(path, rules, bytes, why)) {
    reason = "It could not be read.";
    return false;
  }
  // Measures the bytes actually read, since the file may have changed after its size was taken.
  if (bytes.size() > static_cast<std::size_t>(kMaxImportBytes)) {
    reason = "It is larger than 16 MiB.";
    return false;
  }
  const std::string decoded = DecodedText(bytes);
  // Checked after decoding, because plain letters in UTF-16 have zero bytes of their own.
  if (decoded.find('\0') != std::string::npos) {
    reason = kNotText;
    return false;
  }
  // Import joins fields with this separator, so one inside a field would split it into further
  // elements at the next read of the item.
  if (decoded.find(kElementSeparator) != std::string::npos) {
    reason = "It holds the element separator \"" + std::string(kElementSeparator) + "\".";
    return false;
  }
  text = LineEndsToCR(decoded);
  return true;
}

}  // namespace DelimitedData
