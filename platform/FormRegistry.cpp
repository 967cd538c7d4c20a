/*
 * Collects form records in one process-wide list, which RegisterForm fills and the lookups read in
 * place.
 */
#include "platform/FormRegistry.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace {

std::vector<RegisteredForm>& Forms() {
  // Built on first call, so file-scope registrations work whatever order their files initialise
  // in.
  static std::vector<RegisteredForm> forms;
  return forms;
}

// "/…/dialogs/TNameDataFile.cpp" as "dialogs/TNameDataFile.cpp".
std::string FromItsFolder(const std::string& path) {
  const std::filesystem::path file(path);
  return (file.parent_path().filename() / file.filename()).generic_string();
}

}  // namespace

void RegisterForm(RegisteredForm form) {
  form.file = FromItsFolder(form.file);
  // Growth may move the elements, invalidating pointers RegisteredFormOf gave out earlier.
  Forms().push_back(std::move(form));
}

const std::vector<RegisteredForm>& RegisteredForms() { return Forms(); }

const RegisteredForm* RegisteredFormOf(const std::type_info& windowClass) {
  const auto& forms = Forms();
  // Compares the type_info objects, not their addresses; the first registration of a class wins.
  const auto found = std::find_if(forms.begin(), forms.end(),
                                  [&windowClass](const RegisteredForm& f) { return *f.windowClass == windowClass; });
  return found == forms.end() ? nullptr : &*found;
}
