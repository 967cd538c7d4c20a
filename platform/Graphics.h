#pragma once
#include <string>

#include <QColor>
#include <QFont>
#include <QPainter>

class QPaintDevice;
class Picture;

// Drawing into a picture or a control's paint event, in the manner the
// drawing code of the layers above expects: integer coordinates, outlines
// drawn inside their rectangle with the pen width, text placed at its
// baseline, fonts sized in pixels. Coordinates are units of the window; on a
// picture of another ratio than 1 every unit is several pixels, and filled
// rectangles and thin lines fall on whole pixels (see PixelAligned).
class Graphics {
public:
  explicit Graphics(Picture& picture);
  explicit Graphics(QPaintDevice* device);
  // A device whose drawing area is width x height units: an image that is
  // another view of a picture's pixels, with the picture's device pixel ratio.
  Graphics(QPaintDevice* device, int width, int height);

  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  int Width() const { return fWidth; }
  int Height() const { return fHeight; }

  void SetForeColor(QColor colour) { fForeColor = colour; }
  QColor ForeColor() const { return fForeColor; }
  void SetPenWidth(int width) { fPenWidth = width < 1 ? 1 : width; }
  int PenWidth() const { return fPenWidth; }

  // Text style: font name of the designs (substituted), size in pixels (0:
  // the system size), bold, italic, underline.
  void SetTextFont(const std::string& name);
  void SetTextSize(int pixels);
  void SetBold(bool on);
  void SetItalic(bool on);
  void SetUnderline(bool on);
  std::string TextFont() const { return fFontName; }
  int TextSize() const { return fFontSize; }
  bool Bold() const { return fBold; }

  void DrawLine(int x1, int y1, int x2, int y2);
  void DrawRect(int x, int y, int width, int height);
  void FillRect(int x, int y, int width, int height);
  void DrawOval(int x, int y, int width, int height);
  void FillOval(int x, int y, int width, int height);
  void DrawRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight);
  void FillRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight);
  // A filled arc (a pie slice) of the ellipse width x height whose centre is
  // the middle of pixel (centreX, centreY), so that an odd diameter covers
  // as many whole pixels. Angles are radians: 0 points right and positive
  // angles turn clockwise on screen. The ellipse is turned by rotation about
  // its centre; the slice runs from startAngle over arcAngle, a negative arc
  // turning the other way. An arc of a full turn or more fills the ellipse;
  // angles that are not finite draw nothing.
  void FillArc(int centreX, int centreY, int width, int height, double rotation,
               double startAngle, double arcAngle);
  // Text whose baseline starts at (x, y).
  void DrawString(const std::string& text, int x, int y);
  // A picture scaled into the rectangle; at its own size in units it is
  // drawn unscaled, its pixels on the device's when their ratios agree. On a
  // PDF it keeps every pixel, compressed without loss. A drawing is played
  // into the rectangle: on a printer its lines and text stay lines and text.
  void DrawPicture(const Picture& picture, int x, int y, int width, int height);

  int StringWidth(const std::string& text) const;
  int TextHeight() const;  // line height of the current font
  int TextAscent() const;

  QPainter& Painter() { return fPainter; }

private:
  void UpdateFont();
  bool FillsUprightLine(int x1, int y1, int x2, int y2);
  // Whether shapes are put on whole pixels: on a picture of another ratio
  // than 1, drawn without a transform of its own.
  bool AlignsToPixels() const;
  // The pixels of a rectangle of units (see Graphics.cpp), as units again.
  QRectF PixelAligned(int x, int y, int width, int height, bool keepHeight) const;
  void DrawAlignedFrame(int x, int y, int width, int height);

  QPainter fPainter;
  int fWidth = 0, fHeight = 0;
  double fPixelRatio = 1;  // pixels a unit of a picture; 1 on a control
  QColor fForeColor = Qt::black;
  int fPenWidth = 1;
  std::string fFontName = "System";
  int fFontSize = 0;
  bool fBold = false, fItalic = false, fUnderline = false;
  QFont fFont;
  std::string fFontKey;  // Fonts::Key of fFont
};
