/*
 * Holds unknown elements as children of one tree, with their section names in a parallel vector
 * that grows and empties with it.
 */
#include "app/KeptElements.h"

#include <cstdint>
#include <memory>

void KeptElements::Keep(const std::string& section, const TXMLNode& element) {
  if (!element.HasPlainNames()) return;
  fElements.AppendCopy(element);
  fSections.push_back(section);
}

void KeptElements::AppendTo(TXMLNode& parent, const std::string& section) const {
  std::int64_t index = 0;
  std::shared_ptr<VyXML> element;
  while (fElements.IterateChildren(index, element)) {
    // IterateChildren has already advanced index, so the first child, at 1, pairs with
    // fSections[0].
    if (fSections[static_cast<std::size_t>(index - 1)] == section) parent.AppendCopy(*element);
  }
}

void KeptElements::Clear() {
  fElements.FreeNodes();
  fSections.clear();
}
