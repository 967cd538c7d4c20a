// The case-file scrambler against memcpy of the same 10 MB, and the text
// builder against std::string::append of the same pieces.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "foundation/Scramblers.h"
#include "foundation/TFastReport.h"
#include "RatioReporter.h"

namespace {

constexpr std::size_t kCaseBytes = 10 * 1024 * 1024;
constexpr int kPieces = 200'000;

// Built on the first call and shared afterwards. The benchmarks fetch it before their timed loops,
// so building it is not measured.
const std::string& CaseText() {
  static const std::string text = [] {
    std::string bytes(kCaseBytes, '\0');
    // The pattern is 16 characters long, so % 16 never reaches the literal's closing NUL; it fits
    // 655,360 times into the 10 MB.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>("<Case Name=\"x\">\r"[i % 16]);
    return bytes;
  }();
  return text;
}

// 42 bytes, so a pass of 200,000 pieces builds a text of 8.4 million.
const std::string kPiece = "<Year Name=\"Year\" Index=\"12\">41,250</Year>";

void BM_Memcpy(benchmark::State& state) {
  const std::string& source = CaseText();
  // Allocated and filled before the loop, so the yardstick times the bare copy into memory already
  // in use.
  std::string target(source.size(), '\0');
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), source.size());
    benchmark::DoNotOptimize(target.data());
    // Makes the compiler assume the target is read, so that it cannot drop the copy.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(source.size()));
}

void BM_Encrypt(benchmark::State& state) {
  const std::string& source = CaseText();
  for (auto _ : state) {
    // A new string each pass: unlike the memcpy yardstick, this time includes making and freeing
    // the result.
    std::string scrambled = ViewConst::Encrypt(source);
    benchmark::DoNotOptimize(scrambled.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(source.size()));
}

void BM_DecryptStr(benchmark::State& state) {
  // Scrambled once, untimed; the loop then works in place on this one string.
  std::string text = ViewConst::Encrypt(CaseText());
  for (auto _ : state) {
    ViewConst::DecryptStr(text);  // alternately unscrambles and shifts further: same work
    benchmark::DoNotOptimize(text.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// Starts empty each pass, so the time includes the string's regrowth and the copying that goes
// with it. It serves as a figure in the table only; no ratio uses it.
void BM_StringAppend(benchmark::State& state) {
  for (auto _ : state) {
    std::string text;
    for (int i = 0; i < kPieces; ++i) text.append(kPiece);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * kPieces * static_cast<std::int64_t>(kPiece.size()));
}

// The same with the room reserved first, as the builder has it from Start.
void BM_StringAppendReserved(benchmark::State& state) {
  for (auto _ : state) {
    std::string text;
    // Room for the whole text at once, so no append has to reallocate.
    text.reserve(kPieces * kPiece.size());
    for (int i = 0; i < kPieces; ++i) text.append(kPiece);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * kPieces * static_cast<std::int64_t>(kPiece.size()));
}

void BM_FastReportAppend(benchmark::State& state) {
  for (auto _ : state) {
    // A new builder each pass: Start, the appends and handing over the finished text are all
    // timed, as the reserve is in the yardstick.
    TFastReport report;
    report.Start();
    for (int i = 0; i < kPieces; ++i) report.AppendString(kPiece, false);
    std::string text = report.FinishAndGetStr();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * kPieces * static_cast<std::int64_t>(kPiece.size()));
}

}  // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encrypt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecryptStr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringAppend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringAppendReserved)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastReportAppend)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Each pair prints the first time divided by the second, so above 1.00x means slower than the
  // yardstick.
  return RunWithRatios(argc, argv,
                       {{"BM_Encrypt", "BM_Memcpy"},
                        {"BM_DecryptStr", "BM_Memcpy"},
                        {"BM_FastReportAppend", "BM_StringAppendReserved"}});
}
