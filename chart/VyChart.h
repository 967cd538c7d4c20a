#pragma once
#include <cstdint>
#include <string>

#include "chart/XMLModule.h"
#include "platform/Picture.h"

// The chart object: bound to one chart folder, in which a chart is a chart
// definition file and the chart data file it names. It draws charts, answers
// the hover read-out, opens the chart-design dialogs and reads and writes data
// item files of its folder. The object initialised last is the current chart
// ViewConst::gVyChart, through which the dialogs find their folder.
class VyChart {
 public:
  VyChart() = default;
  // A chart object that is dropped stops being the current chart.
  virtual ~VyChart();
  VyChart(const VyChart&) = delete;
  VyChart& operator=(const VyChart&) = delete;

  // Makes this the current chart, bound to the folder.
  virtual void Init(const std::string& folder);
  // The chart of the six lists; none when its chart type is none of kChartTypes.
  virtual PicturePtr DrawChart(VyStringListPtr chartNames, VyStringListPtr chartTypes,
                               VyStringListPtr chartValues, VyStringListPtr dataNames,
                               VyStringListPtr dataTypes, VyStringListPtr dataValues);
  // The manager of the current chart's folder.
  virtual void ManageDataAndChartFiles();
  // The chart of a chart definition file and of the data file it names in
  // this object's folder, or a stub picture saying what is missing.
  virtual PicturePtr DrawChartFromFile(const std::string& chartPath);
  // The chart builder on a chart definition file of the current chart's
  // folder; closed with OK, name becomes the file the builder saved.
  virtual void EditChartFile(std::string& name);
  // The data file editor on a chart data file of this object's folder.
  virtual void EditDataFile(std::string& name);
  virtual void ReadXMLFile(const std::string& name, VyStringListPtr& names, VyStringListPtr& types,
                           VyStringListPtr& values);
  virtual void WriteXMLFile(const std::string& name, const std::string& fileType,
                            const VyStringListPtr& names, const VyStringListPtr& types,
                            const VyStringListPtr& values);
  virtual void WriteXMLString(std::string& text, const std::string& fileType,
                              const VyStringListPtr& names, const VyStringListPtr& types,
                              const VyStringListPtr& values);
  virtual void ReadXMLString(const std::string& text, VyStringListPtr& names, VyStringListPtr& types,
                             VyStringListPtr& values);
  // The hover read-out of the chart at a point of its picture, in units
  // (the window's, whatever fPixelRatio); "" when the chart answers nothing
  // there.
  virtual std::string MousePosLabel(const std::string& chartPath, std::int64_t x, std::int64_t y);

  // The chart folder; when none is set, the folder "Simulation" beside the
  // program, created when missing and kept as this object's folder.
  std::string UseDefaultChartFolder();

  std::string fChartFolder;  // full path, no trailing "/"
  // A picture the next drawing may draw on (made white again) instead of a
  // new one, when it has the chart's size and ratio and nothing else holds
  // it: the chart's previous picture, for a chart that is drawn again and
  // again.
  PicturePtr fSparePicture;
  // Pixels a unit of the pictures DrawChart and DrawChartFromFile make: the
  // device pixel ratio of the screen or printer that shows them. A chart is
  // laid out in units at every ratio.
  double fPixelRatio = 1;

 private:
  // dataPath := the chart data file that the chart items name; false when
  // they name none, or one that is not a plain file name of this folder or
  // that does not exist. noItem tells whether the DataFile item was missing.
  bool FindDataFile(const VyStringListPtr& chartNames, const VyStringListPtr& chartValues,
                    std::string& dataPath, bool& noItem) const;
  // The path of a plain name in this object's folder; "" for any other name.
  std::string PathInFolder(const std::string& name) const;
};
