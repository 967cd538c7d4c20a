/*
 * Holds the item lists of one chart and starts its drawing. Init must run before Doit, since Doit
 * finds the chart type by name in the lists that Init keeps. Lookups pair a name list with a value
 * list by index.
 */
#include "chart/TDrawChartImage.h"

#include "chart/ChartTypes.h"
#include "chart/StubPicture.h"
#include "foundation/Fields.h"

namespace {

std::string ValueForName(const VyStringListPtr& names, const VyStringListPtr& values,
                         const std::string& name) {
  if (!names || !values) return {};
  // An unmatched name passes IndexOf's result straight to GetStr, so the two must agree on what a
  // miss looks like.
  return values->GetStr(names->IndexOf(name));
}

}  // namespace

std::string TDrawChartImage::ChartValueForName(const std::string& name) const {
  return ValueForName(fChartNames, fChartValues, name);
}

std::string TDrawChartImage::DataValueForName(const std::string& name) const {
  return ValueForName(fDataNames, fDataValues, name);
}

void TDrawChartImage::Init(VyStringListPtr chartNames, VyStringListPtr chartTypes,
                           VyStringListPtr chartValues, VyStringListPtr dataNames,
                           VyStringListPtr dataTypes, VyStringListPtr dataValues) {
  fChartNames = std::move(chartNames);
  fChartTypes = std::move(chartTypes);
  fChartValues = std::move(chartValues);
  fDataNames = std::move(dataNames);
  fDataTypes = std::move(dataTypes);
  fDataValues = std::move(dataValues);
  // Comes last because the settings are read from the lists just stored.
  ReadSettings();
}

std::string TDrawChartImage::DataValueOf(const std::string& name, std::int64_t n) const {
  return ViewConst::NthField(DataValueForName(name), kElementSeparator, n);
}

void TDrawChartImage::NoDataChart() { fBitmap = ChartStub::Make("No Data!", fPixelRatio); }

void TDrawChartImage::Doit() {
  if (const ChartTypeRoutine* routine = ChartTypeRoutineFor(ChartValueForName("ChartType"))) (this->*routine->draw)();
}
