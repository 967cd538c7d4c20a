#pragma once
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

// A process named for the person who decides about it: its command line
// whole, as it was started, never its kernel's short name alone, so that
// they can tell their own programs apart.
namespace ProcessNames {

// The most characters of a command line shown; a longer one keeps its
// beginning and its end, which tell the program and what it works on.
inline constexpr std::size_t kMostCharacters = 200;

// The arguments as one line of valid UTF-8: each byte that is not UTF-8 and
// each control character shows as U+FFFD, an argument with a space (or an
// empty one) stands in quotes, and a line longer than kMostCharacters is
// elided in its middle at a character's boundary. A process whose command
// line shows nothing (it emptied it) is its command's name in brackets.
std::string CommandLine(const std::vector<std::string>& arguments, const std::string& name);

// "1234 (sleep 600)".
std::string Described(pid_t pid, const std::vector<std::string>& arguments, const std::string& name);

// A text of another program's (a window's title) as one line of valid
// UTF-8, elided as a command line is past that many characters.
std::string OneLine(const std::string& text, std::size_t most);

}  // namespace ProcessNames
