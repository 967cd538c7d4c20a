// The node's reading operations. A read is one pass of a TXMLReader over the
// text; the scanner steps work on the text in fStr, the first fLen bytes.
#include <utility>

#include "xml/TXMLAttributeScanner.h"
#include "xml/TXMLNode.h"
#include "xml/TXMLReader.h"
#include "xml/VyXML.h"

void TXMLNode::ReadNodes(std::string& text) { ReadNodes(std::as_const(text)); }

void TXMLNode::ReadNodes(const std::string& text) {
  fLen = static_cast<std::int64_t>(text.size());
  if (fLen == 0) return;
  // A child takes at least two bytes of text ("<>").
  TXMLReader reader(text, fLen, fLen / 2);
  if (std::shared_ptr<VyXML> root = reader.ReadRoot()) InsertChildNode(0, std::move(root));
}

void TXMLNode::ProcessStr(std::int64_t& pos, std::string& s, std::int64_t& kind) {
  std::string_view token;
  TXMLReader(fStr, fLen, 0).ProcessStr(pos, token, kind);
  s.assign(token);
}

void TXMLNode::GetStrInside(std::int64_t& pos, std::string& s, std::int64_t& kind) {
  std::string_view token = s;
  TXMLReader(fStr, fLen, 0).GetStrInside(pos, token, kind);
  s = std::string(token);
}

void TXMLNode::GetInsideStr(std::int64_t& pos, std::string& s) {
  std::string_view inside = s;
  TXMLReader(fStr, fLen, 0).GetInsideStr(pos, inside);
  s = std::string(inside);
}

std::shared_ptr<VyXML> TXMLNode::DoTag(std::int64_t& pos, std::string& s) {
  std::shared_ptr<VyXML> element = TXMLReader(fStr, fLen, 0).ReadElement(pos, s, 1);
  s.clear();
  return element;
}

std::shared_ptr<VyXML> TXMLNode::CreateNodeAndAttributes(std::string& s) {
  std::string rest;
  std::shared_ptr<VyXML> element = TXMLReader(fStr, fLen, 0).CreateNodeAndAttributes(s, &rest);
  s = std::move(rest);
  return element;
}

bool TXMLNode::GetNextAttribute(std::string& rest, std::string& name, std::string& value) {
  TXMLAttributeScanner scanner(rest);
  std::string_view nameView, valueView;
  const bool taken = scanner.Next(nameView, valueView);
  // The name is taken as soon as an "=" is found, even when the value's quotes are not.
  if (nameView.data() != nullptr) name.assign(nameView);
  if (taken) value.assign(valueView);
  rest = std::string(scanner.Rest());
  return taken;
}
