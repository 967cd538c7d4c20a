// The reader: a byte scanner with a recursive element builder. It is not a
// conforming XML parser: attribute values only in double quotes, no entity
// decoding, any end tag closes the current element, only the first root is
// read. Malformed text is never reported; the reader builds what it can and
// always comes to an end. Positions are 1-based byte positions into fStr.
// Each name, value and text is taken as UTF-8 when it is valid UTF-8, else as
// Mac Roman, so that files of older versions, which mixed the two, still read.
//
// Token kinds: 0 none, 1 start tag, 2 end tag, 3 CDATA section, 4 comment,
// 5 text run, 6 other markup (ignored).
#include <algorithm>

#include "foundation/NumberText.h"
#include "foundation/Utf8.h"
#include "xml/TXMLNode.h"
#include "xml/VyXML.h"

namespace {

// Space, TAB, CR and LF: the whitespace of the text routines, tested per byte.
bool IsWhitespaceByte(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void TakeAsUtf8(std::string& text) {
  unsigned char bits = 0;
  for (char c : text) bits |= static_cast<unsigned char>(c);
  if (bits >= 0x80 && !Utf8::IsValid(text)) text = Utf8::FromBytes(text);  // ASCII is always valid
}

void DropLeadingWhitespace(std::string_view& text) {
  while (!text.empty() && IsWhitespaceByte(text.front())) text.remove_prefix(1);
}

// Takes the next name="value" from the front of rest (see GetNextAttribute).
bool TakeAttribute(std::string_view& rest, std::string& name, std::string& value) {
  DropLeadingWhitespace(rest);
  if (rest.size() < 2) return false;
  const std::size_t equals = rest.find('=');
  if (equals == std::string_view::npos || equals == 0) return false;
  name.assign(rest.substr(0, equals));
  if (const std::size_t quote = rest.find('"'); quote != std::string_view::npos) rest.remove_prefix(quote + 1);
  const std::size_t closing = rest.find('"');
  if (closing == std::string_view::npos) return false;
  value.assign(rest.substr(0, closing));
  rest.remove_prefix(closing + 1);
  return true;
}

}  // namespace

void TXMLNode::ReadNodes(const std::string& text) {
  std::string copy = text;
  ReadNodes(copy);
}

void TXMLNode::ReadNodes(std::string& text) {
  fLen = static_cast<std::int64_t>(text.size());
  if (fLen == 0) return;
  fStr.swap(text);
  struct HandBack {  // also when the read fails
    std::string& scanned;
    std::string& caller;
    ~HandBack() { scanned.swap(caller); }
  } handBack{fStr, text};
  // A child takes at least two bytes of text ("<>").
  fPreallocateBudget = fLen / 2;
  std::int64_t pos = 1, kind = 0;
  std::string s;
  ProcessStr(pos, s, kind);
  if (kind == 1) {
    std::shared_ptr<VyXML> root;
    if (!s.empty() && s.back() == '/') {
      s.pop_back();
      root = CreateNodeAndAttributes(s);
    } else {
      root = ReadElement(pos, s, 1);
    }
    InsertChildNode(0, std::move(root));
  }
  fPreallocateBudget = 0;
}

void TXMLNode::ProcessStr(std::int64_t& pos, std::string& s, std::int64_t& kind) {
  const std::int64_t len = std::min<std::int64_t>(fLen, fStr.size());
  const std::int64_t start = pos;
  while (pos <= len && IsWhitespaceByte(fStr[pos - 1])) ++pos;
  if (pos > len) {
    // Only whitespace up to the end: the kind stays as it was.
    s.assign(fStr, std::min(start, len + 1) - 1);
    return;
  }
  if (fStr[pos - 1] != '<') {
    kind = 5;
    const std::size_t next = fStr.find('<', pos);
    const std::int64_t end = next == std::string::npos ? len + 1 : static_cast<std::int64_t>(next) + 1;
    s.assign(fStr, start - 1, std::min(end, len + 1) - start);
    pos = std::min(end, len + 1);
    return;
  }
  s.clear();
  GetStrInside(pos, s, kind);
}

void TXMLNode::GetStrInside(std::int64_t& pos, std::string& s, std::int64_t& kind) {
  const std::int64_t len = std::min<std::int64_t>(fLen, fStr.size());
  // Broken markup at the end of the text (no closing ">" or "]]>") is
  // ignored, and the text counts as used up.
  auto brokenToEnd = [&] {
    kind = 6;
    pos = len + 1;
  };
  ++pos;
  if (pos > len) return brokenToEnd();
  const char first = fStr[pos - 1];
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
  const char second = fStr[pos - 1];
  if (second == '-') {
    std::string inside;
    GetInsideStr(pos, inside);
    if (pos > len) return brokenToEnd();
    if (inside.size() > 2) {
      kind = 4;
      s = inside.size() > 4 ? inside.substr(2, inside.size() - 4) : std::string();
    } else {
      kind = 6;
    }
    ++pos;
    return;
  }
  if (second == '[') {
    const std::size_t close = fStr.find("]]>", pos);
    if (close == std::string::npos || static_cast<std::int64_t>(close) + 3 > len) return brokenToEnd();
    // The bytes after "[" through the second "]".
    const std::string_view section(fStr.data() + pos, close + 2 - pos);
    if (section.size() > 6 && Utf8::EqualsIgnoreCase(section.substr(0, 6), "CDATA[")) {
      kind = 3;
      s.assign(section.substr(6, section.size() - 8));
    } else {
      kind = 6;
    }
    pos = static_cast<std::int64_t>(close) + 4;
    return;
  }
  // Any other "<!" markup is passed over up to its ">".
  kind = 6;
  std::string skipped;
  GetInsideStr(pos, skipped);
  if (pos <= len) ++pos;
}

void TXMLNode::GetInsideStr(std::int64_t& pos, std::string& s) {
  const std::int64_t len = std::min<std::int64_t>(fLen, fStr.size());
  const std::size_t close = pos <= len ? fStr.find('>', pos - 1) : std::string::npos;
  if (close == std::string::npos || static_cast<std::int64_t>(close) >= len) {
    pos = len + 1;
    return;
  }
  s.assign(fStr, pos - 1, close - (pos - 1));
  pos = static_cast<std::int64_t>(close) + 1;
}

std::shared_ptr<VyXML> TXMLNode::DoTag(std::int64_t& pos, std::string& s) { return ReadElement(pos, s, 1); }

std::shared_ptr<VyXML> TXMLNode::ReadElement(std::int64_t& pos, std::string& s, std::int64_t depth) {
  std::shared_ptr<VyXML> element = CreateNodeAndAttributes(s);
  std::string token;
  std::int64_t kind;
  do {
    // A scan that meets only whitespace before the end leaves kind 0, so the
    // previous token is not taken twice.
    kind = 0;
    ProcessStr(pos, token, kind);
    switch (kind) {
      case 1:
        if (!token.empty() && token.back() == '/') {
          token.pop_back();
          element->InsertChildNode(0, CreateNodeAndAttributes(token));
        } else if (depth >= kMaxReadDepth) {
          pos = fLen + 1;  // nested too deep: the read ends here
        } else {
          element->InsertChildNode(0, ReadElement(pos, token, depth + 1));
        }
        break;
      case 3:
        TakeAsUtf8(token);
        element->fNodeType = 4;
        element->fValue = std::move(token);
        break;
      case 4: {
        auto comment = NewNode();
        comment->InitNode(3);
        TakeAsUtf8(token);
        comment->fValue = std::move(token);
        element->InsertChildNode(0, std::move(comment));
        token.clear();
        break;
      }
      case 5:
        TakeAsUtf8(token);
        element->fValue = std::move(token);
        break;
      default:
        break;
    }
  } while (kind != 2 && pos < fLen);
  s.clear();
  return element;
}

std::shared_ptr<VyXML> TXMLNode::CreateNodeAndAttributes(std::string& s) {
  auto element = NewNode();
  element->InitNode(1);
  TakeAsUtf8(s);
  const std::size_t space = s.find(' ');
  if (space == std::string::npos) {
    element->SetAttribute("Name", s);
    return element;
  }
  element->SetAttribute("Name", s.substr(0, space));
  std::string_view rest(s);
  rest.remove_prefix(space + 1);
  std::string name, value;
  while (TakeAttribute(rest, name, value)) {
    element->SetAttribute(name, value);
    if (!SameName(name, "Count")) continue;
    // The count is only a hint: it presizes no more than the text can hold.
    const std::int64_t count = std::min(ViewConst::MyStrToInt(value), fPreallocateBudget);
    if (count >= 1) {
      element->PreallocateNodeList(count);
      fPreallocateBudget -= count;
    }
  }
  s = std::string(rest);
  return element;
}

bool TXMLNode::GetNextAttribute(std::string& rest, std::string& name, std::string& value) {
  std::string_view view(rest);
  const bool taken = TakeAttribute(view, name, value);
  rest = std::string(view);
  return taken;
}
