/*
 * Draws a text into a box of the current view, on one line or wrapped over several. TextBox trims
 * and measures the text, then either places it itself or passes it through TextBoxSplitIntoLines
 * to WrapLines. WrapLines builds a line character by character, lets StringParts cut it when it
 * grows too wide, and hands each finished line to TextBoxDrawIt. That call empties the line and
 * moves y down, so the lines must be drawn in order. Breaks are looked for in decoded characters,
 * not bytes.
 */
#include "view/TextBox.h"

#include "foundation/Utf8.h"
#include "foundation/ViewConst.h"
#include "view/TView.h"

namespace ViewConst {

namespace {

// Utf8::Next moves pos past the character it reads, which is what ends the loop. Working on whole
// characters keeps a cut from falling inside a multi-byte one.
std::u32string Decode(std::string_view text) {
  std::u32string chars;
  for (std::size_t pos = 0; pos < text.size();) chars.push_back(Utf8::Next(text, pos));
  return chars;
}

std::string Encode(std::u32string_view chars) {
  std::string text;
  for (char32_t c : chars) Utf8::Append(text, c);
  return text;
}

bool IsBreakCharacter(char32_t c) {
  return c == U' ' || c == U'_' || c == U'.' || c == U'~' || c == U':';
}

// A capital at position i (from 1) right after a small letter.
bool IsTransition(std::u32string_view chars, std::size_t i) {
  // Position i counts from 1, so chars[i - 1] is the character at i. In "fooBar" position 4 holds
  // "B" after "o" and is a transition. Only unaccented Latin letters count.
  if (i < 2 || i > chars.size()) return false;
  const char32_t here = chars[i - 1];
  const char32_t before = chars[i - 2];
  return here >= U'A' && here <= U'Z' && before >= U'a' && before <= U'z';
}

// The line through a text of the given width drawn at (x, y).
void StrikeThrough(TView& view, std::int64_t x, std::int64_t y, std::int64_t width,
                   std::int64_t lineHeight) {
  // Three pixels above the middle of the line: y 20 with height 16 gives 25. Drawing it with Line
  // also moves the view's pen position.
  const std::int64_t s = y + lineHeight / 2 - 3;
  view.Line(x, s, x + width, s);
}

}  // namespace

bool TextBox(const std::string& text, std::int64_t top, std::int64_t left, std::int64_t bottom,
             std::int64_t right, std::int64_t justification, bool centreVertically) {
  TView* view = gView;
  if (!view) return false;
  std::string s = text;
  DropTrailingWhitespace(s);
  if (s.empty()) return true;

  const std::int64_t h = view->StringHeight(s);
  const std::int64_t w = view->StringWidth(s);
  const std::int64_t boxWidth = right - left;
  const std::int64_t middleX = (left + right) / 2;
  const std::int64_t middleY = (top + bottom) / 2;

  // A "|" sends even a short text through the wrapping, which is where the mark is taken out and
  // acted on.
  if (boxWidth < w || s.find('|') != std::string::npos) {
    std::int64_t width = 0;
    std::int64_t y = top + 5;
    TextBoxSplitIntoLines(s, justification, top, left, bottom, right, h, width, left, y, middleX,
                          middleY, boxWidth);
    return true;
  }

  // One line, whatever the box's height.
  std::int64_t y = top + 5;
  // Only a single line is centred vertically; wrapped text starts 5 below the top. For a box from
  // 0 to 40, height 16 gives 20 - 8 + 2 = 14 and height 24 gives 20 - 12 + 8 = 16.
  if (centreVertically) y = middleY - h / 2 + (h < 20 ? 2 : 8);
  const std::int64_t x = JustifiedX(justification, middleX, right, w, left);
  view->TextOut(x, y, s);
  if (view->fTextStrikeThrough) StrikeThrough(*view, x, y, w, h);
  // Records where the single line went; the wrapping route does not touch these values.
  // fDrawnTextBottom receives the y that was passed to TextOut.
  fDrawnTextLeft = x;
  fDrawnTextBottom = y;
  fDrawnTextWidth = w;
  fDrawnTextHeight = h;
  return true;
}

void TextBoxSplitIntoLines(const std::string& text, std::int64_t justification, std::int64_t top,
                           std::int64_t left, std::int64_t bottom, std::int64_t right,
                           std::int64_t lineHeight, std::int64_t& width, std::int64_t x,
                           std::int64_t& y, std::int64_t middleX, std::int64_t /*middleY*/,
                           std::int64_t boxWidth) {
  TView* view = gView;
  if (!view) return;
  // x and y are captured by reference, so each drawn line moves y for the next. y also reaches the
  // caller, ending one line height below the last line, whereas x is this function's own copy.
  WrapLines(
      text, boxWidth, width, [view](const std::string& line) { return view->StringWidth(line); },
      [&](std::string& line) {
        TextBoxDrawIt(line, x, y, justification, top, left, bottom, right, middleX, lineHeight);
      });
}

void TextBoxDrawIt(std::string& line, std::int64_t& x, std::int64_t& y, std::int64_t justification,
                   std::int64_t /*top*/, std::int64_t left, std::int64_t bottom, std::int64_t right,
                   std::int64_t middleX, std::int64_t lineHeight) {
  TView* view = gView;
  if (!view) return;
  if (!line.empty() && line.front() == ' ') line.erase(0, 1);
  const std::int64_t w = view->StringWidth(line);
  // For codes other than left, right and centre, x stays as passed in, which is the box's left
  // edge when TextBox is the caller.
  if (justification == TextJustifyLeft) x = left;
  x = JustifiedX(justification, middleX, right, w, x);
  // Tests where the line starts, not where it ends: with bottom 100 a line at 98 is still drawn. A
  // skipped line moves y all the same, so the lines after it are skipped too.
  if (y <= bottom) {
    view->TextOut(x, y, line);
    if (view->fTextStrikeThrough) StrikeThrough(*view, x, y, w, lineHeight);
  }
  line.clear();
  y += lineHeight;
}

void DropTrailingWhitespace(std::string& text) {
  while (!text.empty()) {
    const char c = text.back();
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
    text.pop_back();
  }
}

std::string StringParts(std::string& line) {
  const std::u32string chars = Decode(line);
  if (chars.empty()) return "";
  const std::u32string_view all(chars);
  const std::u32string_view tail = all.substr(chars.size() - 1);
  const std::u32string_view head = all.substr(0, chars.size() - 1);
  // Too short to look for a break. "ab" becomes "a" and "b"; a single character leaves the line
  // empty and is itself returned.
  if (head.size() < 2) {
    line = Encode(head);
    return Encode(tail);
  }

  // The rightmost break position from the end of head down to 2; else 1.
  std::size_t p = head.size();
  while (p >= 2 && !IsBreakCharacter(head[p - 1]) && !IsTransition(head, p)) --p;

  const char32_t c = head[p - 1];
  const auto rest = [&](std::size_t from) { return Encode(head.substr(from)) + Encode(tail); };
  // The only break is a leading space. Dropping it makes the line narrower, so all the rest stays
  // and nothing is carried over.
  if (p == 1 && c == U' ') {
    line = Encode(all.substr(1));
    return "";
  }
  // "red carp" breaks at p = 4: "red" stays, the space is dropped and "carp" is returned.
  if (c == U' ') {
    line = Encode(head.substr(0, p - 1));
    return rest(p);
  }
  if (IsBreakCharacter(c)) {
    line = Encode(head.substr(0, p));
    return rest(p);
  }
  // "fooBar" breaks at p = 4, before the capital: "foo" stays and "Bar" is returned.
  if (IsTransition(head, p)) {
    line = Encode(head.substr(0, p - 1));
    return rest(p - 1);
  }
  line = Encode(head);
  return Encode(tail);
}

bool UpperCaseToLowerCaseTransition(const std::string& text, std::int64_t position) {
  // Also keeps a negative position from turning into a huge unsigned one in the cast below.
  if (position < 2) return false;
  return IsTransition(Decode(text), static_cast<std::size_t>(position));
}

void WrapLines(const std::string& text, std::int64_t boxWidth, std::int64_t& width,
               const std::function<std::int64_t(const std::string&)>& measure,
               const std::function<void(std::string&)>& drawLine) {
  std::string line;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = Utf8::Next(text, pos);
    line.append(text, start, pos - start);
    width = measure(line);
    // Tested before the width, so the mark itself never causes a wrap. It has already been added
    // and measured, hence the pop_back. Two marks in a row draw an empty line.
    if (c == U'|') {
      line.pop_back();
      drawLine(line);
      line.clear();
    } else if (width > boxWidth) {
      // Must run before the drawing, which empties the line. The carried part is measured once the
      // next character has joined it.
      std::string rest = StringParts(line);
      drawLine(line);
      line = std::move(rest);
    }
  }
  // A text that ends in "|" leaves nothing here, so no empty line is added after it.
  if (!line.empty()) drawLine(line);
}

std::int64_t JustifiedX(std::int64_t justification, std::int64_t middleX, std::int64_t right,
                        std::int64_t width, std::int64_t other) {
  if (justification == TextJustifyCentre) return middleX - width / 2;
  if (justification == TextJustifyRight) return right - width;
  return other;
}

}  // namespace ViewConst
