// The chart builder's picture reader (the Image button). The first byte
// chooses the format hint, the rest is the file. Any bytes give no picture,
// a refusal or a picture within the size limit; no single
// allocation while reading exceeds what the largest allowed picture needs,
// whatever size a header declares (where the sanitizers' allocator can be
// watched: every build but the plain one); and the pixel string of a small
// picture paints the same pixels again.
#if defined(__SANITIZE_ADDRESS__)
#define TOLV_WATCHED_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLV_WATCHED_ALLOCATOR 1
#endif
#endif
#ifdef TOLV_WATCHED_ALLOCATOR
#include <sanitizer/allocator_interface.h>
#endif

#include <atomic>
#include <iterator>

#include <QBuffer>

#include "chartdesign/ChartPictureFile.h"
#include "foundation/PixelStrings.h"
#include "fuzz/FuzzSupport.h"

namespace {

const char* const kHints[] = {"", "bmp", "cur", "gif", "ico", "jpeg", "jpg", "pbm", "pgm", "png", "ppm", "xbm", "xpm"};

// A 2048 x 2048 picture at 64 bits a pixel, and room for a block's header.
constexpr std::size_t kLargestAllocation = std::size_t{ChartPictureFile::kMaxSide} * ChartPictureFile::kMaxSide * 8 + 4096;
// Larger pictures take too long to compare under the sanitizers for what they add.
constexpr int kLargestCompared = 64 * 64;

std::atomic<bool> gMeasuring{false};
std::atomic<std::size_t> gLargest{0};

#ifdef TOLV_WATCHED_ALLOCATOR
void NoteAllocation(const volatile void*, std::size_t size) {
  if (!gMeasuring.load(std::memory_order_relaxed)) return;
  std::size_t largest = gLargest.load(std::memory_order_relaxed);
  while (size > largest && !gLargest.compare_exchange_weak(largest, size, std::memory_order_relaxed)) {
  }
}

void NoteFree(const volatile void*) {}
#endif

ChartPictureFile::Result ReadMeasured(QByteArray& bytes, const char* hint) {
#ifdef TOLV_WATCHED_ALLOCATOR
  static const bool hooked = __sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteFree) != 0;
  FuzzSupport::Require(hooked, "the allocation hooks are installed");
#endif
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  gLargest = 0;
  gMeasuring = true;
  ChartPictureFile::Result result = ChartPictureFile::Read(buffer, hint);
  gMeasuring = false;
  return result;
}

// What the reader's outcome says of a file that it refuses.
std::string_view Refusal(ChartPictureFile::Outcome outcome) {
  switch (outcome) {
    case ChartPictureFile::Outcome::kNoPicture: return "no picture";
    case ChartPictureFile::Outcome::kRefused: return "refused";
    case ChartPictureFile::Outcome::kRead: break;
  }
  return "";
}

void RequireSamePixels(const Picture& first, const Picture& second) {
  for (int y = 0; y < first.Height(); ++y)
    for (int x = 0; x < first.Width(); ++x)
      FuzzSupport::Require((first.Pixel(x, y) & 0xFFFFFF) == (second.Pixel(x, y) & 0xFFFFFF),
                           "the pixel string paints the picture again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::ScopedQuietUI ui;
  const char* hint = kHints[FuzzSupport::TakeByte(data, size) % std::size(kHints)];
  QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const ChartPictureFile::Result result = ReadMeasured(bytes, hint);
  FuzzSupport::Require(gLargest <= kLargestAllocation, "no allocation beyond the largest allowed picture");
  FuzzSupport::Reached({"no picture", "refused"}, Refusal(result.outcome));
  if (result.outcome != ChartPictureFile::Outcome::kRead) {
    FuzzSupport::Require(!result.picture, "only a read gives a picture");
    return 0;
  }
  const Picture& picture = *result.picture;
  FuzzSupport::Require(picture.Width() >= 1 && picture.Width() <= ChartPictureFile::kMaxSide &&
                           picture.Height() >= 1 && picture.Height() <= ChartPictureFile::kMaxSide,
                       "a read picture is within the size limit");
  if (picture.Width() * picture.Height() > kLargestCompared) return 0;
  const PicturePtr again = ViewConst::PixelStringToPicture(
      picture.Width(), picture.Height(), ViewConst::PictureToPixelString(result.picture));
  FuzzSupport::Require(again && again->Width() == picture.Width() && again->Height() == picture.Height(),
                       "the pixel string gives a picture of the same size");
  RequireSamePixels(picture, *again);
  return 0;
}
