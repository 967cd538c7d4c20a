#pragma once
#include <string>

// The absolute path of the running installer's executable, from which it
// finds its own bundle. Tests set another path, so that a fixture bundle
// stands in for the installer's.
namespace ProgramLocation {

std::string InstallerProgramPath();

// "" restores the running program's own path.
void SetInstallerProgramPath(const std::string& path);

// The installer's bundle: its executable path before the first "/Contents"
// (any letter case); "" without one or when no folder is there.
std::string InstallerBundlePath();

}  // namespace ProgramLocation
