#pragma once
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "chart/ChartTypes.h"
#include "foundation/Utf8.h"

// Texts that are no chart type, each a near miss of a type of kChartTypes: a
// blank before or after it, a letter more or less, it run together with the
// next type or joined to it by a "|"; and the empty text. They are made from
// the list, so a type added there is never among them, and a near miss that
// is a type of its own ("Area" and "Bar" run together) is left out.
inline std::vector<std::string> TextsOfNoChartType() {
  const auto isType = [](const std::string& text) {
    return std::any_of(std::begin(kChartTypes), std::end(kChartTypes),
                       [&](const ChartTypeRoutine& entry) { return Utf8::EqualsIgnoreCase(text, entry.type); });
  };
  std::vector<std::string> texts{""};
  const std::size_t count = std::size(kChartTypes);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string type = kChartTypes[i].type;
    const std::string next = kChartTypes[(i + 1) % count].type;
    for (const std::string& text : {type + " ", " " + type, type + "s", type.substr(0, type.size() - 1), type + next,
                                    type + "|" + next}) {
      if (!isType(text)) texts.push_back(text);
    }
  }
  return texts;
}
