#pragma once
#include <string>

// The folders of the program in the user's preferences folder ($XDG_CONFIG_HOME,
// else ~/.config). Both are created when missing, private to the user (0700);
// a folder that cannot be created is not reported, its path is returned all
// the same. The paths never end with "/".
namespace GlobalModule {

// The client folder "Tolv", which holds one case file per case.
std::string GetClientFolder();

// The graph folder "Tolv_Graph", in which the retirement charts rebuild their files.
std::string GetGraphFolder();

}  // namespace GlobalModule
