#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QString>

#include "platform/ClipboardReaderProcess.h"
#include "platform/WaylandPlatform.h"

namespace {

// Reads of a clipboard that lives in this process (the offscreen platform's),
// which never wait on another program: answered at once.
class ReaderInThisProcess final : public ClipboardReader {
public:
  void Ask() override { fAsked = true; }
  std::optional<ClipboardRead> Answer() override {
    QClipboard* clipboard = qGuiApp ? QGuiApplication::clipboard() : nullptr;
    if (!fAsked || !clipboard) return std::nullopt;
    fAsked = false;
    const QMimeData* offered = clipboard->mimeData();
    if (!offered || offered->formats().isEmpty()) return ClipboardRead{};
    return ClipboardRead{clipboard->text().toStdString(),
                         clipboard->ownsClipboard() ? ClipboardHolder::ThisProgram : ClipboardHolder::AnotherProgram};
  }

private:
  bool fAsked = false;
};

// The desktop's clipboard through Qt; without an application object it is
// empty and keeps nothing.
class QtClipboard : public Clipboard {
public:
  std::string Text() override {
    QClipboard* clipboard = Desktop();
    return clipboard ? clipboard->text().toStdString() : std::string();
  }
  void SetText(const std::string& text) override {
    const OwnChange own(*this);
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
    const OwnChange own(*this);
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

  // Qt's own word alone would not do: where another client took the
  // clipboard and gave it to nobody before Qt heard of it, Qt takes itself
  // for the holder for good (it drops its claim only where another holds
  // it when it hears), and reads then come from whoever holds it later.
  bool HeldHere() override {
    QClipboard* clipboard = Desktop();
    if (!clipboard) return false;
    Watch(*clipboard);
    QGuiApplication::sync();
    return clipboard->ownsClipboard() && fOwnerChanges == fChangesAtOwnWrite;
  }

  std::uint64_t OwnerChanges() override {
    if (QClipboard* clipboard = Desktop()) {
      Watch(*clipboard);
      QGuiApplication::sync();
    }
    return fOwnerChanges;
  }

  // Where another program holds an X11 display's clipboard, a read asks it
  // for its data and waits for its reply (5 s where it never replies): such
  // reads are made in a process of their own.
  std::unique_ptr<ClipboardReader> Reader() override {
    if (qGuiApp && QGuiApplication::platformName() == "xcb")
      return std::make_unique<ClipboardReaderProcess>(QGuiApplication::platformName().toStdString());
    return std::make_unique<ReaderInThisProcess>();
  }

private:
  // While this program changes the clipboard itself: Qt tells that change
  // at once, inside the call.
  struct OwnChange {
    explicit OwnChange(QtClipboard& clipboard) : fClipboard(clipboard) {
      if (QClipboard* desktop = Desktop()) fClipboard.Watch(*desktop);
      fClipboard.fChangingItself = true;
    }
    ~OwnChange() {
      fClipboard.fChangingItself = false;
      fClipboard.fChangesAtOwnWrite = fClipboard.fOwnerChanges;
    }
    OwnChange(const OwnChange&) = delete;
    OwnChange& operator=(const OwnChange&) = delete;
    QtClipboard& fClipboard;
  };

  static QClipboard* Desktop() { return qGuiApp ? QGuiApplication::clipboard() : nullptr; }

  // Counts each change of the clipboard's holder that Qt tells (on X11 the
  // display's word of another client's taking it, or of its holder's end)
  // but this program's own.
  void Watch(QClipboard& clipboard) {
    if (fWatched == &clipboard) return;
    fWatched = &clipboard;
    QObject::connect(&clipboard, &QClipboard::changed, &clipboard, [this](QClipboard::Mode mode) {
      if (mode == QClipboard::Clipboard && !fChangingItself) ++fOwnerChanges;
    });
  }

  QPointer<QClipboard> fWatched;
  std::uint64_t fOwnerChanges = 0;
  std::uint64_t fChangesAtOwnWrite = 0;
  bool fChangingItself = false;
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
