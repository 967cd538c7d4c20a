#pragma once

// How the chart builder's preview fits a chart picture into its canvas:
// shrunk by the smaller of the two ratios, never enlarged, each side rounded
// to the nearest whole number with halves away from zero.
namespace PreviewScale {

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

// The drawn size of a picture of pictureWidth x pictureHeight (both above 0)
// in a canvas of canvasWidth x canvasHeight.
Size Fit(int pictureWidth, int pictureHeight, int canvasWidth, int canvasHeight);

}  // namespace PreviewScale
