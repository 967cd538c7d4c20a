/*
 * Builds the file text by appending to one string that starts with the opening line; the closing
 * line is added only to the copy handed out, so items can still follow.
 */
#include "retirementcharts/ChartFileText.h"

#include "xml/TXMLNode.h"

ChartFileText::ChartFileText() : fText("<DataFile>\n") {}

// Leaves the tag unclosed for the caller to finish; name and type go in unescaped.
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
    TXMLNode::AppendCDataSections(fText, value);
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
