/*
 * Turns the raw name bytes of zip entries into UTF-8 text and recovers names the archive reader
 * could not give. ZipExpander keeps a ScopedUtf8Locale in force while the reader decodes headers,
 * then passes each name and link target through ZipEntryNameText. When the reader gives no name,
 * CentralDirectoryName parses the archive's directory itself, and EscapedNameBytes makes the bytes
 * it finds printable for the refusal message.
 */
#include "installer/ZipEntryNames.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/Utf8.h"
#include "installer/ArchiveFileBytes.h"

namespace ViewConst {
namespace {

// Indexed by the byte less 0x80, so 0x82 takes element 2, U+00E9. The 128 elements cover every
// byte up to 0xFF.
constexpr char32_t kCp437HighHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The end of central directory record: its signature and fixed size.
constexpr std::string_view kEndSignature("PK\x05\x06", 4);
constexpr std::size_t kEndSize = 22;
constexpr std::string_view kCentralSignature("PK\x01\x02", 4);
constexpr std::size_t kCentralSize = 46;
// A central directory larger than this is not read for a message.
constexpr std::uint64_t kMostDirectoryBytes = 64ULL << 20;

// The central directory's bytes, found from its end record at the archive's
// end; "" when there is none.
std::string CentralDirectory(int file) {
  struct stat st {};
  if (::fstat(file, &st) != 0) return {};
  const auto fileSize = static_cast<std::uint64_t>(st.st_size);
  // The end record may be followed by a comment of up to 0xFFFF bytes, so it begins within the
  // last 65557 bytes. The minimum keeps the read offset from wrapping below zero in a smaller
  // file.
  const std::uint64_t tailSize = std::min<std::uint64_t>(fileSize, kEndSize + 0xFFFF);
  const std::string tail = ReadBytesAt(file, fileSize - tailSize, tailSize);
  if (tail.size() < kEndSize) return {};
  // Searching backwards from 22 bytes before the end leaves a whole record after any match, so the
  // fields at 12 and 16 lie inside the tail.
  const std::size_t end = tail.rfind(kEndSignature, tail.size() - kEndSize);
  if (end == std::string::npos) return {};
  const std::uint64_t size = LittleEndian(tail, end + 12, 4);
  const std::uint64_t offset = LittleEndian(tail, end + 16, 4);
  const std::uint64_t endAt = fileSize - tailSize + end;
  // A size beyond endAt would wrap endAt - size, the second start tried below.
  if (size > kMostDirectoryBytes || size > endAt) return {};
  // Where the record says, or right before the record when the archive has
  // bytes in front of it (a self-extracting one).
  for (const std::uint64_t start : {offset, endAt - size}) {
    std::string directory = ReadBytesAt(file, start, size);
    if (directory.size() == size && directory.starts_with(kCentralSignature)) return directory;
  }
  return {};
}

}  // namespace

ScopedUtf8Locale::ScopedUtf8Locale() : fUtf8(newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{})) {
  if (fUtf8) fPrevious = uselocale(fUtf8);
}

ScopedUtf8Locale::~ScopedUtf8Locale() {
  if (!fUtf8) return;
  // The previous locale goes back in force first, as a locale still in use by the thread must not
  // be freed.
  uselocale(fPrevious);
  freelocale(fUtf8);
}

std::string ZipEntryNameText(std::string_view bytes) {
  if (Utf8::IsValid(bytes)) return std::string(bytes);
  std::string text;
  for (const unsigned char byte : bytes) {
    if (byte < 0x80) text += static_cast<char>(byte);
    else Utf8::Append(text, kCp437HighHalf[byte - 0x80]);
  }
  return text;
}

std::string EscapedNameBytes(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (const unsigned char byte : bytes) {
    // The backslash is escaped too, as \x5C, so that a name holding the literal text \x41 cannot
    // be taken for an escaped byte.
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      escaped += static_cast<char>(byte);
    } else {
      escaped += "\\x";
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xF];
    }
  }
  return escaped;
}

std::string CentralDirectoryName(int archiveFile, std::size_t index) {
  const std::string directory = CentralDirectory(archiveFile);
  // The names are views into directory, which must stay alive and unchanged until the chosen one
  // is copied out.
  std::vector<std::pair<std::uint32_t, std::string_view>> entries;  // local header offset, name
  for (std::size_t at = 0; at + kCentralSize <= directory.size() &&
                           std::string_view(directory).substr(at, 4) == kCentralSignature;) {
    const std::size_t nameSize = LittleEndian(directory, at + 28, 2);
    const std::size_t rest = LittleEndian(directory, at + 30, 2) + LittleEndian(directory, at + 32, 2);
    if (at + kCentralSize + nameSize > directory.size()) break;
    entries.emplace_back(LittleEndian(directory, at + 42, 4), std::string_view(directory).substr(at + kCentralSize, nameSize));
    // Steps over the fixed part, name, extra field and comment: with a name of 5 bytes and nothing
    // else, the next header is 51 bytes on. A step past the end ends the loop.
    at += kCentralSize + nameSize + rest;
  }
  // Directory order may differ from the order of local headers that index counts in; entries with
  // equal offsets keep their directory order.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return index < entries.size() ? std::string(entries[index].second) : std::string();
}

}  // namespace ViewConst
