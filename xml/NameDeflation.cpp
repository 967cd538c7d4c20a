// Tag-name compression: every tag name and attribute name of a written
// document becomes a short code, and the table of the names goes once in
// front of the text. Switched by GlobalsVy::gXmlDeflate, which nothing in the
// programs turns on.
#include <string_view>

#include "foundation/GlobalsVy.h"
#include "foundation/Utf8.h"
#include "xml/TXMLNode.h"
#include "xml/VyXML.h"

namespace {

constexpr std::string_view kCodeDigits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::int64_t kBase = 62;
constexpr std::size_t kTableSize = 1000;  // names a write starts with room for

std::int64_t DigitValue(std::string_view ch) {
  const std::size_t at = ch.size() == 1 ? kCodeDigits.find(ch[0]) : std::string_view::npos;
  return at == std::string_view::npos ? -1 : std::int64_t(at);
}

// The name a code stands for; a code outside the table stays as it is.
std::string NameOfCode(const std::string& code) {
  const std::int64_t index = TXMLNode::DeflateTagToInt(code);
  const auto& table = GlobalsVy::gXmlName;
  return index >= 0 && index < std::int64_t(table.size()) ? table[std::size_t(index)] : code;
}

template <class Visit>
void ForEachChild(TXMLNode& node, Visit visit) {
  if (!node.fNodeList) return;
  for (std::int64_t k = 0; k < node.fNodeList->fNodeCount; ++k) visit(*node.fNodeList->fNodes[k]);
}

}  // namespace

void TXMLNode::DeflateNamesStart(TXMLNode& root) {
  if (!GlobalsVy::gXmlDeflate) return;
  GlobalsVy::gXmlName.assign(kTableSize, std::string());
  GlobalsVy::gXmlNameID = -1;
  DeflateNames(root);
}

void TXMLNode::DeflateNames(TXMLNode& node) {
  // Every node's tag enters the table, an empty one for a node without attributes.
  const std::int64_t tagCode = DeflateFindID(node.fAttributeCount > 0 ? node.fAttributeValues[0].str() : "");
  if (node.fAttributeCount > 0) node.fAttributeValues[0] = DeflateIntToTag(tagCode);
  for (std::int64_t i = 1; i < node.fAttributeCount; ++i) {
    node.fAttributeNames[i] = DeflateIntToTag(DeflateFindID(node.fAttributeNames[i].str()));
  }
  ForEachChild(node, [](TXMLNode& child) { DeflateNames(child); });
}

std::int64_t TXMLNode::DeflateFindID(const std::string& name) {
  auto& table = GlobalsVy::gXmlName;
  for (std::int64_t i = 0; i <= GlobalsVy::gXmlNameID && i < std::int64_t(table.size()); ++i) {
    if (Utf8::EqualsIgnoreCase(table[i], name)) return i;
  }
  ++GlobalsVy::gXmlNameID;
  if (GlobalsVy::gXmlNameID >= std::int64_t(table.size())) table.resize(GlobalsVy::gXmlNameID + 1);
  table[GlobalsVy::gXmlNameID] = name;
  return GlobalsVy::gXmlNameID;
}

void TXMLNode::DeflateNamesEnd(std::string& text) {
  if (!GlobalsVy::gXmlDeflate) return;
  auto& table = GlobalsVy::gXmlName;
  table.resize(std::size_t(GlobalsVy::gXmlNameID + 1));
  std::string front;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (i > 0) front += ',';
    front += table[i];
  }
  text = front + '|' + text;
}

void TXMLNode::InflateNamesStart(std::string& text) {
  if (!GlobalsVy::gXmlDeflate) return;
  const std::size_t bar = text.find('|');
  if (bar == std::string::npos) return;  // no table: the text is read as it stands
  auto& table = GlobalsVy::gXmlName;
  table.clear();
  std::size_t from = 0;
  for (std::size_t comma; (comma = text.find(',', from)) < bar; from = comma + 1) {
    table.push_back(text.substr(from, comma - from));
  }
  table.push_back(text.substr(from, bar - from));
  text.erase(0, bar + 1);
}

void TXMLNode::InflateNames(TXMLNode& node) {
  if (node.fAttributeCount > 0) node.fAttributeValues[0] = NameOfCode(node.fAttributeValues[0].str());
  for (std::int64_t i = 1; i < node.fAttributeCount; ++i) {
    node.fAttributeNames[i] = NameOfCode(node.fAttributeNames[i].str());
  }
  ForEachChild(node, [](TXMLNode& child) { InflateNames(child); });
}

std::string TXMLNode::DeflateIntToTag(std::int64_t n) {
  std::string code(1, kCodeDigits[n % kBase]);
  for (n /= kBase; n > 0; n /= kBase) code.insert(code.begin(), kCodeDigits[n % kBase]);
  return code;
}

std::int64_t TXMLNode::DeflateTagToInt(const std::string& tag) {
  switch (Utf8::Length(tag)) {
    case 1:
      return DigitValue(tag);
    case 2: {
      const std::size_t second = Utf8::ByteOffset(tag, 1);
      return DigitValue(std::string_view(tag).substr(0, second)) * kBase +
             DigitValue(std::string_view(tag).substr(second));
    }
    default:
      return 0;
  }
}
