/*
 * Connects a chart folder with the code that draws, edits, reads and writes its files. Drawing
 * from a file loads the chart definition, finds the data file it names in the folder, loads that
 * too and hands six lists to a TDrawChartImage made for that one drawing. The hover read-out takes
 * the same path but keeps a text instead of the picture. Names given by callers pass through
 * PathInFolder, which yields an empty path for a refused name, while chart paths are used as
 * given.
 */
#include "chart/VyChart.h"

#include "chart/ChartDesignRegistry.h"
#include "chart/StubPicture.h"
#include "chart/TDrawChartImage.h"
#include "foundation/Files.h"
#include "foundation/FolderItem.h"
#include "foundation/GlobalsVy.h"
#include "foundation/Paths.h"
#include "foundation/Translocation.h"
#include "foundation/Utf8.h"
#include "foundation/ViewConst.h"

VyChart::~VyChart() {
  // Only the current chart clears the pointer; dropping an older object must not unset one
  // initialised after it.
  if (ViewConst::gVyChart == this) ViewConst::gVyChart = nullptr;
}

void VyChart::Init(const std::string& folder) {
  ViewConst::gVyChart = this;
  fChartFolder = folder;
}

PicturePtr VyChart::DrawChart(VyStringListPtr chartNames, VyStringListPtr chartTypes,
                              VyStringListPtr chartValues, VyStringListPtr dataNames,
                              VyStringListPtr dataTypes, VyStringListPtr dataValues) {
  TDrawChartImage drawing;
  drawing.Init(std::move(chartNames), std::move(chartTypes), std::move(chartValues),
               std::move(dataNames), std::move(dataTypes), std::move(dataValues));
  // Moved rather than copied, because the spare is reused only when nothing else holds it. It
  // serves one drawing, so the caller sets it again before the next. Spare and ratio must be in
  // place before Doit.
  drawing.fSparePicture = std::move(fSparePicture);
  drawing.fPixelRatio = fPixelRatio;
  drawing.Doit();
  return drawing.fBitmap;
}

void VyChart::ManageDataAndChartFiles() {
  // Without registered dialogs this does nothing, as do the two edit methods below.
  if (ChartDesignDialogs* dialogs = ChartDesignRegistry::Dialogs()) dialogs->ManageDataFiles();
}

PicturePtr VyChart::DrawChartFromFile(const std::string& chartPath) {
  VyStringListPtr chartNames, chartTypes, chartValues;
  XMLModule::ReadDataFile(chartPath, chartNames, chartTypes, chartValues);
  std::string dataPath;
  bool noItem = false;
  // The data file is looked up in fChartFolder, even when chartPath lies in another folder.
  if (!FindDataFile(chartNames, chartValues, dataPath, noItem)) {
    // noItem separates a definition without a DataFile item from one whose file is refused or does
    // not exist. Both give a stub at the same pixel ratio as a real chart.
    return ChartStub::Make(noItem ? "Incomplete Chart Definition" : "Chart Has Undefined Data File", fPixelRatio);
  }
  VyStringListPtr dataNames, dataTypes, dataValues;
  XMLModule::ReadDataFile(dataPath, dataNames, dataTypes, dataValues);
  return DrawChart(chartNames, chartTypes, chartValues, dataNames, dataTypes, dataValues);
}

void VyChart::EditChartFile(std::string& name) {
  ChartDesignDialogs* dialogs = ChartDesignRegistry::Dialogs();
  if (!dialogs) return;
  std::string btnName, fileName;
  dialogs->BuildChart(name, btnName, fileName);
  // With any other button name keeps its old value, so the caller can go on using it.
  if (Utf8::EqualsIgnoreCase(btnName, "OKBtn")) name = fileName;
}

void VyChart::EditDataFile(std::string& name) {
  ChartDesignDialogs* dialogs = ChartDesignRegistry::Dialogs();
  const std::string path = PathInFolder(name);
  if (dialogs && !path.empty()) dialogs->EditDataFile(path);
}

void VyChart::ReadXMLFile(const std::string& name, VyStringListPtr& names, VyStringListPtr& types,
                          VyStringListPtr& values) {
  // A name that would leave the folder reads as no items.
  XMLModule::ReadDataFile(PathInFolder(name), names, types, values);
}

void VyChart::WriteXMLFile(const std::string& name, const std::string& fileType,
                           const VyStringListPtr& names, const VyStringListPtr& types,
                           const VyStringListPtr& values) {
  // An empty path means the name was refused, so the failure report joins folder and name itself
  // to show what was asked for.
  const std::string path = PathInFolder(name);
  if (path.empty()) {
    // A name that would leave the folder is refused like an unwritable path.
    XMLModule::ReportWriteFailure(fChartFolder + ViewConst::GetPathSeparator() + name);
    return;
  }
  XMLModule::WriteDataFile(path, fileType, names, types, values);
}

void VyChart::WriteXMLString(std::string& text, const std::string& fileType,
                             const VyStringListPtr& names, const VyStringListPtr& types,
                             const VyStringListPtr& values) {
  // Works on the text alone; neither the chart folder nor the name check is involved.
  XMLModule::WriteDataString(text, fileType, names, types, values);
}

void VyChart::ReadXMLString(const std::string& text, VyStringListPtr& names, VyStringListPtr& types,
                            VyStringListPtr& values) {
  XMLModule::ReadDataString(text, names, types, values);
}

// Every call reads both files again and runs a whole drawing, which makes it costly to call on
// each mouse move.
std::string VyChart::MousePosLabel(const std::string& chartPath, std::int64_t x, std::int64_t y) {
  VyStringListPtr chartNames, chartTypes, chartValues;
  XMLModule::ReadDataFile(chartPath, chartNames, chartTypes, chartValues);
  std::string dataPath;
  bool noItem = false;
  if (!FindDataFile(chartNames, chartValues, dataPath, noItem)) return {};
  VyStringListPtr dataNames, dataTypes, dataValues;
  XMLModule::ReadDataFile(dataPath, dataNames, dataTypes, dataValues);
  TDrawChartImage drawing;
  drawing.Init(chartNames, chartTypes, chartValues, dataNames, dataTypes, dataValues);
  // The point must be set before Doit, which fills fMouseStatus on the way. fPixelRatio is
  // deliberately not passed on, since x and y are in units.
  drawing.fMouseStatusCollect = true;
  drawing.fMouseStatusX = x;
  drawing.fMouseStatusY = y;
  drawing.Doit();
  return drawing.fMouseStatus;
}

std::string VyChart::UseDefaultChartFolder() {
  // A folder that is already set wins, so the default is worked out at most once per object unless
  // fChartFolder is emptied again.
  if (!fChartFolder.empty()) return fChartFolder;
  const std::string applicationFolder = ViewConst::GetApplicationPath();
  if (applicationFolder.empty()) return {};  // the program is quitting
  // "Simulation" is appended directly, so the application path has to bring its own trailing
  // separator: "/apps/" gives "/apps/Simulation".
  fChartFolder = applicationFolder + "Simulation";
  ViewConst::ForceDirectories(fChartFolder, false);
  return fChartFolder;
}

// The lists are used unchecked, so they must have been filled by ReadDataFile first. dataPath may
// be set even when the result is false, namely when the file does not exist; callers use it only
// on true.
bool VyChart::FindDataFile(const VyStringListPtr& chartNames, const VyStringListPtr& chartValues,
                           std::string& dataPath, bool& noItem) const {
  const std::int64_t index = chartNames->IndexOf("DataFile");
  noItem = index < 1;
  if (noItem) return false;
  dataPath = PathInFolder(chartValues->GetStr(index));
  return !dataPath.empty() && ViewConst::FileExists(dataPath);
}

std::string VyChart::PathInFolder(const std::string& name) const {
  // The folder carries no trailing separator, so one is put in between: "/charts" and "sales" give
  // "/charts/sales". Callers must treat "" as a refusal.
  if (!ViewConst::IsPlainName(name)) return {};
  return fChartFolder + ViewConst::GetPathSeparator() + name;
}
