#pragma once
#include <string>
#include <vector>

class QWidget;

// A caption that does not fit the room that its control's style draws it
// into: what it needs and what it has, in pixels, across or down.
struct CaptionMisfit {
  std::string control;  // the control's name; a tab or a heading adds its number
  std::string caption;
  bool across = true;
  int needed = 0;
  int room = 0;
};

struct CaptionMeasure {
  int captions = 0;  // captions measured
  std::vector<CaptionMisfit> misfits;
};

// Measures every caption of a window's form controls (labels, wrapped ones
// by their height; push buttons, radio buttons, check boxes, group box
// titles, tabs and list headings) with the control's own font against the
// rectangle that the style draws it into.
CaptionMeasure MeasureCaptions(const QWidget& window);

// "Window: control "caption" 85/77 px across".
std::string Describe(const std::string& window, const CaptionMisfit& misfit);
