/*
 * Draws a grid of colour cells as one shared picture and turns a point on it back into a colour
 * ID. DrawPalette runs only through Picture, which registers it under kPictureName before asking
 * for the image. The two hit rules share the column calculation and differ in their row limits.
 */
#include "chartdesign/MoreColorGrid.h"

#include <algorithm>

#include <QPainter>

#include "foundation/Colors.h"
#include "platform/FormBevelButton.h"
#include "platform/Picture.h"
#include "platform/ResourcePictures.h"

namespace MoreColorGrid {
namespace {

QImage DrawPalette() {
  const PicturePtr picture = ::Picture::Make(kColumns * kCell, kRows * kCell);
  QPainter painter(&picture->Image());
  for (int row = 0; row < kRows; ++row)
    for (int column = 1; column <= kColumns; ++column)
      painter.fillRect((column - 1) * kCell, row * kCell, kCell, kCell,
                       ViewConst::GetColorByID(kColumns * row + column));
  // Ends painting before the image is returned, while no painter is active on it.
  painter.end();
  return picture->Image();
}

// Columns are capped on the right only: x from -11 to -1 still gives 1.
std::int64_t PaletteColumn(int x) { return std::min(x / kCell + 1, kColumns); }

}  // namespace

QImage Picture() {
  ResourcePictures::Provide(kPictureName, DrawPalette);
  return ResourcePictures::Get(kPictureName);
}

void SetIcon(FormBevelButton& button) { button.SetPicture(Picture(), {0, 0}); }

std::int64_t PickerColorID(int x, int y) { return PaletteColumn(x) + kColumns * std::min(y / kCell, kRows - 1); }

// The row limits lie one pixel lower than the picker's: at (30, 12) this gives 3, but
// PickerColorID gives 11.
std::int64_t StyleColorID(int x, int y) {
  const int rowOffset = y <= 12 ? 0 : y <= 24 ? 8 : y <= 36 ? 16 : 24;
  return rowOffset + PaletteColumn(x);
}

}  // namespace MoreColorGrid
