#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class VyXML;

// The ordered children of one XML node: child k (1-based) is fNodes[k - 1].
// The array always has fMaxNode + 1 entries; entries from fNodeCount on are
// not children. The node's operations read and change the fields directly.
class TXMLNodeList {
 public:
  TXMLNodeList();

  // An empty list of capacity 5, for a node's first child.
  void Init();
  // Doubles the capacity when the list is full.
  void Grow();
  // An empty list of capacity n (n >= 1).
  void Preallocate(std::int64_t n);

  std::int64_t fNodeCount = 0;
  std::int64_t fMaxNode = 0;
  std::vector<std::shared_ptr<VyXML>> fNodes;
};
