#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"

namespace TolvWindowForm {

// The Detail page: rows to come.
void AddDetailRows(Rows&) {}

}  // namespace TolvWindowForm
