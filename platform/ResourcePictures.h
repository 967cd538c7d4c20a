#pragma once
#include <functional>
#include <string>

#include <QImage>

// Pictures named by the forms, loaded from the program's resources on first
// use and kept for the rest of the run; every caller shares the one image.
// The name may omit the extension ("TolvIcon" finds "TolvIcon.jpg"). A
// picture that cannot be found or read is an empty (null) image, and is
// looked for again on the next request.
namespace ResourcePictures {

QImage Get(const std::string& name);

// Names a picture drawn by code instead of loaded: the drawing runs on the
// first Get of that name and is shared like a loaded picture. A name already
// provided or already got keeps its picture.
void Provide(const std::string& name, std::function<QImage()> draw);

// Names a picture drawn by code at any sharpness: draw(ratio) makes it for
// ratio device pixels a unit (its devicePixelRatio), Get gives it at 1.
void ProvideSharp(const std::string& name, std::function<QImage(qreal ratio)> draw);

// The picture for ratio device pixels a unit, for a printed page: drawn
// again at that ratio when its drawing can (ProvideSharp) and the ratio is
// above 1, else the picture Get gives. Each ratio is drawn once.
QImage GetSharp(const std::string& name, qreal ratio);

}  // namespace ResourcePictures
