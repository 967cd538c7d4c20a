// Reading and writing the data item text of a cash-flow chart of a 40-year
// case (twelve runs of 40 values and a few single values, about 20 KB),
// against pugixml parsing the same text and walking its items, and
// pugixml writing the same items.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "chart/ElementSeparator.h"
#include "chart/XMLModule.h"

namespace {

constexpr int kRuns = 12;
constexpr int kYears = 40;

// Three parallel lists: position i in each describes one item. Copying a Lists copies the
// pointers, so the copies share the same lists.
struct Lists {
  VyStringListPtr names = std::make_shared<VyStringList>();
  VyStringListPtr types = std::make_shared<VyStringList>();
  VyStringListPtr values = std::make_shared<VyStringList>();
};

Lists CashFlowItems() {
  Lists lists;
  // Appends to all three at once, which keeps them equally long; the pugixml writer counts by
  // names alone and indexes the other two with it.
  auto add = [&](const std::string& name, const std::string& type, const std::string& value) {
    lists.names->AddStr(name);
    lists.types->AddStr(type);
    lists.values->AddStr(value);
  };
  add("RunCount", "variable#integer", std::to_string(kRuns));
  add("IncrementCount", "variable#integer", std::to_string(kYears));
  add("StartTime", "variable#Year", "66");
  add("TimeIncrement", "variable#", "1");
  add("TimeUnit", "variable#", "Age");
  for (int run = 1; run <= kRuns; ++run) {
    std::string value;
    for (int year = 1; year <= kYears; ++year) {
      // Separators go only between values: 40 values take 39 of them, with no empty element at the
      // front.
      if (year > 1) value += kElementSeparator;
      // Run 1 goes from 1037 to 2480, run 12 from 12037 to 13480.
      value += std::to_string(1000 * run + 37 * year);
    }
    add("Run" + std::to_string(run) + "_Income", "array#Dollars#" + std::to_string(kYears), value);
  }
  return lists;
}

// Builds the text with the writer measured below, so both readers get identical bytes; called
// outside their timed loops.
std::string CashFlowText() {
  const Lists lists = CashFlowItems();
  std::string text;
  XMLModule::WriteDataString(text, "datafile", lists.names, lists.types, lists.values);
  return text;
}

void BM_ReadDataString(benchmark::State& state) {
  const std::string text = CashFlowText();
  for (auto _ : state) {
    // New lists on each pass, so their allocation is timed here as it is in the yardstick.
    Lists lists;
    XMLModule::ReadDataString(text, lists.names, lists.types, lists.values);
    benchmark::DoNotOptimize(lists.values->CountStr());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The yardstick: pugixml parses the same text and copies out every item.
void BM_PugixmlReadYardstick(benchmark::State& state) {
  const std::string text = CashFlowText();
  for (auto _ : state) {
    pugi::xml_document document;
    // load_buffer parses a private copy, so text stays intact for the next pass, and the copying
    // counts in the time.
    document.load_buffer(text.data(), text.size());
    Lists lists;
    // Names match by case; with no such root, child() gives a null node and the loop copies
    // nothing, without an error.
    for (const pugi::xml_node item : document.child("DataFile").children()) {
      lists.names->AddStr(item.name());
      lists.types->AddStr(item.attribute("Type").value());
      lists.values->AddStr(item.child_value());
    }
    benchmark::DoNotOptimize(lists.values->CountStr());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_WriteDataString(benchmark::State& state) {
  const Lists lists = CashFlowItems();
  for (auto _ : state) {
    std::string text;
    XMLModule::WriteDataString(text, "datafile", lists.names, lists.types, lists.values);
    benchmark::DoNotOptimize(text.data());
  }
}

// The yardstick: pugixml builds and writes the same items.
void BM_PugixmlWriteYardstick(benchmark::State& state) {
  const Lists lists = CashFlowItems();
  for (auto _ : state) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("DataFile");
    // Positions run from 1 to CountStr() inclusive.
    for (std::int64_t i = 1; i <= lists.names->CountStr(); ++i) {
      pugi::xml_node item = root.append_child(lists.names->GetStr(i).c_str());
      // pugixml copies the characters, so the pointer need only last for this statement.
      item.append_attribute("Type") = lists.types->GetStr(i).c_str();
      item.text() = lists.values->GetStr(i).c_str();
    }
    std::ostringstream out;
    // The raw format adds no indentation or line breaks.
    document.save(out, "", pugi::format_raw);
    std::string text = out.str();
    benchmark::DoNotOptimize(text.data());
  }
}

BENCHMARK(BM_ReadDataString)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PugixmlReadYardstick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteDataString)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PugixmlWriteYardstick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
