#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The four retirement charts of the main window, in the order in which they
// are always built and drawn.
enum class RetirementChart { Accumulation, Distribution, CashFlow, Assets };
inline constexpr RetirementChart kRetirementCharts[] = {RetirementChart::Accumulation, RetirementChart::Distribution,
                                                        RetirementChart::CashFlow, RetirementChart::Assets};

struct ChartCanvasSize {
  std::int64_t width = 0;
  std::int64_t height = 0;
};

// The texts of the retirement charts' files, free of the window and the disk.
namespace RetirementChartTexts {

// The bare file names in the graph folder.
std::string DefinitionFileName(RetirementChart chart);
std::string DataFileName(RetirementChart chart);

// The whole chart definition of a chart drawn at the canvas size. The cash-flow
// and assets charts caption their horizontal axis with the first retiree's
// name in capitals and count it from the retiree's start income age.
std::string DefinitionText(RetirementChart chart, ChartCanvasSize size, std::string_view retireeName,
                           std::int64_t retireeAge);

// The whole chart data file: the leading items with count elements per run,
// then one run item per run text, Run1_A first.
std::string DataText(std::int64_t count, const std::vector<std::string>& runs);

// Elements first to last of the values, each as its general decimal text,
// joined by the element separator; never an element past the values' end.
std::string ArrayRun(std::span<const double> values, std::int64_t first, std::int64_t last);

// A run's value: its element texts joined by the element separator "$|~",
// none before the first or after the last.
class RunText {
 public:
  void Add(std::string_view element);
  const std::string& Text() const { return fText; }

 private:
  std::string fText;
  bool fEmpty = true;
};

}  // namespace RetirementChartTexts
