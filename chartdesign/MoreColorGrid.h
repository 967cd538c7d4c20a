#pragma once
#include <cstdint>

#include <QImage>

class FormBevelButton;

// The palette of the chart style dialogs: the picture "MoreColorGrid", 8
// columns by 4 rows of 12 x 12-pixel cells; the cell of column c (1 to 8)
// and row r (0 to 3) shows the colour ID 8r + c of the colour table. A click
// at (x, y) relative to the palette's button picks a colour ID by one of two
// hit rules; neither tests that the point lies on the palette.
namespace MoreColorGrid {

inline constexpr const char* kPictureName = "MoreColorGrid";
inline constexpr int kCell = 12;
inline constexpr int kColumns = 8;
inline constexpr int kRows = 4;

// The shared picture, drawn once on first use.
QImage Picture();

// Shows the picture in the button, its top-left corner on the button's, so
// that a position in the button is the same position on the palette.
void SetIcon(FormBevelButton& button);

// The colour picker's rule: min(x / 12 + 1, 8) + 8 * min(y / 12, 3), with
// division truncating toward zero, so (-5, -5) gives 1 and (-20, 5) 0.
std::int64_t PickerColorID(int x, int y);

// The text style dialog's rule: the same column, rows in bands y <= 12,
// 13 to 24, 25 to 36 and y >= 37 (so any y above the palette is row 0).
std::int64_t StyleColorID(int x, int y);

}  // namespace MoreColorGrid
