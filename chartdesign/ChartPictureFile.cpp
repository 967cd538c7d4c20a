#include "chartdesign/ChartPictureFile.h"

#include <cstdint>

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include "foundation/Files.h"

namespace ChartPictureFile {

namespace {

// Room for the largest picture at 64 bits a pixel, the deepest form Qt
// decodes into, in the megabytes QImageReader counts.
constexpr int kAllocationLimitMB = static_cast<int>(std::int64_t{kMaxSide} * kMaxSide * 8 / (1024 * 1024));
// Room for the widest spelling of the largest picture: plain-text PPM, three
// samples a pixel of up to five digits and a blank each, and a header.
constexpr ViewConst::RegularFileRules kPictureFileRules{
    .maxBytes = std::uintmax_t{kMaxSide} * kMaxSide * 3 * 6 + 1024 * 1024, .followLink = true, .emptyAllowed = true};

bool Fits(QSize size) { return size.width() <= kMaxSide && size.height() <= kMaxSide; }

// Qt keeps the decoders' allocation limit for the whole process; it is held
// low for one read only.
class ScopedAllocationLimit {
public:
  explicit ScopedAllocationLimit(int megabytes) : fPrevious(QImageReader::allocationLimit()) {
    QImageReader::setAllocationLimit(megabytes);
  }
  ~ScopedAllocationLimit() { QImageReader::setAllocationLimit(fPrevious); }
  ScopedAllocationLimit(const ScopedAllocationLimit&) = delete;
  ScopedAllocationLimit& operator=(const ScopedAllocationLimit&) = delete;

private:
  int fPrevious;
};

Result Refused() { return {Outcome::kRefused, nullptr}; }

}  // namespace

Result Read(QIODevice& device, const QByteArray& format) {
  QImage loaded;
  {
    // Held from the first look on: some decoders already decode to tell
    // whether they can read.
    const ScopedAllocationLimit limit(kAllocationLimitMB);
    QImageReader reader(&device, format);
    if (!reader.canRead()) return {};
    // A declared size (not every format gives one) costs nothing to check.
    if (const QSize declared = reader.size(); declared.isValid() && !Fits(declared)) return Refused();
    loaded = reader.read();
  }
  // A format may decode to more than it declared (a GIF's screen size).
  if (loaded.isNull() || !Fits(loaded.size())) return Refused();
  const PicturePtr bitmap = Picture::Make(loaded.width(), loaded.height());
  if (!bitmap) return Refused();
  QPainter(&bitmap->Image()).drawImage(0, 0, loaded);
  return {Outcome::kRead, bitmap};
}

Result ReadFile(const std::string& path) {
  std::string bytes, why;
  if (!ViewConst::ReadRegularFile(path, kPictureFileRules, bytes, why)) return Refused();
  QByteArray content(bytes.data(), static_cast<qsizetype>(bytes.size()));
  bytes.clear();
  QBuffer buffer(&content);
  buffer.open(QIODevice::ReadOnly);
  return Read(buffer, QFileInfo(QString::fromStdString(path)).suffix().toLower().toUtf8());
}

}  // namespace ChartPictureFile
