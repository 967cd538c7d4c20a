#include "installer/PayloadStorage.h"

#include <algorithm>
#include <vector>

#include "foundation/Files.h"
#include "foundation/FolderItem.h"
#include "foundation/Utf8.h"
#include "platform/AtomicFile.h"

namespace ViewConst {
namespace {

constexpr std::uintmax_t kLargestReversedArchive = 500'000'000;

}  // namespace

void EncryptDecryptFile(const std::string& path, bool encrypt, std::int64_t count) {
  (void)encrypt;  // the reversal is its own inverse
  const auto item = GlobalsVy::MyGetFolderItem(path);
  if (!item || count < 1) return;
  std::string bytes, why;
  const RegularFileRules rules{.maxBytes = kLargestReversedArchive - 1, .followLink = true, .emptyAllowed = true};
  if (!ReadRegularFile(item->Path().string(), rules, bytes, why)) return;
  const std::size_t n = std::min<std::uint64_t>(static_cast<std::uint64_t>(count), bytes.size());
  std::reverse(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
  std::string error;
  AtomicWriteFile(item->Path().string(), bytes, error);
}

std::string ReverseString(std::string_view text) {
  std::vector<std::string_view> characters;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    Utf8::Next(text, pos);
    characters.push_back(text.substr(start, pos - start));
  }
  std::string reversed;
  reversed.reserve(text.size());
  for (auto c = characters.rbegin(); c != characters.rend(); ++c) reversed += *c;
  return reversed;
}

}  // namespace ViewConst
