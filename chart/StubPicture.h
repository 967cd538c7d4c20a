#pragma once
#include <string>

#include "platform/Picture.h"

// The small picture that carries a message in place of a chart that cannot be
// drawn ("No Data!", "Incomplete Chart Definition", ...).
namespace ChartStub {

// A 200 × 30 picture with the text at x 10, baseline 20, at ratio pixels a
// unit (a drawing at Picture::kAsDrawing).
PicturePtr Make(const std::string& text, double ratio = 1);

}  // namespace ChartStub
