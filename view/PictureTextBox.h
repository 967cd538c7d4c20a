#pragma once
#include <cstdint>
#include <string>

#include "platform/Picture.h"

class Graphics;

// The text boxes of view/TextBox.h on a picture: the text is measured
// and drawn with whatever font, size, style and colour the caller set on the
// picture's graphics. Text positions here are baselines. Justification codes
// and halvings as for TextBox.
namespace ViewConst {

// Draws the text into the box: one line centred vertically when it fits,
// otherwise wrapped from the box's top. The caller's rectangle is not changed.
void MyTextBox(Graphics& g, const std::string& text, std::int64_t top, std::int64_t left,
               std::int64_t bottom, std::int64_t right, std::int64_t justification);

// Sets the four values to the box that the text needs when wrapped at width
// (0 means 1000; scaled by the current view's scale when there is one),
// starting at top and left, plus 2 pixels; right is at least left + 5.
void MyCalcTextBox(Graphics& g, const std::string& text, std::int64_t& top, std::int64_t& left,
                   std::int64_t& bottom, std::int64_t& right, std::int64_t width);

// The word wrap of TextBoxSplitIntoLines on the picture, lines stepped by
// MyTextBoxDrawIt; afterwards right = left + boxWidth and bottom = top + the
// final y. middleY is not used.
void MyTextBoxSplitIntoLines(Graphics& g, const std::string& text, std::int64_t justification,
                             std::int64_t& top, std::int64_t& left, std::int64_t& bottom,
                             std::int64_t& right, std::int64_t lineHeight, std::int64_t& width,
                             std::int64_t x, std::int64_t y, std::int64_t middleX,
                             std::int64_t middleY, std::int64_t boxWidth, bool measureOnly);

// Draws one line with its baseline at y + lineHeight unless y lies below the
// box or only measuring, then empties the line and moves y down a line.
void MyTextBoxDrawIt(Graphics& g, std::string& line, std::int64_t& x, std::int64_t& y,
                     std::int64_t justification, std::int64_t top, std::int64_t left,
                     std::int64_t bottom, std::int64_t right, std::int64_t middleX,
                     std::int64_t lineHeight, bool measureOnly);

// A new picture showing the text: 200 by 30 for a short text on one line,
// else as large as the wrapped text needs, 580 pixels wide at most. None
// when the picture cannot be made.
PicturePtr PictureStub(const std::string& text);

}  // namespace ViewConst
