#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"

namespace TolvWindowForm {

// The controls that follow on every page: rows to come.
void AddLaterRows(Rows&) {}

}  // namespace TolvWindowForm
