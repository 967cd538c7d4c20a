/*
 * Keeps the text style of a chart text element and converts it to and from one string of separated
 * fields. Read cuts the string by position and Write appends the same fields in the same order, so
 * the two must change together. The hash methods split the stored text when asked and change
 * nothing.
 */
#include "chart/TItemStyle.h"

#include "foundation/Fields.h"
#include "foundation/NumberText.h"

namespace {

// Only the piece "1" is true: "1.0", " 1" and "true" are false.
bool FlagOf(const std::string& piece) { return piece == "1"; }

// The separator follows every field, the last included, so Write's result ends with one.
void AppendField(std::string& out, const std::string& field) {
  out += field;
  out += kElementSeparator;
}

}  // namespace

void TItemStyle::Read(const std::string& styleText) {
  // Pieces after the twelfth are never looked at, however many there are.
  auto piece = [&](std::int64_t n) { return ViewConst::NthField(styleText, kElementSeparator, n); };
  auto number = [&](std::int64_t n) { return ViewConst::MyStrToInt(piece(n)); };
  fText = piece(1);
  fBold = FlagOf(piece(2));
  fItalic = FlagOf(piece(3));
  fWrap = FlagOf(piece(4));
  fJustification = number(5);
  fColorID = number(6);
  fMacintoshFontName = piece(7);
  fMacintoshFontSize = number(8);
  fWindowsFontName = piece(9);
  fWindowsFontSize = number(10);
  fLinuxFontName = piece(11);
  fLinuxFontSize = number(12);
}

std::string TItemStyle::Write() const {
  using GlobalsVy::Int2Str;
  using ViewConst::Ord;
  std::string out;
  AppendField(out, fText);
  // Ord turns the flag into a number, and true has to come out as exactly "1" for FlagOf to read
  // it back.
  AppendField(out, Int2Str(Ord(fBold)));
  AppendField(out, Int2Str(Ord(fItalic)));
  AppendField(out, Int2Str(Ord(fWrap)));
  AppendField(out, Int2Str(fJustification));
  AppendField(out, Int2Str(fColorID));
  AppendField(out, fMacintoshFontName);
  AppendField(out, Int2Str(fMacintoshFontSize));
  AppendField(out, fWindowsFontName);
  AppendField(out, Int2Str(fWindowsFontSize));
  AppendField(out, fLinuxFontName);
  AppendField(out, Int2Str(fLinuxFontSize));
  return out;
}

// A newly constructed style has sizes and justification 0, so Init or Read must run before it is
// usable.
void TItemStyle::Init() {
  fText.clear();
  fBold = false;
  fItalic = false;
  fWrap = false;
  fJustification = 1;
  fColorID = 1;
  fMacintoshFontName = "Helvetica";
  fMacintoshFontSize = 14;
  fWindowsFontName = "Times New Roman";
  fWindowsFontSize = 12;
  fLinuxFontName = "helvetica";
  fLinuxFontSize = 10;
}

// Without a "#", find gives npos and substr then takes the whole text.
std::string TItemStyle::TextBeforeHash() const { return fText.substr(0, fText.find('#')); }

// Only the first "#" splits: "Cost#A#B" gives "A#B". A text ending in its only "#" gives an empty
// string, which differs from no value.
std::optional<std::string> TItemStyle::TextAfterHash() const {
  const std::size_t hash = fText.find('#');
  if (hash == std::string::npos) return std::nullopt;
  return fText.substr(hash + 1);
}
