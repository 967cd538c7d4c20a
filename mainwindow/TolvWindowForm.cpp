#include "mainwindow/TolvWindowForm.h"

#include "mainwindow/TolvWindow.h"
#include "platform/FormRegistry.h"

namespace TolvWindowForm {

WindowRecord Record() {
  WindowRecord r;
  r.width = r.minWidth = 1226;
  r.height = r.minHeight = 655;
  r.maxWidth = r.maxHeight = 32000;
  r.frame = Frame::Document;
  r.title = "Tolv Income Modeler";
  r.closeBox = r.minimizeBox = r.maximizeBox = true;
  r.resizable = true;
  return r;
}

void PageRows::Add(const char* kind, const char* name, const char* parent, int left, int top, int width,
                   int height, const char* text, Settings settings, std::vector<EventBinding> events) {
  fRows.push_back({kind, name, parent, fPage, left, top, width, height, text, std::move(settings), "",
                   std::move(events)});
}

Settings ValueCell() { return Settings().Fill({255, 255, 255}); }

Rows Table() {
  Rows rows;
  AddWindowRows(rows);
  AddHomeRows(rows);
  AddReturnsGlossaryRows(rows);
  AddAccumulationDistributionRows(rows);
  AddTolvModelerRows(rows);
  AddDetailRows(rows);
  AddCalculatorAndChartRows(rows);
  return rows;
}

const FormRegistration<TolvWindow> kTolvWindowForm("main-window", Record, Table);

}  // namespace TolvWindowForm
