/*
 * Makes readable class names and sample registration code for messages.
 */
#include "tests/forms/FormNames.h"

#include <cctype>
#include <cstdlib>

#include <cxxabi.h>

std::string ClassName(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // Copied before the free below, as __cxa_demangle allocates its result; on failure the raw type
  // name serves.
  const std::string readable = status == 0 ? name : type.name();
  std::free(name);
  return readable;
}

std::string RegistrationExample(const std::string& windowClass, const std::string& name) {
  // TNameDataFile's object is kNameDataFileForm.
  const bool prefixed =
      windowClass.size() > 1 && windowClass[0] == 'T' && std::isupper(static_cast<unsigned char>(windowClass[1]));
  // Only a T before another capital is dropped: Tabs would give kTabsForm.
  return "const FormRegistration<" + windowClass + "> k" + windowClass.substr(prefixed ? 1 : 0) + "Form(\"" + name +
         "\", record, rows); (platform/FormRegistry.h)";
}
