#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What the first run of a split install hands to its relocated copy in a
// private file: the folder the installer was started from, and the answers
// the user gave there, so that the copy's pages show them already chosen.
struct HandOver {
  std::string startFolder;  // absolute, ending with "/"
  bool aliasTicked = false;
  std::string choice;   // the chosen entry's caption; "" for none
  std::string options;  // the ticked options' captions, joined by ","
  bool operator==(const HandOver&) const = default;
};

// The hand-over file is never longer than this.
inline constexpr std::size_t kLongestHandOver = 64 * 1024;

// The file's text: the lines "StartFolder=", "Alias=", "Choice=" and
// "Options=" with their values, in this order; in a value "%", the line
// breaks and the other control characters are written as "%" and two
// upper-case hex digits.
std::string HandOverText(const HandOver& handOver);

// The hand-over in a text just as HandOverText writes it: each line once, in
// its order, nothing else; a start folder that begins and ends with "/", a
// tick of "0" or "1" and a choice without ","; at most kLongestHandOver
// bytes. Any other text gives none.
std::optional<HandOver> ReadHandOverText(std::string_view text);
