#pragma once
// The console table of a benchmark program followed by its ratios: each
// benchmark's CPU time (or a counter) as a multiple of its yardstick's, both
// from this run, from the medians when the runs are repeated (so the lines
// appear with --benchmark_report_aggregates_only too). CPU time, as a shared
// machine may take the processor away in the middle of a run. A program may
// add lines of its own from the same figures (Notes).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  struct Ratio {
    Ratio(std::string mine, std::string theirs, std::string counterName = {})
        : benchmark(std::move(mine)), yardstick(std::move(theirs)), counter(std::move(counterName)) {}
    std::string benchmark, yardstick;
    std::string counter;  // empty: the CPU time
  };
  using Notes = std::function<void(std::ostream& out, const RatioReporter& figures)>;

  explicit RatioReporter(std::vector<Ratio> ratios, Notes notes = {})
      : ConsoleReporter(OO_Tabular), fRatios(std::move(ratios)), fNotes(std::move(notes)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.error_occurred || (run.run_type == Run::RT_Aggregate && !median)) continue;
      Figures& figures = fFigures[run.run_name.function_name];
      figures.seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      for (const auto& [name, counter] : run.counters) figures.counters[name] = counter.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    for (const Ratio& ratio : fRatios) {
      const double mine = Value(ratio.benchmark, ratio.counter), theirs = Value(ratio.yardstick, ratio.counter);
      if (mine <= 0 || theirs <= 0) continue;
      char line[64];
      std::snprintf(line, sizeof line, "%.2fx", mine / theirs);
      out << ratio.benchmark << " / " << ratio.yardstick << (ratio.counter.empty() ? "" : " (" + ratio.counter + ")")
          << ": " << line << "\n";
    }
    if (fNotes) fNotes(out, *this);
  }

  // A benchmark's CPU time in seconds (its median when repeated), or one of
  // its counters; 0 when it did not run.
  double Value(const std::string& name, const std::string& counter = {}) const {
    const auto found = fFigures.find(name);
    if (found == fFigures.end()) return 0;
    if (counter.empty()) return found->second.seconds;
    const auto value = found->second.counters.find(counter);
    return value == found->second.counters.end() ? 0 : value->second;
  }

 private:
  struct Figures {
    double seconds = 0;
    std::map<std::string, double> counters;
  };

  std::vector<Ratio> fRatios;
  Notes fNotes;
  std::map<std::string, Figures> fFigures;
};

// The main of a benchmark program that ends with its ratios.
inline int RunWithRatios(int argc, char** argv, std::vector<RatioReporter::Ratio> ratios,
                         RatioReporter::Notes notes = {}) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter(std::move(ratios), std::move(notes));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
