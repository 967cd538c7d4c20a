#pragma once
#include <cstddef>
#include <string_view>

// Takes the attributes of a start tag's text one after the other, as the
// reader defines them: whitespace is skipped; the name is the bytes before
// the first "=" (none, or "=" first: no attribute); the value is the bytes
// between the first double quote and the next one. The quote may come
// before the "=", so one "=" can end the names of many attributes; the scan
// remembers where it is and stays linear in the text, whatever its shape.
// For a text of valid UTF-8 it also counts the code points of each name
// without reading the name again.
class TXMLAttributeScanner {
 public:
  // ascii: the text is known to hold ASCII only, so a name's code points are its bytes.
  explicit TXMLAttributeScanner(std::string_view text, bool ascii = false) : fText(text), fAscii(ascii) {}

  // The next name="value": false when there is none. The name is set as soon
  // as an "=" is found, also when the quotes are missing.
  bool Next(std::string_view& name, std::string_view& value);
  // What the scan has not taken.
  std::string_view Rest() const { return fText.substr(fPos); }
  // The code points of the last name taken (valid UTF-8 only).
  std::size_t NameCodePoints() const { return fNameCodePoints; }

 private:
  // Counts the bytes that begin a character in the text up to a position
  // that only ever moves forward.
  struct LeadByteCount {
    std::size_t pos = 0;
    std::size_t count = 0;
    std::size_t Before(std::string_view text, std::size_t to);
  };

  std::string_view fText;
  std::size_t fPos = 0;      // the rest starts here
  std::size_t fEquals = 0;  // the first "=" of the rest, or npos; once searched
  bool fSearchedOnce = false;
  bool fAscii;
  LeadByteCount fBeforeName, fBeforeEquals;
  std::size_t fNameCodePoints = 0;
};
