#pragma once
#include <memory>
#include <string>

// The chart-design dialogs (the manager of the chart folder, the chart builder
// and the data file editor) live in a library that builds on the chart
// renderer. That library registers them here, so that the chart object opens
// them without depending on it. Each call shows its dialog modally.
class ChartDesignDialogs {
 public:
  virtual ~ChartDesignDialogs() = default;

  // The manager of the current chart's folder.
  virtual void ManageDataFiles() = 0;
  // The chart builder on the chart definition file of that name in the
  // current chart's folder ("" starts a new one). btnName gets the name of the
  // button that closed it, fileName the file it worked on.
  virtual void BuildChart(const std::string& name, std::string& btnName, std::string& fileName) = 0;
  // The data file editor on the chart data file at the full path.
  virtual void EditDataFile(const std::string& path) = 0;
};

namespace ChartDesignRegistry {

// Replaces the registered dialogs; none clears them.
void Register(std::unique_ptr<ChartDesignDialogs> dialogs);

// The registered dialogs, or none.
ChartDesignDialogs* Dialogs();

}  // namespace ChartDesignRegistry
