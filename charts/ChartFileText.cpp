/*
 * Builds the text of a chart file in memory: the constructor opens the DataFile element, each item
 * call appends one element, and the two closing methods return a copy with the end tag, which
 * leaves fText open for further items.
 */
#include "charts/ChartFileText.h"

namespace {

constexpr std::string_view kCDATAEnd = "]]>";

// The reader ends a section at its first "]]>", so one inside the value is
// written "]] >" and the item keeps a single section.
void AppendCDATA(std::string& text, std::string_view value) {
  text += "<![CDATA[";
  // For the value a]]>b the loop writes a and the spaced marker, then leaves b for the append
  // below. Shortening the view on each pass keeps the search from finding the same marker again.
  for (std::size_t at = value.find(kCDATAEnd); at != std::string_view::npos; at = value.find(kCDATAEnd)) {
    text.append(value.substr(0, at));
    text += "]] >";
    value.remove_prefix(at + kCDATAEnd.size());
  }
  text.append(value);
  text += kCDATAEnd;
}

}  // namespace

ChartFileText::ChartFileText() : fText("<DataFile>\n") {}

void ChartFileText::OpenTag(std::string_view name, std::string_view type) {
  fText += '<';
  fText.append(name);
  fText += " Type=\"";
  fText.append(type);
  fText += '"';
}

void ChartFileText::Item(std::string_view name, std::string_view type, std::string_view value) {
  OpenTag(name, type);
  fText += '>';
  if (value.find_first_of("<&") == std::string_view::npos) {
    fText.append(value);
  } else {
    AppendCDATA(fText, value);
  }
  fText += "</";
  fText.append(name);
  fText += ">\n";
}

void ChartFileText::EmptyItem(std::string_view name, std::string_view type) {
  OpenTag(name, type);
  fText += "/>\n";
}

std::string ChartFileText::DefinitionText() const { return fText + "</DataFile>"; }

std::string ChartFileText::DataText() const { return fText + "</DataFile>\n"; }
