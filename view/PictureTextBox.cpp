/*
 * Measures and draws text in a rectangle, and makes a picture that shows a given text. Text that
 * is too wide or holds a "|" goes through MyTextBoxSplitIntoLines, where WrapLines hands the lines
 * one by one to MyTextBoxDrawIt; other text is handled as one line. The y position is shared
 * between those calls, and its final value gives the height. PictureStub measures on a scratch
 * picture first, because the size must be known before the real picture is made.
 */
#include "view/PictureTextBox.h"

#include <algorithm>
#include <climits>

#include "foundation/Colors.h"
#include "foundation/TextRoutines.h"
#include "foundation/Utf8.h"
#include "foundation/ViewConst.h"
#include "platform/Graphics.h"
#include "view/TView.h"
#include "view/TextBox.h"
#include "view/ViewMath.h"

namespace ViewConst {

namespace {

// Clamps instead of wrapping round: 3000000000 becomes 2147483647, not a negative coordinate.
int ToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

PicturePtr MakePicture(std::int64_t width, std::int64_t height) {
  return Picture::Make(ToInt(width), ToInt(height));
}

// Height of the text laid out so wide that only its own line breaks (CR, LF
// or CR LF) start new lines.
std::int64_t UnwrappedHeight(const Graphics& g, const std::string& text) {
  std::int64_t lines = 1;
  // CR LF counts once because the LF is skipped: "a\r\nb" has 2 lines. "a\n\rb" has 3, and an
  // empty text has 1.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || text[i] == '\r') ++lines;
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return lines * g.TextHeight();
}

bool HasForcedBreak(const std::string& text) { return Pos("|", text) > 0; }

}  // namespace

void MyTextBox(Graphics& g, const std::string& text, std::int64_t top, std::int64_t left,
               std::int64_t bottom, std::int64_t right, std::int64_t justification) {
  std::string s = text;
  DropTrailingWhitespace(s);
  if (s.empty()) return;

  const std::int64_t h = g.TextHeight();
  const std::int64_t w = g.StringWidth(s);
  const std::int64_t boxWidth = right - left;
  const std::int64_t middleX = (left + right) / 2;
  const std::int64_t middleY = (top + bottom) / 2;

  // Wrapped text starts near the top of the box, while a single line is centred vertically: with
  // top 20, bottom 40 and a height of 12 it is drawn at y = 30 + 6 + 2 = 38.
  if (boxWidth < w || HasForcedBreak(s)) {
    // On copies: the caller's rectangle stays as it is.
    std::int64_t t = top, l = left, b = bottom, r = right, width = 0;
    MyTextBoxSplitIntoLines(g, s, justification, t, l, b, r, h, width, left, top + 2, middleX,
                            middleY, boxWidth, false);
    return;
  }
  const std::int64_t x = JustifiedX(justification, middleX, right, w, left);
  g.DrawString(s, ToInt(x), ToInt(middleY + h / 2 + 2));
}

void MyCalcTextBox(Graphics& g, const std::string& text, std::int64_t& top, std::int64_t& left,
                   std::int64_t& bottom, std::int64_t& right, std::int64_t width) {
  if (width == 0) width = 1000;
  std::string s = text;
  DropTrailingWhitespace(s);

  const std::int64_t h = UnwrappedHeight(g, s);
  const std::int64_t w = g.StringWidth(s);
  // The default of 1000 is set before this, so it is scaled like a width given by the caller.
  if (gView) width = ViewMath::Round(static_cast<double>(width) * gView->fScale);

  if (width < w || HasForcedBreak(s)) {
    // The wrap leaves right = left + width and bottom = top + y0 + lines * h.
    const std::int64_t y0 = gView ? gView->fScaleFactor : 1;
    std::int64_t lastWidth = 0;
    MyTextBoxSplitIntoLines(g, s, TextJustifyCentre, top, left, bottom, right, h, lastWidth, left,
                            y0, (left + right) / 2, (top + bottom) / 2, width, true);
  } else {
    bottom = top + h;
    right = left + std::max<std::int64_t>(w, 10);
  }
  // Growing by 1 on every side and then moving by 1 leaves top and left where they were and puts
  // bottom and right 2 further out.
  InsetRect(top, left, bottom, right, -1, -1);
  OffsetRect(top, left, bottom, right, 1, 1);
  // The wrapping branch takes the width as given, so a tiny one is raised to 5 here.
  right = std::max(right, left + 5);
}

void MyTextBoxSplitIntoLines(Graphics& g, const std::string& text, std::int64_t justification,
                             std::int64_t& top, std::int64_t& left, std::int64_t& bottom,
                             std::int64_t& right, std::int64_t lineHeight, std::int64_t& width,
                             std::int64_t x, std::int64_t y, std::int64_t middleX,
                             std::int64_t /*middleY*/, std::int64_t boxWidth, bool measureOnly) {
  WrapLines(
      text, boxWidth, width, [&g](const std::string& line) { return g.StringWidth(line); },
      [&](std::string& line) {
        MyTextBoxDrawIt(g, line, x, y, justification, top, left, bottom, right, middleX, lineHeight,
                        measureOnly);
      });
  // Set after the wrap, since MyTextBoxDrawIt compares y with the old bottom. The sum is right
  // when y started relative to top: from 1, three lines of 12 give top + 37. MyTextBox starts from
  // an absolute y and drops the result.
  right = left + boxWidth;
  bottom = top + y;
}

void MyTextBoxDrawIt(Graphics& g, std::string& line, std::int64_t& x, std::int64_t& y,
                     std::int64_t justification, std::int64_t /*top*/, std::int64_t left,
                     std::int64_t bottom, std::int64_t right, std::int64_t middleX,
                     std::int64_t lineHeight, bool measureOnly) {
  if (!line.empty() && line.front() == ' ') line.erase(0, 1);
  // x is shared between the lines, so a left-justified line goes back to the left edge first.
  if (justification == TextJustifyLeft) x = left;
  x = JustifiedX(justification, middleX, right, g.StringWidth(line), x);
  // y is the top of the line here. With bottom 40 and lines of 12, those at 22 and 34 are drawn
  // and the one at 46 is not, though the second reaches below the box.
  if (y <= bottom && !measureOnly) g.DrawString(line, ToInt(x), ToInt(y + lineHeight));
  line.clear();
  // Moves on even when nothing was drawn, so measuring and drawing get the same height.
  y += lineHeight;
}

PicturePtr PictureStub(const std::string& text) {
  // gCR is always empty, so nothing is replaced.
  const std::string s = ReplaceCh1WithCh2(text, gCR, "|");
  // The length is in characters, not bytes, so accented text isn't sent to the measured layout
  // early.
  if (Utf8::Length(s) < 40 && !HasForcedBreak(s)) {
    PicturePtr picture = MakePicture(200, 30);
    if (!picture) return nullptr;
    Graphics g(*picture);
    g.DrawString(s, 10, 20);
    return picture;
  }

  std::int64_t top = 20, left = 20, bottom = 40, right = 600;
  PicturePtr scratch = MakePicture(100, 100);
  if (!scratch) return nullptr;
  {
    Graphics measure(*scratch);
    MyCalcTextBox(measure, s, top, left, bottom, right, right - left);
  }
  // left stays 20, so the picture is exactly as wide as right and has 20 below the text.
  PicturePtr picture = MakePicture(right - left + 20, bottom + 20);
  if (!picture) return nullptr;
  Graphics g(*picture);
  MyTextBox(g, s, top, left, bottom, right, TextJustifyLeft);
  return picture;
}

}  // namespace ViewConst
