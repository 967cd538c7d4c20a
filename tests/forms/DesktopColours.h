#pragma once
#include <string>

class QImage;
class QWidget;

// A shown window's picture under a dark desktop against its picture under a
// light one, both at ratio 1: "" when they are the same pixel for pixel,
// else one line naming the window, how many pixels differ, the controls
// they lie in and the pages of tab panels that hold those.
std::string DifferencesFromTheLightDesktop(QWidget& window, const std::string& windowName, const QImage& dark,
                                           const QImage& light);
