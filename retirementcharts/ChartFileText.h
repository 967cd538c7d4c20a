#pragma once
#include <string>
#include <string_view>

// The plain text in which the retirement charts write their chart definition
// and chart data files: an opening line "<DataFile>", one line per item
// (<Name Type="type">value</Name>), a closing line "</DataFile>", LF line
// ends, no indentation. The renderer reads it as a data item file.
class ChartFileText {
 public:
  ChartFileText();

  // One item line. A value holding "<" or "&" goes into CDATA sections (a
  // "]]>" in it split over two), so that no value (a client's name) can
  // add, cut or redirect items; every value keeps its bytes.
  void Item(std::string_view name, std::string_view type, std::string_view value);
  // The empty-item form <Name Type="type"/>.
  void EmptyItem(std::string_view name, std::string_view type);

  // The whole text of a chart definition: no line feed after the closing line.
  std::string DefinitionText() const;
  // The whole text of a chart data file: one line feed after the closing line.
  std::string DataText() const;

 private:
  void OpenTag(std::string_view name, std::string_view type);

  std::string fText;
};
