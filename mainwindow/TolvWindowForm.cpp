#include "mainwindow/TolvWindowForm.h"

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

Rows Table() {
  Rows rows;
  AddWindowRows(rows);
  AddHomeRows(rows);
  AddReturnsGlossaryRows(rows);
  AddAccumulationDistributionRows(rows);
  AddTolvModelerRows(rows);
  AddDetailRows(rows);
  AddLaterRows(rows);
  return rows;
}

}  // namespace TolvWindowForm
