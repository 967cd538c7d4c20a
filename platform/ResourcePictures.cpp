/*
 * Resolves a picture name to a shared image: Get looks in its cache, and on a miss MakePicture
 * runs the drawing registered for the name or, with none, searches the resources. ProvideSharp
 * registers one drawing in both maps, so that Get serves it at ratio 1 and GetSharp serves higher
 * ratios from a second cache.
 */
#include "platform/ResourcePictures.h"

#include <array>
#include <map>
#include <utility>

#include <QFileInfo>

#include "platform/Folders.h"

namespace ResourcePictures {
namespace {

// Qt resources first (pictures compiled into the program), then the
// resources folder beside the program.
QImage Load(const std::string& name) {
  // The empty entry comes first, so a name that already has its extension is tried as given.
  static constexpr std::array<const char*, 6> kExtensions{"", ".jpg", ".png", ".gif", ".jpeg", ".bmp"};
  const QString folder = QString::fromStdString(Folders::ResourcesFolder());
  for (const QString& base : {QStringLiteral(":/"), folder}) {
    for (const char* extension : kExtensions) {
      // Nothing is put between base and name, so the folder must end in its own slash.
      const QString path = base + QString::fromStdString(name) + extension;
      if (!QFileInfo(path).isFile()) continue;
      QImage image(path);
      // A file that does not decode is passed over for the next extension or base.
      if (!image.isNull()) return image.convertToFormat(QImage::Format_ARGB32);
    }
  }
  return {};
}

std::map<std::string, std::function<QImage()>>& DrawnPictures() {
  static std::map<std::string, std::function<QImage()>> drawn;
  return drawn;
}

std::map<std::string, std::function<QImage(qreal)>>& SharpDrawings() {
  static std::map<std::string, std::function<QImage(qreal)>> drawn;
  return drawn;
}

QImage MakePicture(const std::string& name) {
  if (name.empty()) return {};
  const auto drawn = DrawnPictures().find(name);
  return drawn != DrawnPictures().end() ? drawn->second() : Load(name);
}

}  // namespace

QImage Get(const std::string& name) {
  static std::map<std::string, QImage> loaded;
  const auto found = loaded.find(name);
  if (found != loaded.end()) return found->second;
  QImage picture = MakePicture(name);
  // A picture that could not be made is not kept: the next request tries again.
  if (!picture.isNull()) loaded.emplace(name, picture);
  return picture;
}

void Provide(const std::string& name, std::function<QImage()> draw) { DrawnPictures().emplace(name, std::move(draw)); }

void ProvideSharp(const std::string& name, std::function<QImage(qreal ratio)> draw) {
  // Without this check, a name taken by Provide would keep its drawing in Get but use this one in
  // GetSharp.
  if (DrawnPictures().count(name)) return;
  // The lambda needs its own copy, as draw is moved away next.
  Provide(name, [draw] { return draw(1); });
  SharpDrawings().emplace(name, std::move(draw));
}

QImage GetSharp(const std::string& name, qreal ratio) {
  const auto drawing = SharpDrawings().find(name);
  if (ratio <= 1 || drawing == SharpDrawings().end()) return Get(name);
  static std::map<std::pair<std::string, qreal>, QImage> sharp;
  const auto key = std::pair(name, ratio);
  const auto found = sharp.find(key);
  return found != sharp.end() ? found->second : sharp.emplace(key, drawing->second(ratio)).first->second;
}

}  // namespace ResourcePictures
