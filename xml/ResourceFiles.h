#pragma once
#include <string>

namespace GlobalsVy {

// The password under which the reader of resource payload files opens a
// message envelope that is not fast-scrambled. A setting, so that it can be
// changed without touching the reader; its default is the one files were
// always written with.
extern std::string gXmlFallbackPassword;

}  // namespace GlobalsVy
