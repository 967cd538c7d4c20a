#include "installer/ProgramLocation.h"

#include <filesystem>
#include <system_error>

#include "foundation/TextRoutines.h"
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

std::string InstallerBundlePath() {
  const std::string executable = InstallerProgramPath();
  const auto found = ViewConst::FoldedSearch("/Contents").FindIn(executable);
  if (!found || found.begin == 0) return {};
  const std::string bundle = executable.substr(0, found.begin);
  std::error_code ec;
  return std::filesystem::is_directory(bundle, ec) ? bundle : std::string();
}

}  // namespace ProgramLocation
