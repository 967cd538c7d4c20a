// Identifier paths (Chart.Legend#Type, Runs#3) and whole numbers kept as
// decimal text.
#include <cmath>
#include <limits>

#include "foundation/NumberText.h"
#include "foundation/TextRoutines.h"
#include "foundation/Utf8.h"
#include "foundation/XMLModuleNumeric.h"
#include "xml/TXMLNode.h"
#include "xml/VyXML.h"

namespace {

enum PartKind : std::int64_t { kEnd = 1, kChild = 2, kAttribute = 3, kIndex = 4 };

std::string_view CharacterAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) return {};
  std::size_t next = at;
  Utf8::Next(text, next);
  return text.substr(at, next - at);
}

// The first child named name (case ignored), or the first child for "*".
VyXML* FindNamedChild(const TXMLNode& node, std::string_view name) {
  std::int64_t index = 0;
  std::shared_ptr<VyXML> child;
  while (node.IterateChildren(index, child)) {
    if (name == "*" || Utf8::EqualsIgnoreCase(child->GetAttribute("Name"), name)) return child.get();
  }
  return nullptr;
}

VyXML* FindNumberedChild(const TXMLNode& node, std::string_view number) {
  const std::int64_t n = ViewConst::MyStrToInt(number);
  if (!node.fNodeList || n < 1 || n > node.fNodeList->fNodeCount) return nullptr;
  return node.fNodeList->fNodes[n - 1].get();
}

// Walks the identifier from start. onPart(kind, node, name, last) runs for
// every part reached: for an attribute part node is the current node, for a
// child or index part the child found (none when absent). An index part picks
// child n of the node in which the previous name was looked up. Parts after a
// missing child are skipped.
template <class Node, class OnPart>
void WalkIdentifier(const TXMLNode& parser, Node* start, std::string identifier, OnPart onPart) {
  Node* current = start;
  Node* parent = start;
  std::string name;
  for (std::int64_t kind; (kind = parser.ParseNameFromIdentifier(identifier, name)) != kEnd;) {
    if (!current) continue;
    if (kind == kAttribute) {
      onPart(kind, current, name, identifier.empty());
      continue;
    }
    if (kind == kChild) parent = current;
    current = kind == kChild ? FindNamedChild(*current, name) : FindNumberedChild(*parent, name);
    onPart(kind, current, name, identifier.empty());
  }
}

}  // namespace

std::int64_t TXMLNode::ParseNameFromIdentifier(std::string& identifier, std::string& name) const {
  name.clear();
  if (identifier.empty()) return kEnd;
  const std::string_view first = CharacterAt(identifier, 0);
  std::int64_t kind = kEnd;
  std::size_t start = 0;
  if (GlobalsVy::AlphaNumeric(first) || first == "*") {
    kind = kChild;
  } else if (first == ".") {
    kind = kChild;
    start = 1;
  } else if (first == "#") {
    kind = XMLModule::Numeric(CharacterAt(identifier, 1)) ? kIndex : kAttribute;
    start = 1;
  }
  // "." and "#" are single bytes that never occur inside a multi-byte character.
  std::size_t end = identifier.find_first_of(".#", start);
  if (end == std::string::npos) end = identifier.size();
  name = identifier.substr(start, end - start);
  identifier.erase(0, end);
  return kind;
}

std::string TXMLNode::GetValueAtIdentifier(std::string identifier) const {
  std::string result;
  WalkIdentifier(*this, this, std::move(identifier),
                 [&](std::int64_t kind, const TXMLNode* node, const std::string& name, bool) {
                   if (kind == kAttribute) {
                     result = node->GetAttribute(name);
                   } else {
                     result = node ? node->fValue.str() : std::string();
                   }
                 });
  return result;
}

bool TXMLNode::SetValueAtIdentifier(std::string identifier, const std::string& value) {
  bool done = false;
  WalkIdentifier(*this, this, std::move(identifier),
                 [&](std::int64_t kind, TXMLNode* node, const std::string& name, bool last) {
                   if (kind == kAttribute) {
                     node->SetAttribute(name, value);
                     done = true;
                   } else if (node && last) {
                     node->fValue = value;
                     done = true;
                   }
                 });
  return done;
}

void TXMLNode::CreateChildNodeNameBigIntValue(const std::string& name, double number) {
  // Truncated toward zero and held at the 64-bit limits; NaN gives 0.
  constexpr double kLimit = 9223372036854775807.0;
  const double whole = std::isnan(number) ? 0.0 : std::trunc(number);
  std::int64_t n = 0;
  if (whole >= kLimit) {
    n = std::numeric_limits<std::int64_t>::max();
  } else if (whole <= -kLimit) {
    n = std::numeric_limits<std::int64_t>::min();
  } else {
    n = static_cast<std::int64_t>(whole);
  }
  AppendElement(name)->fValue = GlobalsVy::Int2Str(n);
}

// Read in two pieces, all characters but the last two and the last two.
double TXMLNode::GetBigIntValue() const {
  const std::size_t length = Utf8::Length(fValue);
  const std::size_t head = length >= 2 ? length - 2 : 0;
  const std::string high = Utf8::Mid(fValue, 0, head);
  const std::string low = Utf8::Mid(fValue, head, 2);
  return ViewConst::MyStrToFloat(high) * 100 + ViewConst::MyStrToFloat(low);
}
