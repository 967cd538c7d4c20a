// The writer of the system's XML text: no declaration, nothing escaped, CR
// after every line of an element, TAB indentation below the root's children,
// a blank line before the root and before each child of the root that has a
// child list. The tag is the value of the attribute "Name". Text is written
// as it is held, UTF-8 throughout.
#include "foundation/ViewConst.h"
#include "xml/TXMLNode.h"
#include "xml/VyXML.h"

namespace {

// The value of the first attribute named "Name" (case ignored), "" without one.
std::string_view TagOf(const TXMLNode& node) {
  for (std::int64_t i = 0; i < node.fAttributeCount; ++i) {
    if (TXMLNode::SameName(node.fAttributeNames[i], "Name")) return node.fAttributeValues[i];
  }
  return {};
}

// Short fixed pieces byte by byte: cheaper than a copy call for each.
template <std::size_t N>
void AppendFixed(std::string& out, const char (&piece)[N]) {
  for (std::size_t i = 0; i + 1 < N; ++i) out.push_back(piece[i]);
}

void AppendTabs(std::string& out, std::int64_t count) {
  if (count > 0) out.append(static_cast<std::size_t>(count), '\t');
}

}  // namespace

std::string TXMLNode::WriteNodes(const TXMLNode& node, std::int64_t level) const {
  std::string out;
  AppendNodes(out, node, level);
  return out;
}

// Appends the text of one node; a node starting while gReadWriteError is set
// adds nothing.
void TXMLNode::AppendNodes(std::string& out, const TXMLNode& node, std::int64_t level) const {
  if (ViewConst::gReadWriteError) return;
  const std::string_view tag = TagOf(node);
  switch (node.fNodeType) {
    case 1:
      if (!node.fNodeList) {
        AppendTabs(out, level);
        out += '<';
        out += tag;
        AppendPrefixAttrs(out, node);
        if (node.fValue.empty()) {
          AppendFixed(out, "/>\r");
        } else {
          out += '>';
          out += node.fValue;
          AppendFixed(out, "</");
          out += tag;
          AppendFixed(out, ">\r");
        }
        return;
      }
      if (level < 1) out += '\r';  // the root and the root's children
      AppendTabs(out, level);
      out += '<';
      out += tag;
      AppendPrefixAttrs(out, node);
      AppendFixed(out, ">\r");
      for (std::int64_t i = 0; i < node.fNodeList->fNodeCount; ++i) {
        AppendNodes(out, *node.fNodeList->fNodes[i], level + 1);
      }
      AppendTabs(out, level);
      AppendFixed(out, "</");
      out += tag;
      AppendFixed(out, ">\r");
      return;
    case 3:
      AppendFixed(out, "<!--");
      out += node.fValue;
      AppendFixed(out, "-->");
      return;
    case 4:
      AppendTabs(out, level);
      out += '<';
      out += tag;
      AppendPrefixAttrs(out, node);
      AppendFixed(out, ">\r");
      AppendCDataSections(out, node.fValue);
      out += '\r';
      AppendTabs(out, level);
      AppendFixed(out, "</");
      out += tag;
      AppendFixed(out, ">\r");
      return;
    default:
      return;
  }
}

std::string TXMLNode::SetPrefixAttrs(const TXMLNode& node) const {
  std::string out;
  AppendPrefixAttrs(out, node);
  return out;
}

// Every attribute after the first: a space, name="value".
void TXMLNode::AppendPrefixAttrs(std::string& out, const TXMLNode& node) const {
  for (std::int64_t i = 1; i < node.fAttributeCount; ++i) {
    out += ' ';
    out += node.fAttributeNames[i];
    out += "=\"";
    out += node.fAttributeValues[i];
    out += '"';
  }
}

std::string TXMLNode::WriteToString() const {
  if (!fNodeList || fNodeList->fNodeCount == 0) return {};
  return WriteNodes(*fNodeList->fNodes[0], -1);
}
