#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"

namespace TolvWindowForm {

// The Return Strings and Glossary pages: rows to come.
void AddReturnsGlossaryRows(Rows&) {}

}  // namespace TolvWindowForm
