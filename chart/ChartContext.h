#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <QColor>
#include <QImage>

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "view/TextMeasurer.h"

// The drawing context of a chart picture: colour, font, size, bold, italic
// and pen stay set from one drawing call to the next, as the chart routines
// expect. Coordinates are whole units of the picture (its pixels at ratio 1)
// in 64 bits, held within kMaxPixels before they reach the painter; a picture
// of another ratio is drawn at its own pixels in the same units. Texts are
// measured through a TextMeasurer (the installed fonts unless a test gives a
// fixed-width one), in units whatever the ratio; widths and heights come back
// truncated to whole units.
class ChartContext {
 public:
  static constexpr std::int64_t kMaxPixels = 1'000'000;

  ChartContext() = default;
  ChartContext(const ChartContext&) = delete;
  ChartContext& operator=(const ChartContext&) = delete;

  // Draws on the picture from now on; another picture than before starts
  // with a fresh context (black, the system font, a 1-pixel pen).
  void DrawOn(const PicturePtr& picture);
  // Ends the painting, so that the picture can be used elsewhere.
  void End();
  bool IsDrawingOn(const Picture* picture) const { return fPicture.get() == picture && fGraphics; }
  // The picture is white all over, as made: a white fill changes nothing on
  // it and is left out, until something else is drawn (a chart's white plot
  // area on its new picture would be a second fill of a megapixel).
  void PictureIsWhite() { fWhite = true; }

  void SetMeasurer(TextMeasurer* measurer) { fMeasurer = measurer; }

  void SetColor(const QColor& colour);
  void SetTextFont(const std::string& name);
  void SetTextSize(std::int64_t size);
  void SetBold(bool on);
  void SetItalic(bool on);
  void SetPenSize(std::int64_t size);

  void DrawLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
  void FillRect(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height);
  void DrawRect(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height);
  // A filled slice of the ellipse centred on pixel (centreX, centreY), in
  // radians: 0 points right, positive angles turn clockwise (Graphics::FillArc).
  void FillArc(std::int64_t centreX, std::int64_t centreY, std::int64_t width,
               std::int64_t height, double rotation, double startAngle, double arcAngle);
  // Text whose baseline starts at (x, y).
  void DrawString(const std::string& text, std::int64_t x, std::int64_t y);
  void DrawPicture(const Picture& picture, std::int64_t left, std::int64_t top,
                   std::int64_t width, std::int64_t height);

  std::int64_t TextWidth(const std::string& text);
  // The height of one line of the current font.
  std::int64_t LineHeight();

  // The painter itself, for the text boxes that lay out wrapped text.
  Graphics& Painter() {
    fWhite = false;
    return *fGraphics;
  }

  // The whole number nearest to value (a half away from zero), held within
  // kMaxPixels; 0 for a value that is not a number.
  static std::int64_t Nearest(double value);
  // The same, truncated toward zero.
  static std::int64_t Truncated(double value);
  static std::int64_t Held(std::int64_t value);

 private:
  PicturePtr fPicture;
  QImage fView;  // the picture's pixels, painted through fGraphics
  std::optional<Graphics> fGraphics;
  TextStyle fStyle;
  TextMeasurer* fMeasurer = nullptr;
  bool fWhite = false;  // see PictureIsWhite
};
