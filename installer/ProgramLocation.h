#pragma once
#include <string>
#include <vector>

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

// The bundle's "Contents/Resources" folder, ending with "/"; "" without a
// bundle.
std::string InstallerResourcesFolder();

// Starts a program of the bundle without waiting for it: an executable
// file, or the executable of a bundle ("X.app/Contents/MacOS/X"); any other
// item goes to the desktop's default application. False when nothing could
// be started.
bool OpenBundleProgram(const std::string& path);

// What starting that item runs, as OpenBundleProgram chooses: the
// executable, the bundle's executable, or the desktop's opener (xdg-open,
// found on the PATH) with the item; empty where no opener is found.
std::vector<std::string> CommandOf(const std::string& path);

}  // namespace ProgramLocation
