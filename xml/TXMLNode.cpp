// The node tree: attributes, children, typed creators and getters.
#include "xml/TXMLNode.h"

#include <exception>

#include "foundation/NumberText.h"
#include "foundation/Utf8.h"
#include "xml/TXMLNodePool.h"
#include "xml/VyXML.h"
#include "xml/XMLMessage.h"

// Builds, edits, searches and releases an in-memory tree whose nodes hold parallel name and value
// arrays plus an optional child list. The creators of typed elements go through AppendElement,
// CreateChildNode and InsertChildNode, then fill in the child they get back; the getters convert
// the stored text anew on each call. Child positions count from 1, while the slots behind them
// count from 0. A missing list means no children, so fNodeList is tested before use. Teardown
// keeps its own stack, whereas HasPlainNames and AppendCopy recurse once per level.
TXMLNode::~TXMLNode() {
  // Releases the subtree with an explicit stack, so that no depth of nesting
  // can exhaust the call stack; a child that something else holds keeps its own.
  if (!fNodeList) return;
  std::vector<std::shared_ptr<VyXML>> pending;
  MoveChildrenInto(pending);
  while (!pending.empty()) {
    std::shared_ptr<VyXML> node = std::move(pending.back());
    pending.pop_back();
    // The pointer was moved off the stack, not copied, so a count of 1 means this loop is the last
    // holder. Taking the children first leaves the node without a list, and its own destructor
    // then returns at once.
    if (node.use_count() == 1) node->MoveChildrenInto(pending);
  }
}

// Default-initialised: every member has its initial value, and the node is not
// cleared to zero bytes first.
std::shared_ptr<VyXML> TXMLNode::NewNode() {
  return std::allocate_shared_for_overwrite<VyXML>(TXMLNodeAllocator<VyXML>());
}

void TXMLNode::MoveChildrenInto(std::vector<std::shared_ptr<VyXML>>& nodes) {
  if (!fNodeList) return;
  for (std::int64_t i = 0; i < fNodeList->fNodeCount; ++i) nodes.push_back(std::move(fNodeList->fNodes[i]));
  // The moves left null pointers in the slots while the count still stands, so the list has to go
  // too; a later loop would otherwise reach null children.
  fNodeList.reset();
}

void TXMLNode::InitNode(std::int64_t type) {
  fNodeType = type;
  // Only the count is reset. Old names and values stay in their slots until AppendAttribute
  // overwrites them, and fStr, fLen and fPassword are left alone.
  fAttributeCount = 0;
  fNodeList.reset();
  fValue.clear();
}

void TXMLNode::FreeNodes() {
  std::vector<std::shared_ptr<VyXML>> pending;
  MoveChildrenInto(pending);
  while (!pending.empty()) {
    std::shared_ptr<VyXML> node = std::move(pending.back());
    pending.pop_back();
    // Without the destructor's use_count test, a node still held elsewhere keeps its attributes
    // and value but ends up childless.
    node->MoveChildrenInto(pending);
  }
}

void TXMLNode::SetAttribute(std::string_view name, std::string_view value) {
  try {
    for (std::int64_t i = 0; i < fAttributeCount; ++i) {
      if (SameName(fAttributeNames[i], name)) {
        fAttributeValues[i].assign(value);
        return;
      }
    }
    AppendAttribute(name, value);
  } catch (const std::exception&) {
    XMLMessage::Show("SetAttribute Exception");
  }
}

bool TXMLNode::SetCountedAttribute(std::string_view name, std::size_t nameCodePoints, std::string_view value,
                                   AttributeCodePoints& codePoints) {
  try {
    for (std::int64_t i = 0; i < fAttributeCount; ++i) {
      if (codePoints[std::size_t(i)] == nameCodePoints && SameName(fAttributeNames[i], name)) {
        fAttributeValues[i].assign(value);
        return true;
      }
    }
    if (!AppendAttribute(name, value)) return false;
    // AppendAttribute has already raised the count, so the new entry is count - 1. Without this
    // record a repeat of the name would be checked against a stale length and could be appended
    // twice.
    codePoints[std::size_t(fAttributeCount - 1)] = nameCodePoints;
    return true;
  } catch (const std::exception&) {
    XMLMessage::Show("SetAttribute Exception");
    return false;
  }
}

bool TXMLNode::AppendAttribute(std::string_view name, std::string_view value) {
  if (fAttributeCount >= kMaxAttributes) {
    XMLMessage::Show("Exceeded MaxAttribute for XMLNode");
    return false;
  }
  // The size of the names array decides for both arrays, so they have to grow together.
  if (fAttributeCount == static_cast<std::int64_t>(fAttributeNames.size())) {
    fAttributeNames.Grow();
    fAttributeValues.Grow();
  }
  fAttributeNames[fAttributeCount].assign(name);
  fAttributeValues[fAttributeCount].assign(value);
  // Raised last, so that a throwing assign leaves the unfinished entry outside the count.
  ++fAttributeCount;
  return true;
}

std::string TXMLNode::GetAttribute(std::string_view name) const {
  for (std::int64_t i = 0; i < fAttributeCount; ++i) {
    if (SameName(fAttributeNames[i], name)) return fAttributeValues[i].str();
  }
  // A missing attribute and one with an empty value look the same to the caller.
  return {};
}

void TXMLNode::InsertChildNode(std::int64_t index, std::shared_ptr<VyXML> child) {
  if (!fNodeList) {
    fNodeList = TXMLNodeList::Make();
  } else {
    // Room is made before the shift, because the loop below writes one slot past the present
    // count.
    fNodeList->Grow();
  }
  TXMLNodeList& list = *fNodeList;
  // An index outside 1 to count + 1 appends, like index 0.
  const std::int64_t at = (index >= 1 && index <= list.fNodeCount) ? index - 1 : list.fNodeCount;
  // Runs from the end so that no child is overwritten before it has moved. With 3 children and
  // index 2, at is 1: slot 2 moves to 3, slot 1 to 2, and slot 1 takes the new child.
  for (std::int64_t i = list.fNodeCount; i > at; --i) list.fNodes[i] = std::move(list.fNodes[i - 1]);
  list.fNodes[at] = std::move(child);
  ++list.fNodeCount;
}

void TXMLNode::DeleteChildNodeAt(std::int64_t index) {
  if (!fNodeList || index < 1 || index > fNodeList->fNodeCount) return;
  TXMLNodeList& list = *fNodeList;
  for (std::int64_t i = index; i < list.fNodeCount; ++i) list.fNodes[i - 1] = std::move(list.fNodes[i]);
  --list.fNodeCount;
  // When the last child is the one removed, the loop above moves nothing, and this reset is what
  // lets go of it.
  list.fNodes[list.fNodeCount].reset();
  if (list.fNodeCount == 0) fNodeList.reset();
}

std::shared_ptr<VyXML> TXMLNode::CreateChildNode(std::int64_t index, std::int64_t type) {
  auto child = NewNode();
  child->InitNode(type);
  InsertChildNode(index, child);
  return child;
}

std::shared_ptr<VyXML> TXMLNode::AppendElement(const std::string& name) {
  std::shared_ptr<VyXML> child = CreateChildNode(0, 1);
  // Set first on a fresh node, which is what makes "Name" attribute 1.
  child->SetAttribute("Name", name);
  return child;
}

void TXMLNode::CreateChildCDATANodeNameValue(const std::string& name, const std::string& value) {
  if (value.empty()) return;
  std::shared_ptr<VyXML> child = CreateChildNode(0, 4);
  child->SetAttribute("Name", name);
  child->fValue.assign(value);
}

void TXMLNode::CreateChildNodeNameValue(const std::string& name, const std::string& value) {
  const std::shared_ptr<VyXML> child = AppendElement(name);
  if (ValueHasSpecialCharacters(value)) {
    std::string sections;
    AppendCDataSections(sections, value);
    // The markup itself becomes the value, so GetValue on this child returns the section marks as
    // well as the text.
    child->fValue.assign(sections);
  } else {
    child->fValue.assign(value);
  }
}

void TXMLNode::AppendCDataSections(std::string& out, std::string_view value) {
  out += "<![CDATA[";
  std::size_t from = 0;
  for (std::size_t at = value.find("]]>"); at != std::string_view::npos; at = value.find("]]>", from)) {
    // For a]]>b, at is 1: a]] closes the first section, from becomes 3, and >b opens the next. The
    // search resumes at the > and so cannot find the same match again.
    out.append(value.substr(from, at + 2 - from));
    out += "]]><![CDATA[";
    from = at + 2;
  }
  out.append(value.substr(from));
  out += "]]>";
}

void TXMLNode::CreateChildNodeNameIntValue(const std::string& name, std::int64_t value) {
  AppendElement(name)->fValue.assign(GlobalsVy::Int2Str(value));
}

void TXMLNode::CreateChildNodeNameBoolValue(const std::string& name, bool value) {
  AppendElement(name)->fValue.assign(ViewConst::TrueOrFalse(value));
}

void TXMLNode::CreateChildNodeNamePointValue(const std::string& name, std::int64_t h, std::int64_t v) {
  std::shared_ptr<VyXML> child = AppendElement(name);
  child->SetAttribute("H", GlobalsVy::Int2Str(h));
  child->SetAttribute("V", GlobalsVy::Int2Str(v));
}

// The vertical coordinate comes first here, the reverse of the h, v order of the point methods.
void TXMLNode::CreateChildNodenameRectValue(const std::string& name, std::int64_t top, std::int64_t left,
                                            std::int64_t bottom, std::int64_t right) {
  std::shared_ptr<VyXML> child = AppendElement(name);
  child->SetAttribute("Top", GlobalsVy::Int2Str(top));
  child->SetAttribute("Left", GlobalsVy::Int2Str(left));
  child->SetAttribute("Bottom", GlobalsVy::Int2Str(bottom));
  child->SetAttribute("Right", GlobalsVy::Int2Str(right));
}

std::int64_t TXMLNode::GetIntValue() const { return ViewConst::MyStrToInt(fValue); }

bool TXMLNode::GetBoolValue() const { return Utf8::EqualsIgnoreCase(fValue, "true"); }

void TXMLNode::GetPointValue(std::int64_t& h, std::int64_t& v) const {
  // A missing attribute arrives as an empty text and reads as 0, the same as a stored 0.
  h = ViewConst::MyStrToInt(GetAttribute("H"));
  v = ViewConst::MyStrToInt(GetAttribute("V"));
}

void TXMLNode::GetRectValue(std::int64_t& top, std::int64_t& left, std::int64_t& bottom,
                            std::int64_t& right) const {
  top = ViewConst::MyStrToInt(GetAttribute("Top"));
  left = ViewConst::MyStrToInt(GetAttribute("Left"));
  bottom = ViewConst::MyStrToInt(GetAttribute("Bottom"));
  right = ViewConst::MyStrToInt(GetAttribute("Right"));
}

bool TXMLNode::IterateChildren(std::int64_t& index, std::shared_ptr<VyXML>& child) const {
  if (!fNodeList) return false;
  // Raised before the range test, so index must be set back to 0 for another pass. If the child
  // just returned is deleted, the next one takes its number; lower index by one or it is skipped.
  ++index;
  if (index < 1 || index > fNodeList->fNodeCount) return false;
  child = fNodeList->fNodes[index - 1];
  return true;
}

bool TXMLNode::SameName(std::string_view a, std::string_view b) {
  if (a.size() == b.size()) {
    // ASCII names compare without decoding: bytes that differ must be one
    // letter in its two cases. A non-ASCII difference is left to folding.
    for (std::size_t i = 0; i < a.size(); ++i) {
      const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
      if (x == y) continue;
      if ((x | y) >= 0x80) return Utf8::EqualsIgnoreCase(a, b);
      const unsigned char lower = x | 0x20;
      // Setting bit 0x20 maps a capital to its small letter: N (0x4E) and n (0x6E) both give 0x6E.
      // The range test rejects other pairs that differ only in that bit, such as [ (0x5B) and {
      // (0x7B).
      if (lower != (y | 0x20) || lower < 'a' || lower > 'z') return false;
    }
    return true;
  }
  // ASCII texts of different lengths never fold to the same text.
  const auto isAscii = [](std::string_view text) {
    unsigned char bits = 0;
    for (char c : text) bits |= static_cast<unsigned char>(c);
    return bits < 0x80;
  };
  if (isAscii(a) && isAscii(b)) return false;
  // Two cases of a non-ASCII letter can take different numbers of bytes in UTF-8, so unequal
  // lengths alone do not rule out a match.
  return Utf8::EqualsIgnoreCase(a, b);
}

bool TXMLNode::IsPlainName(std::string_view name) {
  return !name.empty() && name.find_first_of(" \t\r\n<>/\"=") == std::string_view::npos;
}

bool TXMLNode::HasPlainNames() const {
  if (fNodeType == 1 || fNodeType == 4) {
    for (std::int64_t i = 0; i < fAttributeCount; ++i) {
      if (!IsPlainName(fAttributeNames[i])) return false;
    }
    // An element without a "Name" attribute fails here as well, since the lookup gives an empty
    // text.
    if (!IsPlainName(GetAttribute("Name"))) return false;
  }
  std::int64_t index = 0;
  std::shared_ptr<VyXML> child;
  while (IterateChildren(index, child)) {
    if (!child->HasPlainNames()) return false;
  }
  return true;
}

void TXMLNode::AppendCopy(const TXMLNode& node) {
  // The source must not be this node or one of its ancestors: the new child would then be among
  // the children still to be copied, and the recursion would not end.
  const std::shared_ptr<VyXML> copy = CreateChildNode(0, node.fNodeType);
  for (std::int64_t i = 0; i < node.fAttributeCount; ++i)
    copy->SetAttribute(node.fAttributeNames[i], node.fAttributeValues[i]);
  copy->fValue = node.fValue;
  std::int64_t index = 0;
  std::shared_ptr<VyXML> child;
  while (node.IterateChildren(index, child)) copy->AppendCopy(*child);
}

bool TXMLNode::ValueHasSpecialCharacters(std::string_view value) {
  return value.find_first_of("<&") != std::string_view::npos;
}

void TXMLNode::PreallocateNodeList(std::int64_t count) {
  // Replaces the present list, so children held only there are released. The node then has a list
  // with count 0, which is why a list alone does not prove that a child exists.
  if (count > 0) fNodeList = TXMLNodeList::Make(count);
}
