// Pos and the field routines on 1 MB of text, each beside a yardstick doing
// the same work: the C library's strcasestr and std::search with ASCII case
// folding for the case-blind search, std::string::find for exact bytes (for a
// case-blind search only a floor: a needle whose first byte is rare is a
// memchr). The ratios follow the table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "foundation/Fields.h"
#include "foundation/TextRoutines.h"
#include "RatioReporter.h"

namespace {

// A lower bound: both texts grow by whole pieces until they reach 1,048,576 bytes, then get their
// ending.
constexpr std::size_t kSize = 1 << 20;

// Words with some accented letters and a euro sign, the needle only at the
// end; its first letter is frequent, the worst case of the case-blind scan.
const std::string& Prose() {
  static const std::string text = [] {
    // 54 bytes, repeated 19,419 times. "needs" shares four letters with "needle", so each repeat
    // gives a case-blind search a false start.
    const std::string words = "Income needs caf\xC3\xA9 plan \xE2\x82\xAC 1200 annuity Pension rate ";
    std::string t;
    while (t.size() < kSize) t += words;
    // Lands at byte offset 1,048,626, so a search has to pass the whole text before it succeeds.
    return t + "NEEDLE";
  }();
  return text;
}

// About 110,000 comma-separated fields.
const std::string& FieldList() {
  // Built once, on the first call. The loop stops after item105425, giving 105,426 commas.
  static const std::string text = [] {
    std::string t;
    for (int i = 0; t.size() < kSize; ++i) t += "item" + std::to_string(i) + ",";
    // No comma follows the last field, so there is one field more than there are commas: 105,427.
    return t + "last";
  }();
  return text;
}

// Scans the whole list, so callers take the count before their timed loop; they use it as the
// index of the last field.
std::int64_t FieldCount() { return ViewConst::CountFields(FieldList(), ","); }

// Counts the full text for every pass, so bytes per second compare directly between benchmarks on
// the same text.
void SetBytes(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
}

// Absent from the prose but a near miss in every repeat: nine bytes match, then the text has the
// "a" of "annuity" where this has "x".
constexpr const char* kNonAsciiNeedle = "\xE2\x82\xAC 1200 x";

void Yardstick_FindInProse(benchmark::State& state) {
  // DoNotOptimize keeps the unused result alive, or the compiler might drop the search.
  for (auto _ : state) benchmark::DoNotOptimize(Prose().find("NEEDLE"));
  SetBytes(state, Prose().size());
}

void Yardstick_Strcasestr(benchmark::State& state) {
  // strcasestr stops at the first NUL; the prose contains none, so it reads as far as the other
  // searches.
  for (auto _ : state) benchmark::DoNotOptimize(strcasestr(Prose().c_str(), "needle"));
  SetBytes(state, Prose().size());
}

void Yardstick_StrcasestrAbsent(benchmark::State& state) {
  // The prose has no "q" in either case, so the search runs to the end without a single candidate.
  for (auto _ : state) benchmark::DoNotOptimize(strcasestr(Prose().c_str(), "quartz"));
  SetBytes(state, Prose().size());
}

void Yardstick_SearchAsciiFolded(benchmark::State& state) {
  const auto same = [](char a, char b) {
    // Adding 32 turns "A" (65) into "a" (97). Other bytes, those of the accented letters included,
    // pass unchanged.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
    return lower(a) == lower(b);
  };
  const std::string_view needle = "needle";
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::search(Prose().begin(), Prose().end(), needle.begin(), needle.end(), same));
  }
  SetBytes(state, Prose().size());
}

void Yardstick_FindNonAsciiNeedle(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Prose().find(kNonAsciiNeedle));
  SetBytes(state, Prose().size());
}

void Pos_IgnoringCase(benchmark::State& state) {
  // The text holds the word only in capitals, so a hit depends on ignoring case.
  for (auto _ : state) benchmark::DoNotOptimize(ViewConst::Pos("needle", Prose()));
  SetBytes(state, Prose().size());
}

void Pos_AbsentRareLetter(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ViewConst::Pos("quartz", Prose()));
  SetBytes(state, Prose().size());
}

void Pos_NonAsciiNeedle(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ViewConst::Pos(kNonAsciiNeedle, Prose()));
  SetBytes(state, Prose().size());
}

void PosAfter_Bytewise(benchmark::State& state) {
  // Spelt in capitals as in the text, the same needle that Yardstick_FindInProse looks for.
  for (auto _ : state) benchmark::DoNotOptimize(ViewConst::PosAfter("NEEDLE", Prose(), 1, true));
  SetBytes(state, Prose().size());
}

// The yardstick of the field routines: every separator found with find.
void Yardstick_FindEverySeparator(benchmark::State& state) {
  const std::string& text = FieldList();
  for (auto _ : state) {
    std::size_t count = 0;
    // Going on from pos + 1 keeps find from returning the same comma again; the count ends at
    // 105,426.
    for (std::size_t pos = text.find(','); pos != std::string::npos; pos = text.find(',', pos + 1)) ++count;
    benchmark::DoNotOptimize(count);
  }
  SetBytes(state, FieldList().size());
}

void Fields_CountFields(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ViewConst::CountFields(FieldList(), ","));
  SetBytes(state, FieldList().size());
}

void Fields_NthFieldLast(benchmark::State& state) {
  const std::int64_t last = FieldCount();
  // The last field lies behind every comma in the list.
  for (auto _ : state) benchmark::DoNotOptimize(ViewConst::NthField(FieldList(), ",", last));
  SetBytes(state, FieldList().size());
}

void Fields_SetNthFieldLast(benchmark::State& state) {
  const std::int64_t last = FieldCount();
  // FieldList is const, so the changed text can only come back as the result and each pass starts
  // from the same list.
  for (auto _ : state) benchmark::DoNotOptimize(ViewConst::SetNthField(FieldList(), ",", last, "X"));
  SetBytes(state, FieldList().size());
}

void Fields_FindFieldAbsent(benchmark::State& state) {
  // No field matches, whether or not case counts: after "item" each has a digit where this has
  // "-", and the final one is "last".
  for (auto _ : state) benchmark::DoNotOptimize(ViewConst::FindField(FieldList(), ",", "ITEM-1"));
  SetBytes(state, FieldList().size());
}

void Fields_DeleteNthFieldMiddle(benchmark::State& state) {
  // Integer division: 105,427 / 2 gives field 52,713.
  const std::int64_t middle = FieldCount() / 2;
  for (auto _ : state) benchmark::DoNotOptimize(ViewConst::DeleteNthField(FieldList(), ",", middle));
  SetBytes(state, FieldList().size());
}

}  // namespace

BENCHMARK(Yardstick_FindInProse);
BENCHMARK(Yardstick_Strcasestr);
BENCHMARK(Yardstick_StrcasestrAbsent);
BENCHMARK(Yardstick_SearchAsciiFolded);
BENCHMARK(Yardstick_FindNonAsciiNeedle);
BENCHMARK(Pos_IgnoringCase);
BENCHMARK(Pos_AbsentRareLetter);
BENCHMARK(Pos_NonAsciiNeedle);
BENCHMARK(PosAfter_Bytewise);
BENCHMARK(Yardstick_FindEverySeparator);
BENCHMARK(Fields_CountFields);
BENCHMARK(Fields_NthFieldLast);
BENCHMARK(Fields_SetNthFieldLast);
BENCHMARK(Fields_FindFieldAbsent);
BENCHMARK(Fields_DeleteNthFieldMiddle);

int main(int argc, char** argv) {
  // Ratios print in this order, and a pair is skipped when a filter leaves either benchmark out.
  // The NthField, SetNthField and DeleteNthField benchmarks are in no pair and show only in the
  // table.
  return RunWithRatios(argc, argv,
                       {{"Pos_IgnoringCase", "Yardstick_Strcasestr"},
                        {"Pos_IgnoringCase", "Yardstick_SearchAsciiFolded"},
                        {"Pos_AbsentRareLetter", "Yardstick_StrcasestrAbsent"},
                        {"Pos_NonAsciiNeedle", "Yardstick_FindNonAsciiNeedle"},
                        {"PosAfter_Bytewise", "Yardstick_FindInProse"},
                        {"Pos_IgnoringCase", "Yardstick_FindInProse"},
                        {"Fields_CountFields", "Yardstick_FindEverySeparator"},
                        {"Fields_FindFieldAbsent", "Yardstick_FindEverySeparator"}});
}
