#include "installer/ProcessNames.h"

#include "foundation/Utf8.h"

namespace ProcessNames {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
const char* const kElided = " \u2026 ";

// The text as valid UTF-8 with nothing that moves the line: a byte that is
// not UTF-8 decodes as U+FFFD, and control characters (a line break in an
// argument) become one.
std::string Shown(const std::string& text) {
  std::string shown;
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = Utf8::Next(text, at);
    Utf8::Append(shown, c < 0x20 || (c >= 0x7F && c < 0xA0) ? kReplacement : c);
  }
  return shown;
}

std::string Elided(const std::string& line, std::size_t most) {
  const std::size_t length = Utf8::Length(line);
  if (length <= most) return line;
  const std::size_t kept = most - Utf8::Length(kElided);
  const std::size_t head = kept * 2 / 3;
  const std::size_t tail = kept - head;
  return Utf8::Mid(line, 0, head) + kElided + Utf8::Mid(line, length - tail, tail);
}

}  // namespace

std::string CommandLine(const std::vector<std::string>& arguments, const std::string& name) {
  std::string line;
  for (const std::string& argument : arguments) {
    const std::string shown = Shown(argument);
    const bool quoted = shown.empty() || shown.find(' ') != std::string::npos;
    line += (line.empty() ? "" : " ") + (quoted ? "\"" + shown + "\"" : shown);
  }
  if (arguments.empty() || (arguments.size() == 1 && arguments[0].empty())) line = "[" + Shown(name) + "]";
  return Elided(line, kMostCharacters);
}

std::string Described(pid_t pid, const std::vector<std::string>& arguments, const std::string& name) {
  return std::to_string(pid) + " (" + CommandLine(arguments, name) + ")";
}

std::string OneLine(const std::string& text, std::size_t most) { return Elided(Shown(text), most); }

}  // namespace ProcessNames
