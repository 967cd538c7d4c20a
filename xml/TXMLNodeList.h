#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "xml/TXMLNodePool.h"

class VyXML;
class TXMLNodeList;

// Child lists and their entries come from the node pool, like the nodes.
struct TXMLNodeListDeleter {
  void operator()(TXMLNodeList* list) const noexcept;
};
using TXMLNodeListPtr = std::unique_ptr<TXMLNodeList, TXMLNodeListDeleter>;

// The ordered children of one XML node: child k (1-based) is fNodes[k - 1].
// The array always has fMaxNode + 1 entries; entries from fNodeCount on are
// not children. The node's operations read and change the fields directly.
class TXMLNodeList {
 public:
  // An empty list of capacity 5 (Init), or of capacity n (Preallocate, n >= 1).
  static TXMLNodeListPtr Make();
  static TXMLNodeListPtr Make(std::int64_t n);

  // An empty list of capacity 5, for a node's first child.
  void Init();
  // Doubles the capacity when the list is full.
  void Grow();
  // An empty list of capacity n (n >= 1).
  void Preallocate(std::int64_t n);

  std::int64_t fNodeCount = 0;
  std::int64_t fMaxNode = 0;
  std::vector<std::shared_ptr<VyXML>, TXMLNodeAllocator<std::shared_ptr<VyXML>>> fNodes;

 private:
  TXMLNodeList() = default;
};
