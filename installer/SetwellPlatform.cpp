/*
 * Turns the display variables and the command line into the argument list Qt starts with. The
 * environment is read in OfThisProcess alone; QtArguments and Chosen work on the map and arguments
 * handed to them.
 */
#include "installer/SetwellPlatform.h"

#include <algorithm>
#include <cstdlib>

namespace SetwellPlatform {
namespace {

constexpr const char* kSessionType = "XDG_SESSION_TYPE";
constexpr const char* kWaylandDisplay = "WAYLAND_DISPLAY";
constexpr const char* kDisplay = "DISPLAY";
constexpr const char* kQtPlatform = "QT_QPA_PLATFORM";

std::string ValueOf(const Variables& variables, const char* name) {
  const auto found = variables.find(name);
  return found == variables.end() ? std::string() : found->second;
}

// Qt takes the option with one dash or two.
bool NamesAPlatform(const std::vector<std::string>& arguments) {
  // The search skips the program's own name; the min keeps the start within an empty list.
  return std::any_of(arguments.begin() + std::min<std::size_t>(arguments.size(), 1), arguments.end(),
                     [](const std::string& argument) { return argument == "-platform" || argument == "--platform"; });
}

}  // namespace

Variables OfThisProcess() {
  Variables variables;
  for (const char* name : {kSessionType, kWaylandDisplay, kDisplay, kQtPlatform}) {
    // An unset variable gives null, which must not become a string, so it gets no entry.
    if (const char* value = std::getenv(name)) variables[name] = value;
  }
  return variables;
}

std::string Chosen(const Variables& variables, const std::vector<std::string>& arguments) {
  const bool wayland = ValueOf(variables, kSessionType) == "wayland" || !ValueOf(variables, kWaylandDisplay).empty();
  const bool userChose = !ValueOf(variables, kQtPlatform).empty() || NamesAPlatform(arguments);
  // With WAYLAND_DISPLAY "wayland-0" and DISPLAY ":0" alone this gives "xcb"; without DISPLAY, "".
  return wayland && !ValueOf(variables, kDisplay).empty() && !userChose ? "xcb" : "";
}

std::vector<std::string> QtArguments(const Variables& variables, std::vector<std::string> arguments) {
  const std::string platform = Chosen(variables, arguments);
  // An empty list has no program name to insert after, and begin() + 1 would pass its end.
  if (platform.empty() || arguments.empty()) return arguments;
  arguments.insert(arguments.begin() + 1, {"-platform", platform});
  return arguments;
}

}  // namespace SetwellPlatform
