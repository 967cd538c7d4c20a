/*
 * Turns a HandOver into four lines of text and back. One table of keys drives both directions, so
 * the writer and the reader agree on names and order. Values are escaped so that a line break
 * inside one cannot end its line. The reader accepts just one spelling of each value and gives no
 * partial result.
 */
#include "installer/HandOver.h"

#include <array>

#include "foundation/Scramblers.h"

namespace {

struct HandOverLine {
  std::string_view key;
  std::string HandOver::*text;  // null for the tick
};

// The order here is the order in the text; changing a key or its place makes texts written before
// unreadable.
constexpr std::array<HandOverLine, 4> kHandOverLines = {{
    {"StartFolder=", &HandOver::startFolder},
    {"Alias=", nullptr},
    {"Choice=", &HandOver::choice},
    {"Options=", &HandOver::options},
}};

// Bytes from 0x80 up stay bare, so UTF-8 text passes unchanged.
bool IsEscapedByte(unsigned char byte) { return byte < 0x20 || byte == 0x7F || byte == '%'; }

// For example, "50%" followed by a line break becomes "50%25%0A".
std::string EscapedValue(std::string_view value) {
  std::string escaped;
  for (const char c : value) {
    if (IsEscapedByte(static_cast<unsigned char>(c))) {
      escaped += '%' + ViewConst::ByteToHex(static_cast<unsigned char>(c));
    } else {
      escaped += c;
    }
  }
  return escaped;
}

bool IsUpperHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// The value of an escaped text in its one written form: an escape only for
// a byte that needs one, and no such byte bare. None for any other text.
std::optional<std::string> UnescapedValue(std::string_view escaped) {
  std::string value;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    const char c = escaped[i];
    if (c != '%') {
      if (IsEscapedByte(static_cast<unsigned char>(c))) return std::nullopt;
      value += c;
      continue;
    }
    // Two digits must follow: "%2" at the end of the value is refused, and so is the lower-case
    // "%0a".
    if (i + 2 >= escaped.size() || !IsUpperHexDigit(escaped[i + 1]) || !IsUpperHexDigit(escaped[i + 2])) {
      return std::nullopt;
    }
    const auto byte = static_cast<unsigned char>(ViewConst::HexToByte(escaped.substr(i + 1, 2)));
    // "%41" is refused, because "A" is written bare.
    if (!IsEscapedByte(byte)) return std::nullopt;
    value += static_cast<char>(byte);
    i += 2;
  }
  return value;
}

}  // namespace

std::string HandOverText(const HandOver& handOver) {
  std::string text;
  for (const HandOverLine& line : kHandOverLines) {
    text += line.key;
    text += line.text ? EscapedValue(handOver.*line.text) : std::string(handOver.aliasTicked ? "1" : "0");
    text += '\n';
  }
  return text;
}

std::optional<HandOver> ReadHandOverText(std::string_view text) {
  if (text.size() > kLongestHandOver) return std::nullopt;
  HandOver handOver;
  std::size_t at = 0;
  for (const HandOverLine& line : kHandOverLines) {
    const std::size_t end = text.find('\n', at);
    // No key contains a line break, so a matching key ends at or before end and the length below
    // cannot go negative. at is never past the end of the text, which compare requires.
    if (end == std::string_view::npos || text.compare(at, line.key.size(), line.key) != 0) return std::nullopt;
    const std::string_view written = text.substr(at + line.key.size(), end - at - line.key.size());
    at = end + 1;
    if (!line.text) {
      if (written != "0" && written != "1") return std::nullopt;
      handOver.aliasTicked = written == "1";
      continue;
    }
    const std::optional<std::string> value = UnescapedValue(written);
    if (!value) return std::nullopt;
    handOver.*line.text = *value;
  }
  const std::string& folder = handOver.startFolder;
  // Text after the fourth line is refused. The test for an empty folder must come before front and
  // back are read.
  if (at != text.size() || folder.empty() || folder.front() != '/' || folder.back() != '/' ||
      handOver.choice.find(',') != std::string::npos) {
    return std::nullopt;
  }
  return handOver;
}
