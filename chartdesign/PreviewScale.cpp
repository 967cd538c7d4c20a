/*
 * Scales both sides of a picture by one common factor, so its proportions hold up to rounding.
 */
#include "chartdesign/PreviewScale.h"

#include <algorithm>
#include <cmath>

namespace PreviewScale {

Size Fit(int pictureWidth, int pictureHeight, int canvasWidth, int canvasHeight) {
  // An 800 x 600 picture in a 400 x 400 canvas takes 0.5 and becomes 400 x 300.
  const double scale = std::min({static_cast<double>(canvasWidth) / pictureWidth,
                                 static_cast<double>(canvasHeight) / pictureHeight, 1.0});
  return {static_cast<int>(std::lround(pictureWidth * scale)), static_cast<int>(std::lround(pictureHeight * scale))};
}

}  // namespace PreviewScale
