#pragma once
#include <string>

// The folders the program works with and its own place. Every folder path is
// absolute and ends with "/".
namespace Folders {

std::string Preferences();   // $XDG_CONFIG_HOME, else ~/.config
std::string Applications();  // ~/Applications
std::string Desktop();
std::string Temporary();     // $TMPDIR when it names an existing folder by an absolute path, else /tmp
std::string Home();

// The absolute path of the running program.
std::string ProgramPath();

// The folder that holds the program: for a bundle-shaped path
// ("/x/Name.app/Contents/MacOS/prog") the folder holding the bundle ("/x/");
// otherwise the program's own folder.
std::string ApplicationFolder();
std::string ApplicationFolderOf(const std::string& programPath);

// Where the program's resources lie: the bundle's "Contents/Resources/", or
// "Resources/" in the program's own folder.
std::string ResourcesFolder();
std::string ResourcesFolderOf(const std::string& programPath);

}  // namespace Folders
