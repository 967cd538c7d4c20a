#pragma once
#include <QColor>
#include <cstdint>
#include <string_view>

// Colours from their text form ("255.255.0") and from the fixed table of
// colour IDs, and the rectangle and point routines of the kit. A rectangle is
// passed as top, left, bottom, right and holds the points with
// left <= h < right and top <= v < bottom.
namespace ViewConst {

// The opaque colour of "red.green.blue": each of the first three "."-fields
// read as the number it begins with (0 when missing or not a number),
// truncated, and held to 0..255. Fields after the third are ignored.
QColor GetColor(std::string_view text);

// The colour of a colour ID: 1 to 15 and 17 to 32 name colours of the table;
// 16 and every other value give white.
QColor GetColorByID(std::int64_t id);

// The double-click interval in ticks (60 a second): always 30.
std::int64_t API_GetDblTime();

// left += dh, right -= dh, top += dv, bottom -= dv; negative amounts grow the
// rectangle, which may come out empty or inverted. Held at the 64-bit limits.
void InsetRect(std::int64_t& top, std::int64_t& left, std::int64_t& bottom, std::int64_t& right,
               std::int64_t dh, std::int64_t dv);

// Moves the rectangle by (dh, dv) when both its top-left and bottom-right
// corners are reasonable points; otherwise leaves it as it is. Held at the
// 64-bit limits.
void OffsetRect(std::int64_t& top, std::int64_t& left, std::int64_t& bottom, std::int64_t& right,
                std::int64_t dh, std::int64_t dv);

// True when -30000 < h < 30000 and -30000 < v < 30000.
bool ReasonablePt(std::int64_t h, std::int64_t v);

// True when left <= h < right and top <= v < bottom.
bool PtInRect(std::int64_t top, std::int64_t left, std::int64_t bottom, std::int64_t right,
              std::int64_t h, std::int64_t v);

}  // namespace ViewConst
