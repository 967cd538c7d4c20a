// Reading and writing a 10 MB document in the system's XML text, beside
// pugixml parsing and saving the same text in the same run. Each read also
// reports its heap use, counted once outside the timing: the allocations and
// the most bytes held at once (every operator new of the program, and
// pugixml's own allocation functions, go through the counter).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <pugixml.hpp>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "RatioReporter.h"
#include "xml/VyXML.h"

namespace {

struct HeapCounter {
  bool counting = false;
  std::int64_t allocations = 0, bytes = 0, peakBytes = 0;

  void Allocated(void* p) {
    if (!counting || !p) return;
    ++allocations;
    bytes += static_cast<std::int64_t>(malloc_usable_size(p));
    peakBytes = std::max(peakBytes, bytes);
  }
  void Freed(void* p) {
    if (counting && p) bytes -= static_cast<std::int64_t>(malloc_usable_size(p));
  }
};

HeapCounter gHeap;

void* CountedAllocate(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  gHeap.Allocated(p);
  return p;
}

void* CountedAlignedAllocate(std::size_t size, std::size_t alignment) {
  void* p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
  gHeap.Allocated(p);
  return p;
}

void CountedFree(void* p) {
  gHeap.Freed(p);
  std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = CountedAllocate(size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  if (void* p = CountedAlignedAllocate(size, static_cast<std::size_t>(alignment))) return p;
  throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { CountedFree(p); }

namespace {

// Reports the heap use of one read by read(), which returns what it built.
template <typename Read>
void ReportHeapOfRead(benchmark::State& state, Read read) {
  gHeap = HeapCounter{};
  gHeap.counting = true;
  auto built = read();
  gHeap.counting = false;
  state.counters["allocations"] = static_cast<double>(gHeap.allocations);
  state.counters["heap_MB"] = static_cast<double>(gHeap.peakBytes) / 1e6;
}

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
  ReportHeapOfRead(state, [&] {
    auto doc = std::make_unique<VyXML>();
    doc->Init();
    doc->ReadFromString(text);
    return doc;
  });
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
  ReportHeapOfRead(state, [&] {
    auto doc = std::make_unique<pugi::xml_document>();
    doc->load_buffer(text.data(), text.size());
    return doc;
  });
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
  pugi::set_memory_management_functions(CountedAllocate, CountedFree);
  return RunWithRatios(argc, argv,
                       {{"BM_VyXMLRead", "BM_PugixmlRead"},
                        {"BM_VyXMLRead", "BM_PugixmlRead", "heap_MB"},
                        {"BM_VyXMLRead", "BM_PugixmlRead", "allocations"},
                        {"BM_VyXMLWrite", "BM_PugixmlWrite"}});
}
