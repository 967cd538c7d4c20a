/*
 * Cuts names and values as views into the caller's text, copying nothing, so that text must
 * outlive them. Each call resumes just past the previous closing quote.
 */
#include "xml/TXMLAttributeScanner.h"

#include "foundation/ByteWords.h"

namespace {

// Space, TAB, CR and LF.
bool IsAttributeSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::size_t TXMLAttributeScanner::LeadByteCount::Before(std::string_view text, std::size_t to) {
  // Continuation bytes (10xxxxxx) mask to 0x80 and are skipped, so a two-byte letter counts once.
  for (; pos < to; ++pos) count += (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80;
  return count;
}

bool TXMLAttributeScanner::Next(std::string_view& name, std::string_view& value) {
  while (fPos < fText.size() && IsAttributeSpace(fText[fPos])) ++fPos;
  if (fText.size() - fPos < 2) return false;
  // The first "=" of the rest: the one found before, unless the rest has
  // moved past it.
  if (!fSearchedOnce || (fEquals != std::string_view::npos && fEquals < fPos)) {
    fEquals = ByteWords::FindByte(fText, fPos, '=');
    fSearchedOnce = true;
  }
  if (fEquals == std::string_view::npos || fEquals == fPos) return false;
  name = fText.substr(fPos, fEquals - fPos);
  // Names can overlap: in a"b"c"d"= the first starts at 0, the second at 4, both ending at 8.
  // Separate counters let each position only advance.
  fNameCodePoints = fAscii ? name.size() : fBeforeEquals.Before(fText, fEquals) - fBeforeName.Before(fText, fPos);
  if (const std::size_t quote = ByteWords::FindByte(fText, fPos, '"'); quote != std::string_view::npos) {
    fPos = quote + 1;
  }
  // Without an opening quote this search fails too.
  const std::size_t closing = ByteWords::FindByte(fText, fPos, '"');
  if (closing == std::string_view::npos) return false;
  value = fText.substr(fPos, closing - fPos);
  fPos = closing + 1;
  return true;
}
