/*
 * Writes the "Name(index)" form of an array element's name and reads the index back from a
 * control's object name, so the two functions must agree on it.
 */
#include "platform/ControlArray.h"

#include <charconv>

namespace ControlArray {

std::string ElementName(const std::string& name, int index) {
  return name + "(" + std::to_string(index) + ")";
}

int ElementIndex(const QObject* control) {
  if (!control) return -1;
  const std::string name = control->objectName().toStdString();
  const auto open = name.rfind('(');
  // At least one character must stand between the brackets: "A(0)" has size 4 and passes, "A()"
  // has 3 and fails.
  if (open == std::string::npos || name.size() < open + 3 || name.back() != ')') return -1;
  int index = -1;
  const char* first = name.data() + open + 1;
  const char* last = name.data() + name.size() - 1;
  const auto [end, error] = std::from_chars(first, last, index);
  if (error != std::errc() || end != last || index < 0) return -1;
  return index;
}

}  // namespace ControlArray
