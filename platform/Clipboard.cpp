#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QString>

#include "platform/WaylandPlatform.h"

namespace {

// The desktop's clipboard through Qt; without an application object it is
// empty and keeps nothing.
class QtClipboard : public Clipboard {
public:
  std::string Text() override {
    QClipboard* clipboard = Desktop();
    return clipboard ? clipboard->text().toStdString() : std::string();
  }
  void SetText(const std::string& text) override {
    if (QClipboard* clipboard = Desktop()) clipboard->setText(QString::fromStdString(text));
  }
  PicturePtr GetPicture() override {
    QClipboard* clipboard = Desktop();
    if (!clipboard) return nullptr;
    const QImage image = clipboard->image();
    if (image.isNull()) return nullptr;
    // Made through Picture, so an oversized clipboard picture is refused.
    PicturePtr picture = Picture::Make(image.width(), image.height());
    if (!picture) return nullptr;
    QPainter g(&picture->Image());
    g.setCompositionMode(QPainter::CompositionMode_Source);
    g.drawImage(0, 0, image);
    return picture;
  }
  void SetPicture(const PicturePtr& picture) override {
    QClipboard* clipboard = Desktop();
    if (!clipboard) return;
    if (picture)
      clipboard->setImage(picture->Image());
    else
      clipboard->clear();
  }
  // An X11 program runs on a Wayland desktop where the session says so or a
  // compositor's socket is named.
  ClipboardHearing Hearing() override {
    if (IsWaylandPlatform()) return ClipboardHearing::NotWhileHidden;
    const bool waylandDesktop =
        qEnvironmentVariable("XDG_SESSION_TYPE") == "wayland" || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return waylandDesktop ? ClipboardHearing::WhileActive : ClipboardHearing::Always;
  }

  // What nobody holds offers no format.
  ClipboardHolder Holder() override {
    QClipboard* clipboard = Desktop();
    if (!clipboard) return ClipboardHolder::Nobody;
    if (clipboard->ownsClipboard()) return ClipboardHolder::ThisProgram;
    const QMimeData* offered = clipboard->mimeData();
    return offered && !offered->formats().isEmpty() ? ClipboardHolder::AnotherProgram : ClipboardHolder::Nobody;
  }

private:
  static QClipboard* Desktop() { return qGuiApp ? QGuiApplication::clipboard() : nullptr; }
};

std::unique_ptr<Clipboard>& Override() {
  static std::unique_ptr<Clipboard> clipboard;
  return clipboard;
}

}  // namespace

Clipboard& SystemClipboard() {
  static QtClipboard desktop;
  if (Override()) return *Override();
  return desktop;
}

std::unique_ptr<Clipboard> SetClipboard(std::unique_ptr<Clipboard> clipboard) {
  std::swap(Override(), clipboard);
  return clipboard;
}
