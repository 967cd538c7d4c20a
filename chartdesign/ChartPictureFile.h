#pragma once
#include <string>

#include <QByteArray>

#include "platform/Picture.h"

class QIODevice;

// The picture that the chart builder's Image button places on a chart: any
// picture Qt reads here, made a plain 32-bit picture of at most kMaxSide x
// kMaxSide pixels, so that its pixel string fits a chart file that the data
// file reader takes. The size a picture declares is checked before decoding
// and the size it decodes to after; meanwhile the decoder may allocate no
// more than such a picture needs, so a header that lies costs nothing.
namespace ChartPictureFile {

constexpr int kMaxSide = 2048;

enum class Outcome {
  kNoPicture,  // not a picture this platform reads: nothing to say
  kRefused,    // a picture that cannot be read or is too large: message 38
  kRead,
};

struct Result {
  Outcome outcome = Outcome::kNoPicture;
  PicturePtr picture;  // only when read
};

// Reads from the device; format ("" or a suffix such as "gif") is a hint
// tried before the content decides.
Result Read(QIODevice& device, const QByteArray& format);

// Reads the file at path. Only a regular file no larger than the widest
// spelling of the largest picture is read, so a pipe or a device chosen in
// place of a picture never blocks or runs without end.
Result ReadFile(const std::string& path);

}  // namespace ChartPictureFile
