// The reader is not a conforming XML parser: attribute values only in double
// quotes, no entity decoding, any end tag closes the current element, only
// the first root is read. Malformed text is never reported; the reader builds
// what it can and always comes to an end. Each name, value and text is taken
// as UTF-8 when it is valid UTF-8, else as Mac Roman, so that files of older
// versions, which mixed the two, still read.
#include "xml/TXMLReader.h"

#include <algorithm>
#include <cstdint>

#include "foundation/ByteWords.h"
#include "foundation/NumberText.h"
#include "foundation/Utf8.h"
#include "xml/TXMLAttributeScanner.h"
#include "xml/TXMLNode.h"
#include "xml/VyXML.h"

namespace {

constexpr std::string_view kNameAttribute = "Name";
constexpr std::string_view kCountAttribute = "Count";

// Space, TAB, CR and LF: the whitespace of the text routines, tested per
// byte by one bit of a mask.
bool IsReaderWhitespace(char c) {
  constexpr std::uint64_t kWhitespace = (1ull << ' ') | (1ull << '\t') | (1ull << '\r') | (1ull << '\n');
  const auto byte = static_cast<unsigned char>(c);
  return byte <= ' ' && ((kWhitespace >> byte) & 1) != 0;
}

bool IsValidUtf8(std::string_view bytes) { return ByteWords::AllAscii(bytes) || Utf8::IsValid(bytes); }

// The bytes as UTF-8 into target: as they stand when valid, else read as Mac Roman.
void AssignAsUtf8(TXMLText& target, std::string_view bytes) {
  if (IsValidUtf8(bytes)) {
    target.assign(bytes);
  } else {
    target.assign(Utf8::FromBytes(bytes));
  }
}

// Where a tag's first space is (npos: none), and whether it holds only
// ASCII, found in one pass over it.
struct TagShape {
  std::size_t space = std::string_view::npos;
  bool ascii = true;
};

TagShape ShapeOf(std::string_view tag) {
  using namespace ByteWords;
  TagShape shape;
  std::uint64_t high = 0;
  std::size_t pos = 0;
  for (; tag.size() - pos >= 8; pos += 8) {
    const std::uint64_t word = Load(tag.data() + pos);
    high |= word;
    if (shape.space != std::string_view::npos) continue;
    if (const std::uint64_t spaces = ZeroBytes(word ^ (kOnes * ' '))) shape.space = pos + FirstFlagged(spaces);
  }
  for (; pos < tag.size(); ++pos) {
    const auto byte = static_cast<unsigned char>(tag[pos]);
    high |= byte;
    if (byte == ' ' && shape.space == std::string_view::npos) shape.space = pos;
  }
  shape.ascii = (high & kHighBits) == 0;
  return shape;
}

// The value of an element as its text and CDATA pieces come. Pieces that
// follow each other make one value (a "]]>" split over two CDATA sections
// reads back whole); anything between them starts the value again. The
// first piece goes straight into the node; the rest of a run gather in one
// string, so that many pieces cost time in step with their length.
class ValueRun {
 public:
  explicit ValueRun(TXMLText& value) : fValue(value) {}

  void Piece(std::string_view bytes) {
    if (!fOpen) {
      AssignAsUtf8(fValue, bytes);
      fOpen = true;
      return;
    }
    if (!fJoining) {
      fJoined.assign(fValue.view());
      fJoining = true;
    }
    if (IsValidUtf8(bytes)) {
      fJoined.append(bytes);
    } else {
      fJoined += Utf8::FromBytes(bytes);
    }
  }

  // Something other than a piece came, or the element ended.
  void End() {
    if (fJoining) fValue.assign(fJoined);
    fOpen = fJoining = false;
  }

 private:
  TXMLText& fValue;
  std::string fJoined;
  bool fOpen = false;
  bool fJoining = false;
};

// A new element whose attribute 1, "Name", is its tag.
std::shared_ptr<VyXML> NewElement(std::string_view tag) {
  auto element = TXMLNode::NewNode();
  element->fNodeType = 1;
  element->fAttributeNames[0].assign(kNameAttribute);
  element->fAttributeValues[0].assign(tag);
  element->fAttributeCount = 1;
  return element;
}

}  // namespace

TXMLReader::TXMLReader(std::string_view text, std::int64_t len, std::int64_t preallocateBudget)
    : fText(text),
      fLen(len),
      fEnd(std::min<std::int64_t>(len, static_cast<std::int64_t>(text.size()))),
      fPreallocateBudget(preallocateBudget),
      fNodeBudget(TXMLNode::kMaxReadNodes - 1) {}  // the root is the first

std::shared_ptr<VyXML> TXMLReader::ReadRoot() {
  std::int64_t pos = 1, kind = 0;
  std::string_view token;
  ProcessStr(pos, token, kind);
  if (kind != 1) return nullptr;
  if (!token.empty() && token.back() == '/') {
    token.remove_suffix(1);
    return CreateNodeAndAttributes(token);
  }
  return ReadElement(pos, token, 1);
}

void TXMLReader::ProcessStr(std::int64_t& pos, std::string_view& s, std::int64_t& kind) const {
  TakeToken(pos, s, kind);
}

void TXMLReader::TakeToken(std::int64_t& pos, std::string_view& s, std::int64_t& kind) const {
  const std::int64_t len = fEnd;
  const std::int64_t start = pos;
  while (pos <= len && IsReaderWhitespace(fText[pos - 1])) ++pos;
  if (pos > len) {
    // Only whitespace up to the end: the kind stays as it was.
    s = fText.substr(std::min(start, len + 1) - 1);
    return;
  }
  if (fText[pos - 1] != '<') {
    kind = 5;
    const std::size_t next = ByteWords::FindByte(fText, pos, '<');
    const std::int64_t end = next == std::string_view::npos ? len + 1 : static_cast<std::int64_t>(next) + 1;
    s = fText.substr(start - 1, std::min(end, len + 1) - start);
    pos = std::min(end, len + 1);
    return;
  }
  // Start and end tags, most of the tokens, are taken here at once; the
  // other markup and broken tags go through the general steps.
  if (pos < len && fText[pos] != '!') {
    const bool end = fText[pos] == '/';
    const std::int64_t first = pos + (end ? 2 : 1);  // 1-based, the name's first byte
    const std::size_t close = first <= len ? ByteWords::FindByte(fText, first - 1, '>') : std::string_view::npos;
    if (close != std::string_view::npos && static_cast<std::int64_t>(close) < len) {
      kind = end ? 2 : 1;
      s = fText.substr(first - 1, close - (first - 1));
      pos = static_cast<std::int64_t>(close) + 2;
      return;
    }
  }
  s = {};
  GetStrInside(pos, s, kind);
}

void TXMLReader::GetStrInside(std::int64_t& pos, std::string_view& s, std::int64_t& kind) const {
  const std::int64_t len = fEnd;
  // Broken markup at the end of the text (no closing ">" or "]]>") is
  // ignored, and the text counts as used up.
  auto brokenToEnd = [&] {
    kind = 6;
    pos = len + 1;
  };
  ++pos;
  if (pos > len) return brokenToEnd();
  const char first = fText[pos - 1];
  if (first != '!') {
    if (first == '/') ++pos;
    kind = first == '/' ? 2 : 1;
    GetInsideStr(pos, s);
    if (pos > len) return brokenToEnd();
    ++pos;
    return;
  }
  ++pos;
  if (pos > len) return brokenToEnd();
  const char second = fText[pos - 1];
  if (second == '-') {
    std::string_view inside;
    GetInsideStr(pos, inside);
    if (pos > len) return brokenToEnd();
    if (inside.size() > 2) {
      kind = 4;
      s = inside.size() > 4 ? inside.substr(2, inside.size() - 4) : std::string_view();
    } else {
      kind = 6;
    }
    ++pos;
    return;
  }
  if (second == '[') {
    const std::size_t close = fText.find("]]>", pos);
    if (close == std::string_view::npos || static_cast<std::int64_t>(close) + 3 > len) return brokenToEnd();
    // The bytes after "[" through the second "]".
    const std::string_view section = fText.substr(pos, close + 2 - pos);
    if (section.size() > 6 && TXMLNode::SameName(section.substr(0, 6), "CDATA[")) {
      kind = 3;
      s = section.substr(6, section.size() - 8);
    } else {
      kind = 6;
    }
    pos = static_cast<std::int64_t>(close) + 4;
    return;
  }
  // Any other "<!" markup is passed over up to its ">".
  kind = 6;
  std::string_view skipped;
  GetInsideStr(pos, skipped);
  if (pos <= len) ++pos;
}

void TXMLReader::GetInsideStr(std::int64_t& pos, std::string_view& s) const {
  const std::int64_t len = fEnd;
  const std::size_t close = pos <= len ? ByteWords::FindByte(fText, pos - 1, '>') : std::string_view::npos;
  if (close == std::string_view::npos || static_cast<std::int64_t>(close) >= len) {
    pos = len + 1;
    return;
  }
  s = fText.substr(pos - 1, close - (pos - 1));
  pos = static_cast<std::int64_t>(close) + 1;
}

std::shared_ptr<VyXML> TXMLReader::ReadElement(std::int64_t& pos, std::string_view tag, std::int64_t depth) {
  std::shared_ptr<VyXML> element = CreateNodeAndAttributes(tag);
  std::string_view token;
  std::int64_t kind;
  ValueRun value(element->fValue);
  do {
    // A scan that meets only whitespace before the end leaves kind 0, so the
    // previous token is not taken twice.
    kind = 0;
    TakeToken(pos, token, kind);
    if ((kind == 1 || kind == 4) && fNodeBudget-- <= 0) {
      pos = fLen + 1;  // too many nodes: the read ends here
      break;
    }
    switch (kind) {
      case 1:
        if (!token.empty() && token.back() == '/') {
          token.remove_suffix(1);
          element->AppendChild(CreateNodeAndAttributes(token));
        } else if (depth >= TXMLNode::kMaxReadDepth) {
          pos = fLen + 1;  // nested too deep: the read ends here
        } else {
          element->AppendChild(ReadElement(pos, token, depth + 1));
        }
        break;
      case 3:
        element->fNodeType = 4;
        value.Piece(token);
        break;
      case 4: {
        auto comment = TXMLNode::NewNode();
        comment->fNodeType = 3;
        AssignAsUtf8(comment->fValue, token);
        element->AppendChild(std::move(comment));
        break;
      }
      case 5:
        value.Piece(token);
        break;
      default:
        break;
    }
    if (kind != 3 && kind != 5) value.End();
  } while (kind != 2 && pos < fLen);
  value.End();
  return element;
}

std::shared_ptr<VyXML> TXMLReader::CreateNodeAndAttributes(std::string_view tag, std::string* rest) {
  // A tag that is not valid UTF-8 is read as Mac Roman as a whole.
  std::string converted;
  TagShape shape = ShapeOf(tag);
  if (!shape.ascii && !Utf8::IsValid(tag)) {
    converted = Utf8::FromBytes(tag);
    tag = converted;
    shape.space = ByteWords::FindByte(tag, 0, ' ');
  }
  const std::size_t space = shape.space;
  auto element = NewElement(tag.substr(0, space));
  if (space == std::string_view::npos) {
    if (rest) *rest = tag;
    return element;
  }
  TXMLAttributeScanner scanner(tag.substr(space + 1), shape.ascii);
  TXMLNode::AttributeCodePoints codePoints;  // set as attributes are kept
  codePoints[0] = kNameAttribute.size();
  std::string_view name, value;
  while (scanner.Next(name, value)) {
    element->SetCountedAttribute(name, scanner.NameCodePoints(), value, codePoints);
    if (scanner.NameCodePoints() != kCountAttribute.size() || !TXMLNode::SameName(name, kCountAttribute)) continue;
    // The count is only a hint: it presizes no more than the text can hold.
    const std::int64_t count = std::min(ViewConst::MyStrToInt(value), fPreallocateBudget);
    if (count >= 1) {
      element->PreallocateNodeList(count);
      fPreallocateBudget -= count;
    }
  }
  if (rest) *rest = scanner.Rest();
  return element;
}
