/*
 * Places child lists in pool memory and sets their capacity, which Grow doubles only while the
 * count exactly equals it.
 */
#include "xml/TXMLNodeList.h"

#include <new>

#include "xml/VyXML.h"

void TXMLNodeListDeleter::operator()(TXMLNodeList* list) const noexcept {
  // Destroyed by hand, since placement new made it, and before Free may release its block.
  list->~TXMLNodeList();
  TXMLNodePool::Free(list);
}

TXMLNodeListPtr TXMLNodeList::Make() {
  TXMLNodeListPtr list(new (TXMLNodePool::Allocate(sizeof(TXMLNodeList))) TXMLNodeList);
  list->Init();
  return list;
}

TXMLNodeListPtr TXMLNodeList::Make(std::int64_t n) {
  TXMLNodeListPtr list(new (TXMLNodePool::Allocate(sizeof(TXMLNodeList))) TXMLNodeList);
  list->Preallocate(n);
  return list;
}

void TXMLNodeList::Init() {
  fNodeCount = 0;
  fMaxNode = 5;
  fNodes.clear();
  fNodes.resize(6);
}

void TXMLNodeList::Grow() {
  if (fNodeCount != fMaxNode) return;
  fMaxNode *= 2;
  // The spare entry is not doubled: 6 entries for capacity 5 become 11 for 10.
  fNodes.resize(2 * (fNodes.size() - 1) + 1);
}

void TXMLNodeList::Preallocate(std::int64_t n) {
  if (n < 1) n = 1;  // a capacity of 0 could never grow by doubling
  fNodeCount = 0;
  fMaxNode = n;
  fNodes.clear();
  fNodes.resize(static_cast<std::size_t>(n) + 1);
}
