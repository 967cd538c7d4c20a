// Whole documents between the node tree and files: the readers and writers
// by file item and by path, and the password envelope.
#include <algorithm>
#include <utility>

#include "foundation/Files.h"
#include "foundation/GlobalsVy.h"
#include "foundation/FolderItem.h"
#include "foundation/LineEndings.h"
#include "foundation/Paths.h"
#include "foundation/Scramblers.h"
#include "foundation/TextRoutines.h"
#include "foundation/Translocation.h"
#include "foundation/Utf8.h"
#include "foundation/ViewConst.h"
#include "platform/AtomicFile.h"
#include "xml/TXMLNode.h"
#include "xml/VyXML.h"
#include "xml/XMLMessage.h"

namespace {

// Moves whole documents between files and the tree, by file item or by path. Reading loads the
// bytes, opens the envelope if fPassword is set, strips the prolog and parses; ReadFromFile also
// normalises line ends and expands repeated lines and shortened names, which ReadXMLRW does not.
// Writing renders the first child through DocumentFileText and adds the envelope last, just before
// the file is replaced. Set fPassword before either direction. A file that cannot be read leaves
// the tree as it was.
constexpr std::string_view kStartMessage = "StartMessage";
constexpr std::string_view kEndMessage = "EndMessage";

// Removes the first `count` characters of text.
void DropCharacters(std::string& text, std::int64_t count) {
  // Positions here count characters while erase counts bytes, hence the conversion. A negative
  // count becomes 0, as the unsigned cast would turn it into a huge one.
  text.erase(0, Utf8::ByteOffset(text, std::size_t(std::max<std::int64_t>(count, 0))));
}

std::string Envelope(std::string text, const std::string& password) {
  ViewConst::EncryptMessage(text, password);
  return std::string(kStartMessage) + '\r' + text + '\r' + std::string(kEndMessage);
}

}  // namespace

// Removes a declaration ("<?xml" to the first "?>") and then a document type
// line ("<!DOCTYPE" to the first ">"), each where the test finds it.
void TXMLNode::SkipPrologAndDocumentType(std::string& text, bool declarationAnywhere) {
  const std::int64_t declaration = ViewConst::Pos("<?xml", text);
  if (declarationAnywhere ? declaration > 0 : declaration == 1) {
    // Pos gives the place of the "?", so one more covers the ">": found at 20, 21 characters go,
    // along with anything ahead of the declaration.
    DropCharacters(text, ViewConst::Pos("?>", text) + 1);
  }
  // The cut ends at the first ">" of the whole text, so the declaration has to be gone by now or
  // its own ">" would be taken.
  if (ViewConst::Pos("<!DOCTYPE", text) > 0) DropCharacters(text, ViewConst::Pos(">", text));
}

void TXMLNode::ParsePreparedText() {
  fLen = std::int64_t(fStr.size());
  // The parsed root is added as the last child, whereas DocumentFileText writes the first, so a
  // document to be saved again should be read into a node without children.
  if (fLen > 0) ReadNodes(std::as_const(fStr));
}

bool TXMLNode::ReadDocumentBytes(const std::optional<FolderItem>& item, std::string& bytes) {
  std::string why;
  return item && ViewConst::ReadRegularFile(item->Path().string(),
                                            {.maxBytes = kMaxFileBytes, .followLink = true, .emptyAllowed = true},
                                            bytes, why);
}

std::string TXMLNode::DocumentFileText() {
  // Both tests are needed, because PreallocateNodeList can leave a list that holds no child.
  if (!fNodeList || fNodeList->fNodeCount == 0) return {};
  TXMLNode& root = *fNodeList->fNodes[0];
  DeflateNamesStart(root);
  std::string text = WriteNodes(root, -1);
  DeflateNamesEnd(text);
  return text;
}

std::string TXMLNode::Enveloped(const std::string& text) const {
  return fPassword.empty() ? text : Envelope(text, fPassword);
}

void TXMLNode::ReadFromFile(const std::optional<FolderItem>& item, std::string& lineEnd) {
  std::string text;
  if (!ReadDocumentBytes(item, text)) return;
  // Comes first because the later steps search and rewrite readable text.
  if (!fPassword.empty()) ReadEncryptedStr(text);
  text = ViewConst::HandleLineEndings(text, "Macintosh", lineEnd);
  DuplicatesExpand(text);
  InflateNamesStart(text);
  SkipPrologAndDocumentType(text, true);
  fStr = std::move(text);
  ParsePreparedText();
  // Works on nodes, so it has to follow the parse, while InflateNamesStart needs the text before
  // it.
  if (GlobalsVy::gXmlDeflate) InflateNames(*this);
}

bool TXMLNode::WriteToFile(const std::optional<FolderItem>& item, const std::string& fileType,
                           const std::string& lineEnd) {
  (void)fileType;  // Linux keeps no file types
  ViewConst::gReadWriteError = false;
  if (!item) return false;
  std::string text = DocumentFileText();
  if (text.empty()) return false;
  if (Utf8::EqualsIgnoreCase(lineEnd, "Windows")) {
    ViewConst::InsertLF(text);
  } else if (Utf8::EqualsIgnoreCase(lineEnd, "Unix")) {
    text = GlobalsVy::ChangeCRtoLF(text);
  }
  std::string error;
  // The envelope goes on after the line-end change, so the chosen line ends are part of the
  // scrambled content.
  return AtomicWriteFile(item->Path().string(), Enveloped(text), error);
}

void TXMLNode::ReadEncryptedStr(std::string& text) {
  const std::int64_t start = ViewConst::Pos(kStartMessage, text);
  const std::int64_t end = ViewConst::Pos(kEndMessage, text);
  // Text without both markers stays as it is, so a plain file can still be read while a password
  // is set.
  if (start == 0 || end == 0) return;
  const std::size_t startByte = Utf8::ByteOffset(text, std::size_t(start - 1));
  const std::size_t innerByte = startByte + kStartMessage.size();
  const std::size_t endByte = Utf8::ByteOffset(text, std::size_t(end - 1));
  // The comparison keeps the unsigned subtraction from wrapping when the end marker does not lie
  // beyond the start marker.
  std::string inner = endByte > innerByte ? text.substr(innerByte, endByte - innerByte) : std::string();
  ViewConst::DecryptMessage(inner, fPassword);
  if (Utf8::EqualsIgnoreCase(inner, "Invalid Password")) {
    XMLMessage::Show("This file was encrypted with a different password.");
  }
  // Text ahead of the start marker is kept; both markers and whatever follows the end marker are
  // dropped.
  text = text.substr(0, startByte) + inner;
  ViewConst::RemoveCharacter(text, "\n");
}

void TXMLNode::ReadXMLRW(const std::string& path, bool readWrite) {
  (void)readWrite;  // files are opened for reading only, so read-only files are read too
  std::string fullPath = path;
  if (ViewConst::Pos("/", path) == 0) {
    if (!ViewConst::IsPlainName(path)) return;  // a bare name stays in the application folder
    fullPath = ViewConst::GetApplicationPath() + path;
  }
  const auto item = GlobalsVy::MyGetFolderItem(fullPath);
  std::string text;
  if (!ReadDocumentBytes(item, text)) return;
  if (!fPassword.empty()) ReadEncryptedStr(text);
  SkipPrologAndDocumentType(text, false);
  ReadNodes(text);
}

void TXMLNode::ReadXML(const std::string& path) { ReadXMLRW(path, true); }

bool TXMLNode::WriteXML(const std::string& path, const std::string& fileType) {
  (void)fileType;
  ViewConst::gReadWriteError = false;
  const auto item = GlobalsVy::MyGetFolderItem(path);
  if (!item) return false;
  // Tests for a missing list, not an empty one: a preallocated list without children goes on to
  // the empty-text test and returns false, with the file untouched.
  if (!fNodeList) {
    // A document without a root leaves no file behind.
    ViewConst::DeleteFile(path);
    return true;
  }
  const std::string text = DocumentFileText();
  if (text.empty()) return false;
  std::string error;
  return AtomicWriteFile(path, Enveloped(text), error);
}
