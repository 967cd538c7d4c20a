#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"

namespace TolvWindowForm {

// The Home page: rows to come.
void AddHomeRows(Rows&) {}

}  // namespace TolvWindowForm
