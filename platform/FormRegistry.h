#pragma once
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/ControlTable.h"

// Every form of the programs registers itself where its table is written, so
// that the checks over all forms (tab numbers read from the tables, the
// every-window walk of tests/forms) reach each form without building its
// window, and name any they miss.
struct RegisteredForm {
  std::string name;  // the window's name in the tests' messages and pictures ("case-name")
  std::string file;  // the file that registers it, from its folder ("dialogs/TNameDataFile.cpp")
  const std::type_info* windowClass;  // the class built from the form
  WindowRecord (*record)();
  std::vector<ControlRow> (*rows)();
};

void RegisterForm(RegisteredForm form);
// In order of registration (which follows the link order: sort to compare).
const std::vector<RegisteredForm>& RegisteredForms();
// The form its window class is built from, or null.
const RegisteredForm* RegisteredFormOf(const std::type_info& windowClass);

// Registers the form of window class W at start, from a file-scope object
// beside the table (named after the class: files share unity batches):
//   const FormRegistration<TNameDataFile> kNameDataFileForm("case-name", NameDataFileWindow,
//                                                           TNameDataFile::FormRows);
template <class W>
struct FormRegistration {
  FormRegistration(const char* name, WindowRecord (*record)(), std::vector<ControlRow> (*rows)(),
                   const char* file = __builtin_FILE()) {
    RegisterForm({name, file, &typeid(W), record, rows});
  }
};
