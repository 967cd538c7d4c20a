#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Texts drawn into a box of the current view (gView): on one line when they
// fit, otherwise word-wrapped, with "|" as a forced line break. The view
// measures and draws in the font state its caller set. The line-breaking
// routines also serve the text boxes on pictures (view/PictureTextBox.h).
// Justification codes: -2 left, -1 right, 1 centre; any other value left.
// Halvings truncate toward zero.
namespace ViewConst {

constexpr std::int64_t TextJustifyLeft = -2;
constexpr std::int64_t TextJustifyRight = -1;
constexpr std::int64_t TextJustifyCentre = 1;

// Draws the text into the box on the current view. False, and nothing drawn,
// when there is no current view; true otherwise.
bool TextBox(const std::string& text, std::int64_t top, std::int64_t left, std::int64_t bottom,
             std::int64_t right, std::int64_t justification, bool centreVertically);

// Breaks the text into lines no wider than boxWidth where it can and draws
// them through TextBoxDrawIt from y down; width is left as the width of the
// last measured line. middleY is not used.
void TextBoxSplitIntoLines(const std::string& text, std::int64_t justification, std::int64_t top,
                           std::int64_t left, std::int64_t bottom, std::int64_t right,
                           std::int64_t lineHeight, std::int64_t& width, std::int64_t x,
                           std::int64_t& y, std::int64_t middleX, std::int64_t middleY,
                           std::int64_t boxWidth);

// Draws one line at y unless y lies below the box, then empties the line and
// moves y down by a line height. One leading space is dropped first.
void TextBoxDrawIt(std::string& line, std::int64_t& x, std::int64_t& y, std::int64_t justification,
                   std::int64_t top, std::int64_t left, std::int64_t bottom, std::int64_t right,
                   std::int64_t middleX, std::int64_t lineHeight);

// Removes trailing spaces, TABs, LFs and CRs.
void DropTrailingWhitespace(std::string& text);

// Splits a line that its last character has just made too wide: the part
// that stays is left in line, the part for the next line is returned. Breaks
// after a space (dropped), after "_", ".", "~" or ":" (kept on the line) or
// before a capital that follows a small letter; a word without any is cut
// before its last character.
std::string StringParts(std::string& line);

// True when position (a character position from 1) holds "A".."Z" and the
// character before it "a".."z": a word may break there.
bool UpperCaseToLowerCaseTransition(const std::string& text, std::int64_t position);

// The word wrap shared by the text boxes: takes the text's characters one by
// one into a line measured with measure (width is left as the last measured
// width); a "|" ends the line, a line wider than boxWidth is split by
// StringParts. Every finished line goes to drawLine, which empties it; the
// last line only when it is not empty.
void WrapLines(const std::string& text, std::int64_t boxWidth, std::int64_t& width,
               const std::function<std::int64_t(const std::string&)>& measure,
               const std::function<void(std::string&)>& drawLine);

// The left edge of a line of the given width placed by the justification
// code: centred on middleX, ending at right, or at other for -2 and any
// other value.
std::int64_t JustifiedX(std::int64_t justification, std::int64_t middleX, std::int64_t right,
                        std::int64_t width, std::int64_t other);

}  // namespace ViewConst
