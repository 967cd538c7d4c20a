#pragma once
#include <memory>
#include <string>
#include <vector>

#include "xml/VyXML.h"
#include "xml/XMLMessage.h"

// Records the XML model's messages for the life of one test.
class RecordedMessages {
 public:
  RecordedMessages()
      : previous_(XMLMessage::SetHandler([this](const std::string& text) { texts.push_back(text); })) {}
  ~RecordedMessages() { XMLMessage::SetHandler(previous_); }

  std::vector<std::string> texts;

 private:
  XMLMessage::Handler previous_;
};

// The children of a node, in order.
inline std::vector<std::shared_ptr<VyXML>> Children(const TXMLNode& node) {
  std::vector<std::shared_ptr<VyXML>> children;
  std::int64_t index = 0;
  std::shared_ptr<VyXML> child;
  while (node.IterateChildren(index, child)) children.push_back(child);
  return children;
}

// The tags of a node's children joined by ",".
inline std::string ChildNames(const TXMLNode& node) {
  std::string names;
  for (const auto& child : Children(node)) {
    if (!names.empty()) names += ',';
    names += child->GetAttribute("Name");
  }
  return names;
}
