#pragma once
#include <cstdint>
#include <string>

#include "chart/XMLModule.h"
#include "platform/Picture.h"

// The drawing object of one chart picture: made for one drawing, given the
// chart definition's and the chart data file's item lists by Init, run once
// through Doit, read and dropped.
class TDrawChartImage {
 public:
  virtual ~TDrawChartImage() = default;

  // The value of the first chart item of that name (exact); "" without one.
  std::string ChartValueForName(const std::string& name) const;
  // The same over the chart data items.
  std::string DataValueForName(const std::string& name) const;
  // Keeps the six lists themselves; any may be absent.
  void Init(VyStringListPtr chartNames, VyStringListPtr chartTypes, VyStringListPtr chartValues,
            VyStringListPtr dataNames, VyStringListPtr dataTypes, VyStringListPtr dataValues);
  // Field n (from 1) of the data item's value split at "$|~"; "" without one.
  std::string DataValueOf(const std::string& name, std::int64_t n) const;
  void NoDataChart();

  // Runs the drawing routine of the chart item ChartType (case ignored); any
  // other type draws nothing and leaves no picture. Each chart type's routine
  // leaves its picture, or a stub picture, in fBitmap.
  void Doit();
  virtual void DrawLineChart();
  virtual void DrawTableChart();
  virtual void DrawColumnChart();
  virtual void DrawAreaChart();
  virtual void DrawAreaBarChart();
  virtual void DrawTableVariableChart();
  virtual void DrawColumnVariableChart();
  virtual void DrawPieChart();

  PicturePtr fBitmap;  // the chart picture; none while nothing was drawn
  VyStringListPtr fChartNames;
  VyStringListPtr fChartTypes;
  VyStringListPtr fChartValues;
  VyStringListPtr fDataNames;
  VyStringListPtr fDataTypes;
  VyStringListPtr fDataValues;
  // The hover read-out: asked for with fMouseStatusCollect at a point of the
  // picture, answered in fMouseStatus.
  std::string fMouseStatus;
  bool fMouseStatusCollect = false;
  std::int64_t fMouseStatusX = 0;
  std::int64_t fMouseStatusY = 0;
};
