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

}  // namespace ResourcePictures
