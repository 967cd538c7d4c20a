#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/VyStringList.h"

// Delimited data text: the elements of array and list items written as comma-
// or tab-separated lines (one line per item, or one column per item), and such
// text read back into existing elements. No header, no quoting, no escaping;
// lines are separated by one CR. Widget-free, so the export and import dialogs
// only gather choices and hand them here.
namespace DelimitedData {

enum class Layout { Column, Row };

// The largest import file read; larger ones are refused before reading.
inline constexpr std::int64_t kMaxImportBytes = 16 * 1024 * 1024;

struct OutputSize {
  std::int64_t columns = 0;
  std::int64_t rows = 0;
};

// True for an item type string whose kind is "array" or "list" (any case).
bool IsArrayOrList(const std::string& itemType);

// The exported text of the given item values, in order.
std::string ExportText(const std::vector<std::string>& values, std::string_view delimiter, Layout layout);

// An element of the values, both counted from 1: the `element`-th of value
// `item`; 0 and 0 for none.
struct ElementPlace {
  std::int64_t item = 0;
  std::int64_t element = 0;
};

// The first element that the exported text cannot hold so that it reads back
// as written: one holding the delimiter, a CR or an LF would be cut into
// other fields or lines, as the text has no quoting.
ElementPlace UnreadableElement(const std::vector<std::string>& values, std::string_view delimiter);

// The size of that text in columns and rows.
OutputSize ExportSize(const std::vector<std::string>& values, Layout layout);

// "Output: <columns> column(s) by <rows> row(s)."
std::string OutputSizeText(OutputSize size);

// An import file cut once into lines (at CR; one CR at the very end starts no
// further line) and each line into fields at the delimiter.
struct ImportTable {
  std::vector<std::vector<std::string>> lines;

  std::int64_t LineCount() const { return static_cast<std::int64_t>(lines.size()); }
  // Fields of line 1 alone: the width of the table in column layout.
  std::int64_t FieldCount() const;
  // Field `field` of line `line`, both from 1; "" beyond either end.
  const std::string& Field(std::int64_t line, std::int64_t field) const;
};

ImportTable CutImportText(std::string_view text, std::string_view delimiter);

// Number of assignment rows the table fills in this layout (its field count
// in column layout, its line count in row layout).
std::int64_t AssignableCount(const ImportTable& table, Layout layout);

// Stores the table into the values. targets[n - 1] is the item position
// (from 1) that column or line n goes to, 0 for none. Only existing elements
// are written; with a default, elements beyond the file's data (up to the
// item's own count) become it. An item whose value is "" has no element.
void Import(const ImportTable& table, Layout layout, const std::vector<std::int64_t>& targets,
            const std::optional<std::string>& fill, VyStringList& values);

// Reads an import file as CR text: only a regular file (after links) of at
// most kMaxImportBytes, holding no NUL character and no element separator.
// A UTF-8 byte-order mark is dropped; a file that begins with a UTF-16 one
// (either byte order) is read as UTF-16. Other bytes that are not UTF-8 are
// read as Mac Roman; CR LF, LF and CR each end a line.
// False, with the reason in `reason`, when the file is refused.
bool ReadImportFile(const std::string& path, std::string& text, std::string& reason);

// The reasons ReadImportFile refuses what a file holds for ("*" standing
// for any text); a path where no regular file stands, or a file larger than
// kMaxImportBytes, is refused before its bytes are looked at.
inline constexpr std::string_view kNotText = "It is not a text file.";
inline constexpr std::string_view kImportRefusals[] = {kNotText, "It holds the element separator \"*\"."};

}  // namespace DelimitedData
