// Reading and writing a 10 MB document in the system's XML text, beside
// pugixml parsing and saving the same text in the same run.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <pugixml.hpp>
#include <memory>
#include <string>

#include "xml/VyXML.h"

namespace {

// A case-file-like document: sections of items with values, attributes,
// empty elements and now and then a CDATA value, about 10 MB of text.
std::string DocumentOfSections(int sections) {
  VyXML doc;
  doc.Init();
  auto root = doc.CreateChildNode(0, 1);
  root->SetAttribute("Name", "TolvData");
  for (int section = 0; section < sections; ++section) {
    auto node = root->CreateChildNode(0, 1);
    node->SetAttribute("Name", "Section");
    node->SetAttribute("Index", std::to_string(section));
    node->SetAttribute("Count", "40");
    for (int item = 0; item < 40; ++item) {
      const std::string name = "Item" + std::to_string(item);
      switch (item % 8) {
        case 0:
          node->CreateChildNodeNameValue(name, "Client name & partner <" + std::to_string(section) + ">");
          break;
        case 1:
          node->CreateChildNodeNameValue(name, "");
          break;
        case 2:
          node->CreateChildNodeNamePointValue(name, section, -item);
          break;
        default:
          node->CreateChildNodeNameValue(name, "1234567.89$|~2345678.90$|~" + std::to_string(section * 40 + item));
      }
    }
  }
  return doc.WriteToString();
}

// A case-file-like document of about 10 MB: sections of items with values,
// attributes, empty elements and now and then a CDATA value.
const std::string& DocumentText() {
  static const std::string text = [] {
    const std::size_t perThousand = DocumentOfSections(1000).size();
    return DocumentOfSections(static_cast<int>(std::size_t{10'000'000} * 1000 / perThousand) + 1);
  }();
  return text;
}

void BM_VyXMLRead(benchmark::State& state) {
  std::string text = DocumentText();
  for (auto _ : state) {
    auto doc = std::make_unique<VyXML>();
    doc->Init();
    doc->ReadFromString(text);
    benchmark::DoNotOptimize(doc->fNodeList.get());
    state.PauseTiming();  // releasing the tree is not part of reading
    doc.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_PugixmlRead(benchmark::State& state) {
  const std::string& text = DocumentText();
  for (auto _ : state) {
    auto doc = std::make_unique<pugi::xml_document>();
    benchmark::DoNotOptimize(doc->load_buffer(text.data(), text.size()));
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_VyXMLWrite(benchmark::State& state) {
  const std::string& text = DocumentText();
  VyXML doc;
  doc.Init();
  doc.ReadFromString(text);
  for (auto _ : state) {
    std::string written = doc.WriteToString();
    benchmark::DoNotOptimize(written.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

void BM_PugixmlWrite(benchmark::State& state) {
  const std::string& text = DocumentText();
  pugi::xml_document doc;
  doc.load_buffer(text.data(), text.size());
  for (auto _ : state) {
    StringWriter writer;
    doc.save(writer, "\t");
    benchmark::DoNotOptimize(writer.text.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

}  // namespace

BENCHMARK(BM_VyXMLRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VyXMLWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlWrite)->Unit(benchmark::kMillisecond);

// Freed heap memory stays with the process, so that both parsers are timed
// at their own work rather than at the kernel's faulting in of fresh pages.
int main(int argc, char** argv) {
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
