// The XML form of StrList: an element with a "Count" attribute and one
// "String" child per item. Defined here because the foundation library, where
// the rest of the list lives, cannot depend on the XML model.
#include <algorithm>

#include "foundation/NumberText.h"
#include "foundation/StrList.h"
#include "foundation/Utf8.h"
#include "xml/VyXML.h"

namespace {

// A "Count" larger than the element's children is believed only up to this
// many items, so that no file can make the list allocate without bound.
constexpr std::int64_t kMaxCountBeyondChildren = 65536;

std::int64_t ChildCount(const TXMLNode& node) { return node.fNodeList ? node.fNodeList->fNodeCount : 0; }

}  // namespace

void StrList::WriteXMLNode(const std::string& name, VyXML& parent) const {
  std::shared_ptr<VyXML> element = parent.CreateChildNode(0, 1);
  element->SetAttribute("Name", name);
  element->SetAttribute("Count", GlobalsVy::Int2Str(fCount));
  for (std::int64_t i = 1; i <= fCount; ++i) element->CreateChildNodeNameValue("String", fStrArray[i]);
}

void StrList::ReadXMLNode(const VyXML& node) {
  const std::int64_t declared = std::max<std::int64_t>(0, ViewConst::MyStrToInt(node.GetAttribute("Count")));
  const std::int64_t count = std::min(declared, std::max(ChildCount(node), kMaxCountBeyondChildren));
  if (fNumAllocated < count) Preallocate(count);
  fCount = count;
  std::int64_t index = 0, item = 0;
  std::shared_ptr<VyXML> child;
  while (node.IterateChildren(index, child)) {
    if (!Utf8::EqualsIgnoreCase(child->GetAttribute("Name"), "String")) continue;
    // String children beyond the count extend the list rather than being lost.
    if (++item > fCount) {
      AddStr(child->GetValue());
    } else {
      fStrArray[item] = child->GetValue();
    }
  }
}
