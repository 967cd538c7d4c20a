// Files that carry a document together with a resource payload, and the
// reader of a document embedded among other text.
#include "xml/ResourceFiles.h"

#include <algorithm>

#include "foundation/Files.h"
#include "foundation/FolderItem.h"
#include "foundation/GlobalsVy.h"
#include "foundation/LineEndings.h"
#include "foundation/NumberText.h"
#include "foundation/Scramblers.h"
#include "foundation/TextRoutines.h"
#include "foundation/Utf8.h"
#include "foundation/ViewConst.h"
#include "platform/AtomicFile.h"
#include "xml/TXMLNode.h"

namespace GlobalsVy {

std::string gXmlFallbackPassword = "TolvKit42";

}  // namespace GlobalsVy

namespace {

// The password that selects the fast scrambler (compared ignoring case).
constexpr std::string_view kFastScramblePassword = "MirelRT";

}  // namespace

bool TXMLNode::WriteToFileWithResource(const std::optional<FolderItem>& item, const std::string& fileType,
                                       const std::string& lineEnd, std::string& resource) {
  (void)fileType;  // neither is used: the document is stored as it is written
  (void)lineEnd;
  ViewConst::gReadWriteError = false;
  if (!item) return false;
  std::string text = DocumentFileText();
  if (text.empty()) return false;
  if (Utf8::EqualsIgnoreCase(fPassword, kFastScramblePassword)) {
    ViewConst::FastEncrypt(text);
  } else {
    text = Enveloped(text);
  }
  const std::string content = std::to_string(text.size()) + '=' + text + resource;
  std::string error;
  return AtomicWriteFile(item->Path().string(), content, error);
}

void TXMLNode::ReadFromFileWithResource(const std::optional<FolderItem>& item, std::string& lineEnd,
                                        std::string& resource) {
  (void)lineEnd;  // not set: the document part keeps its line ends
  std::string bytes;
  if (!ReadDocumentBytes(item, bytes)) return;
  const std::size_t separator = bytes.find('=');
  if (separator == std::string::npos) return;  // no length: not a resource payload file
  // The announced length, held within what the file holds.
  const std::size_t available = bytes.size() - separator - 1;
  const std::int64_t announced = ViewConst::MyStrToInt(std::string_view(bytes).substr(0, separator));
  const std::size_t length = std::size_t(std::clamp<std::int64_t>(announced, 0, std::int64_t(available)));
  resource = bytes.substr(separator + 1 + length);
  fStr = bytes.substr(separator + 1, length);

  if (!fPassword.empty() && !ViewConst::FastDecrypt(fStr)) {
    fPassword = GlobalsVy::gXmlFallbackPassword;
    ReadEncryptedStr(fStr);
  }
  DuplicatesExpand(fStr);
  InflateNamesStart(fStr);
  SkipPrologAndDocumentType(fStr, true);
  ParsePreparedText();
  if (GlobalsVy::gXmlDeflate) InflateNames(*this);
}

void TXMLNode::ReadFromFileStripExtra(const std::optional<FolderItem>& item, std::string& lineEnd,
                                      const std::string& tag) {
  std::string bytes;
  if (!ReadDocumentBytes(item, bytes)) return;
  if (!fPassword.empty()) ReadEncryptedStr(bytes);
  fStr = ViewConst::HandleLineEndings(bytes, "Macintosh", lineEnd);
  DuplicatesExpand(fStr);
  const std::string opening = "<" + tag + ">";
  const std::string closing = "</" + tag + ">";
  const std::int64_t first = ViewConst::Pos(opening, fStr);
  const std::int64_t last = ViewConst::Pos(closing, fStr);
  if (first > 0 && last >= first) {
    const std::size_t from = Utf8::ByteOffset(fStr, std::size_t(first - 1));
    const std::size_t to = Utf8::ByteOffset(fStr, std::size_t(last - 1)) + closing.size();
    fStr = fStr.substr(from, to - from);
  }
  ParsePreparedText();
}
