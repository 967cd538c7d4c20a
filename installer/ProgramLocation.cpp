#include "installer/ProgramLocation.h"

#include "platform/Folders.h"

namespace ProgramLocation {
namespace {

std::string& PathSetForTests() {
  static std::string path;
  return path;
}

}  // namespace

std::string InstallerProgramPath() {
  const std::string& path = PathSetForTests();
  return path.empty() ? Folders::ProgramPath() : path;
}

void SetInstallerProgramPath(const std::string& path) { PathSetForTests() = path; }

}  // namespace ProgramLocation
