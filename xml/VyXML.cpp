/*
 * Typed adders pass their arguments unchanged to the node operations, while AddNode builds its
 * child here.
 */
#include "xml/VyXML.h"

void VyXML::AddBool(const std::string& name, bool value) { CreateChildNodeNameBoolValue(name, value); }

void VyXML::AddInt(const std::string& name, std::int64_t value) { CreateChildNodeNameIntValue(name, value); }

void VyXML::AddPoint(const std::string& name, std::int64_t h, std::int64_t v) {
  CreateChildNodeNamePointValue(name, h, v);
}

void VyXML::AddRect(const std::string& name, std::int64_t top, std::int64_t left, std::int64_t bottom,
                    std::int64_t right) {
  CreateChildNodenameRectValue(name, top, left, bottom, right);
}

void VyXML::AddStr(const std::string& name, const std::string& text) { CreateChildNodeNameValue(name, text); }

std::shared_ptr<VyXML> VyXML::AddNode() {
  auto child = NewNode();
  // Init makes the child an empty element before it joins the tree; the caller fills it afterwards
  // through the returned shared pointer.
  child->Init();
  InsertChildNode(0, child);
  return child;
}
