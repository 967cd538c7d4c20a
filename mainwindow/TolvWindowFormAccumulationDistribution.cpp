#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"

namespace TolvWindowForm {

// The Accumulation and Distribution pages: rows to come.
void AddAccumulationDistributionRows(Rows&) {}

}  // namespace TolvWindowForm
