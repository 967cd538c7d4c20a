#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"

namespace TolvWindowForm {

// The TolvModeler page: rows to come.
void AddTolvModelerRows(Rows&) {}

}  // namespace TolvWindowForm
