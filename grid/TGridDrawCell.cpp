// The content of one data cell, by its type.
#include <algorithm>

#include "foundation/Colors.h"
#include "foundation/Fields.h"
#include "foundation/NumberText.h"
#include "grid/GridControl.h"
#include "grid/GridControls.h"
#include "grid/TGrid.h"
#include "view/TextBox.h"
#include "view/ViewMath.h"

namespace {

// CellRange lowers any larger maximum to this.
constexpr double kMaxWidgetValue = 1e12;

// Where value lies between minimum and maximum, 0 at the minimum and 1 at the
// maximum; 0 for an empty range, which has no position.
double Fraction(double minimum, double maximum, double value) {
  if (maximum == minimum) return 0.0;
  // The result is not held to 0 to 1: in a range of 0 to 100, a value of 150 gives 1.5 and -10
  // gives -0.1.
  return (value - minimum) / (maximum - minimum);
}

// A whole-pixel distance along a widget, held far outside any canvas so that
// a huge value cannot overflow the coordinates.
std::int64_t PixelOffset(double distance) {
  constexpr std::int64_t kLimit = std::int64_t{1} << 31;
  return std::clamp<std::int64_t>(ViewMath::Round(distance), -kLimit, kLimit);
}

}  // namespace

// Takes row before column, unlike the other cell methods here. The grid control may change the
// text before the type is looked at, so plain text, picture text and item lists show the formatted
// form. Sliders and progress bars read the stored text again through CellRange. Types without a
// case of their own, such as edit and popup cells, are drawn as text.
void TGrid::DrawCell(std::int64_t row, std::int64_t column, std::int64_t top, std::int64_t left,
                     std::int64_t bottom, std::int64_t right) {
  std::string text = CellText(column, row);
  if (fVyGrid) fVyGrid->DoCellFormatText(column, row, text);
  switch (fCellType.Get(column, row)) {
    case CellTypePicture:
      DrawPictureCell(column, row, top, left, bottom, right);
      return;
    case CellTypePictureText:
      DrawPictureTextCell(column, row, text, top, left, bottom, right);
      return;
    case CellTypeCheckboxList:
    case CellTypeRadioList:
      DrawItemList(column, row, text, top, left, bottom, right);
      return;
    case CellTypeSlider:
      DrawSlider(column, row, top, left, bottom, right);
      return;
    case CellTypeProgress:
      DrawProgress(column, row, top, left, bottom, right);
      return;
    default:
      // The 8 matches the margins of 4 on both sides: a cell 100 wide leaves 92 for the text.
      ViewConst::TextBox(LengthAdjustedName(text, right - left - 8), top + 4, left + 4, bottom, right - 4,
                         fCellTextJustify.Get(column, row), true);
  }
}

void TGrid::DrawPictureCell(std::int64_t column, std::int64_t row, std::int64_t top, std::int64_t left,
                            std::int64_t bottom, std::int64_t right) {
  const PicturePtr picture = fCellPicture.Get(column, row);
  if (!picture) return;
  const std::int64_t width = right - left;
  const std::int64_t height = bottom - top;
  // Stretching fills the whole cell, whatever the picture's own proportions.
  if (fStretchPicturesToFit) {
    DrawPictureAt(picture, left, top, width, height);
    return;
  }
  // Width and height are limited separately, and a smaller picture is not enlarged: 200 by 50 in a
  // cell of 100 by 80 becomes 100 by 50.
  const std::int64_t w = std::min<std::int64_t>(picture->Width(), width);
  const std::int64_t h = std::min<std::int64_t>(picture->Height(), height);
  // The picture is scaled before it is aligned because DrawAlignPicture works out the free room
  // from the size of the picture it is given.
  const PicturePtr copy = Picture::Scaled(*picture, w, h);
  if (!copy) return;
  std::int64_t x = left;
  std::int64_t y = top;
  DrawAlignPicture(copy, x, y, width, height);
  DrawPictureAt(copy, x, y, w, h);
}

void TGrid::DrawPictureTextCell(std::int64_t column, std::int64_t row, const std::string& text,
                                std::int64_t top, std::int64_t left, std::int64_t bottom,
                                std::int64_t right) {
  const std::int64_t width = right - left;
  std::int64_t pictureWidth = 0;
  if (const PicturePtr picture = fCellPicture.Get(column, row)) {
    pictureWidth = std::min<std::int64_t>(picture->Width(), width - 4);
    const std::int64_t pictureHeight = std::min<std::int64_t>(picture->Height(), bottom - top - 4);
    DrawPictureAt(picture, left + 2, top + 2, pictureWidth, pictureHeight);
  }
  // The text starts 8 after the picture's width and ends 4 before the cell's right side, hence the
  // 12. In a cell 100 wide with a picture of 30, it runs from 38 to 96, which is 58 wide. Without
  // a picture it starts at 8.
  ViewConst::TextBox(LengthAdjustedName(text, width - pictureWidth - 12), top + 4, left + pictureWidth + 8,
                     bottom, right - 4, fCellTextJustify.Get(column, row), true);
}

void TGrid::DrawItemList(std::int64_t column, std::int64_t row, const std::string& text, std::int64_t top,
                         std::int64_t left, std::int64_t bottom, std::int64_t right) {
  const bool isCheckbox = fCellType.Get(column, row) == CellTypeCheckboxList;
  std::int64_t itemTop = top;
  std::int64_t itemLeft = left;
  for (const std::string& item : ViewConst::SplitFields(fCellChoices.Get(column, row), ",")) {
    // The cell's text is itself a comma-separated list of the checked items, and a position above
    // 0 means that the item is in it.
    const bool checked = ViewConst::FindField(text, ",", item) > 0;
    // itemTop and itemLeft go in by reference, and each call moves them on to the place of the
    // next item.
    DrawCheckboxRadio(itemTop, itemLeft, bottom, right, isCheckbox, checked, item);
  }
}

void TGrid::DrawCheckboxRadio(std::int64_t& top, std::int64_t& left, std::int64_t bottom, std::int64_t right,
                              bool isCheckbox, bool checked, const std::string& text) {
  // An item without room is skipped and the position stays put, so the rest of a vertical list is
  // skipped too. In a cell from 0 to 40, items at 0 and 18 are drawn, but the one at 36 is not,
  // since 52 is past the bottom.
  if (top + 16 >= bottom) return;
  if (isCheckbox) {
    FrameRoundRect(top + 5, left + 5, top + 17, left + 17, 2, 2);
    if (checked) {
      Line(left + 6, top + 6, left + 16, top + 16);
      Line(left + 6, top + 16, left + 16, top + 6);
    }
  } else {
    FrameOval(top + 4, left + 4, top + 18, left + 18);
    if (checked) {
      fFillColor = fPenColor;
      FrameOval(top + 8, left + 8, top + 14, left + 14);
      fFillColor = ViewConst::GetColor("255.255.255");
    }
  }
  ViewConst::TextBox(text, top + fTextSize, left + 22, top + 16, right - 4, ViewConst::TextJustifyLeft, true);
  // CheckboxRadioClick walks the items with the same steps, 18 down or the text width plus 26
  // across. Change both together, or clicks will land on the wrong item.
  if (fVerticalCheckboxRadioList)
    top += 18;
  else
    left += StringWidth(text) + 26;
}

// The choices hold the minimum and the maximum, and the cell's text holds the value: choices of
// "10,50" with a text of "20" give 10, 50 and 20. A negative minimum becomes 0, while the value is
// not limited. CheckSlider uses the same range to turn a pointer position into a value.
TGrid::WidgetRange TGrid::CellRange(std::int64_t column, std::int64_t row) {
  const std::string choices = fCellChoices.Get(column, row);
  WidgetRange range{};
  range.minimum = std::max(0.0, ViewConst::MyStrToFloat(ViewConst::NthField(choices, ",", 1)));
  range.maximum = std::min(ViewConst::MyStrToFloat(ViewConst::NthField(choices, ",", 2)), kMaxWidgetValue);
  range.value = ViewConst::MyStrToFloat(CellText(column, row));
  return range;
}

// An empty range (minimum equal to maximum) puts the thumb at the track's left end.
void TGrid::DrawSlider(std::int64_t column, std::int64_t row, std::int64_t top, std::int64_t left,
                       std::int64_t /*bottom*/, std::int64_t right) {
  fPenColor = ViewConst::GetColor("0.0.0");
  const WidgetRange range = CellRange(column, row);
  fFillColor = ViewConst::GetColor("200.200.200");
  FrameRect(top + 8, left + 6, top + 13, right - 6);
  const double fraction = Fraction(range.minimum, range.maximum, range.value);
  // The track is inset by 6 on each side. In a cell from 0 to 112, a value halfway gives x = 6 +
  // 50 = 56, and the thumb spans 53 to 59. CheckSlider reverses this sum, so the insets must
  // agree.
  const std::int64_t x = left + 6 + PixelOffset(static_cast<double>(right - left - 12) * fraction);
  fFillColor = fCellTextColor.Get(column, row);
  FrameRect(top + 4, x - 3, top + 17, x + 3);
  PenNormal();
}

// An empty range, or a value below the minimum, shows no bar in the trough.
void TGrid::DrawProgress(std::int64_t column, std::int64_t row, std::int64_t top, std::int64_t left,
                         std::int64_t /*bottom*/, std::int64_t right) {
  fPenColor = ViewConst::GetColor("0.0.0");
  const WidgetRange range = CellRange(column, row);
  fFillColor = ViewConst::GetColor("229.229.229");
  FrameRect(top + 4, left + 6, top + 17, right - 6);
  const double fraction = Fraction(range.minimum, range.maximum, range.value);
  // The bar lies one pixel inside the trough's outline, and its end is held there when the value
  // exceeds the maximum. In a cell from 0 to 114, half gives 57, while both full and double give
  // 107.
  const std::int64_t end =
      std::min(right - 7, left + 7 + PixelOffset(fraction * static_cast<double>(right - left - 14)));
  if (range.maximum != range.minimum && end >= left + 7) {
    fFillColor = fCellTextColor.Get(column, row);
    // The pen takes the fill's colour so that the bar gets no black outline.
    fPenColor = fFillColor;
    FrameRect(top + 5, left + 7, top + 16, end);
  }
  PenNormal();
}

// The codes run like a telephone keypad: 1 top left, 5 centre, 9 bottom right.
void TGrid::DrawAlignPicture(const PicturePtr& picture, std::int64_t& left, std::int64_t& top,
                             std::int64_t width, std::int64_t height) {
  // Any other code leaves the position at the cell's top left corner.
  if (!picture || fPictureAlignment < 1 || fPictureAlignment > 9) return;
  // Step 0 keeps the near edge, 1 centres, 2 reaches the far edge.
  const auto share = [](std::int64_t room, std::int64_t step) {
    return step == 2 ? room : step == 1 ? room / 2 : 0;
  };
  // The remainder picks the column of the keypad and the quotient its row. Code 6 gives steps 2
  // and 1, so a picture of 40 by 20 in a cell of 100 by 50 moves 60 right and 15 down.
  left += share(width - picture->Width(), (fPictureAlignment - 1) % 3);
  top += share(height - picture->Height(), (fPictureAlignment - 1) / 3);
}
