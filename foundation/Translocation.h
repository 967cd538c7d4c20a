#pragma once
#include <string>

// The folder that holds the application, and the check for a start from a
// translocated copy. Linux has no translocation and no quarantine mark: the
// check, its window and its command exist so that the program behaves as on
// the platform it was designed for, but the command changes nothing here.
namespace ViewConst {

// The folder that holds the running program's bundle, ending with "/"; ""
// when the translocation window was shown (the program is quitting then).
std::string GetApplicationPath();

// The same for a given executable path: the folder that holds the bundle
// "Name.app/Contents/..." around it, or the executable's own folder when its
// path has no "/Contents/".
std::string GetApplicationPathOf(const std::string& executablePath);

}  // namespace ViewConst
