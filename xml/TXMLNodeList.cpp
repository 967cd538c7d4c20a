#include "xml/TXMLNodeList.h"

#include "xml/VyXML.h"

TXMLNodeList::TXMLNodeList() : fNodes(6) {}

void TXMLNodeList::Init() {
  fNodeCount = 0;
  fMaxNode = 5;
}

void TXMLNodeList::Grow() {
  if (fNodeCount != fMaxNode) return;
  fMaxNode *= 2;
  fNodes.resize(2 * (fNodes.size() - 1) + 1);
}

void TXMLNodeList::Preallocate(std::int64_t n) {
  if (n < 1) n = 1;  // a capacity of 0 could never grow by doubling
  fNodeCount = 0;
  fMaxNode = n;
  fNodes.clear();
  fNodes.resize(static_cast<std::size_t>(n) + 1);
}
