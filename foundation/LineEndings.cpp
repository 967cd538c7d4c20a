/*
 * Converts text between CR, CR LF and LF line ends. HandleLineEndings judges the whole text by its
 * first break and runs the byte passes for that one pair of kinds. InsertLF and InsertCR share a
 * helper that copies the text with a byte added beside each match.
 */
#include "foundation/LineEndings.h"

#include <algorithm>

#include "foundation/TextRoutines.h"
#include "foundation/Utf8.h"
#include "foundation/ViewConst.h"

namespace ViewConst {
namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr std::string_view kMacintosh = "Macintosh";
constexpr std::string_view kWindows = "Windows";
constexpr std::string_view kUnix = "Unix";

std::string_view KindOfFirstBreak(std::string_view text) {
  const std::size_t found = text.find_first_of("\r\n");
  if (found == std::string_view::npos) return kMacintosh;
  if (text[found] == kLF) return kUnix;
  // The bounds test covers a CR that is the last byte, which counts as Macintosh.
  return found + 1 < text.size() && text[found + 1] == kLF ? kWindows : kMacintosh;
}

// Puts `inserted` beside every `at` byte of text, before or after it.
std::string WithInserted(std::string_view text, char at, char inserted, bool before) {
  std::string out;
  out.reserve(text.size() + std::size_t(std::count(text.begin(), text.end(), at)));
  for (char c : text) {
    if (c == at && before) out += inserted;
    out += c;
    if (c == at && !before) out += inserted;
  }
  return out;
}

}  // namespace

std::string HandleLineEndings(std::string_view text, std::string_view targetKind, std::string& foundKind) {
  const std::string_view found = KindOfFirstBreak(text);
  foundKind = found;
  std::string out(text);
  const bool toMacintosh = Utf8::EqualsIgnoreCase(targetKind, kMacintosh);
  const bool toWindows = Utf8::EqualsIgnoreCase(targetKind, kWindows);
  const bool toUnix = Utf8::EqualsIgnoreCase(targetKind, kUnix);
  // When the found kind is already the target, no inner branch applies and the copy is returned
  // unchanged.
  if (found == kMacintosh) {
    if (toWindows) InsertLF(out);
    else if (toUnix) out = GlobalsVy::ChangeCRtoLF(out);
  } else if (found == kWindows) {
    // For Unix the LFs have to go first: if the CRs were changed first, RemoveLF would delete both
    // bytes of each break.
    if (toMacintosh) out = GlobalsVy::RemoveLF(out);
    else if (toUnix) out = GlobalsVy::ChangeCRtoLF(GlobalsVy::RemoveLF(out));
  } else {
    if (toMacintosh) out = GlobalsVy::ChangeLFtoCR(out);
    else if (toWindows) InsertCR(out);
  }
  return out;
}

void InsertLF(std::string& text) { text = WithInserted(text, kCR, kLF, false); }

void InsertCR(std::string& text) {
  // Without a NUL, find gives npos and min turns that into the full length.
  text = WithInserted(std::string_view(text).substr(0, std::min(text.find('\0'), text.size())), kLF, kCR, true);
}

std::string LineEndingEncoding(std::string_view text) { return ReplaceCh1WithCh2(text, gCR, "\n"); }

}  // namespace ViewConst
