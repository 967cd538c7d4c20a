#pragma once
#include <string>

// The absolute path of the running installer's executable, from which it
// finds its own bundle. Tests set another path, so that a fixture bundle
// stands in for the installer's.
namespace ProgramLocation {

std::string InstallerProgramPath();

// "" restores the running program's own path.
void SetInstallerProgramPath(const std::string& path);

}  // namespace ProgramLocation
