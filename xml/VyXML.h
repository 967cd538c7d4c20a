#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "xml/TXMLNode.h"

// The kit's public XML node class, the one every node of a tree is. It adds no
// data; its operations hand their work to the node operations. Adding
// operations append a child to this node; reading operations read this node.
class VyXML : public TXMLNode {
 public:
  void AddBool(const std::string& name, bool value);
  void AddInt(const std::string& name, std::int64_t value);
  void AddPoint(const std::string& name, std::int64_t h, std::int64_t v);
  void AddRect(const std::string& name, std::int64_t top, std::int64_t left, std::int64_t bottom,
               std::int64_t right);
  void AddStr(const std::string& name, const std::string& text);
  // Appends an unnamed element child and returns it.
  std::shared_ptr<VyXML> AddNode();
  std::string Attribute(std::string_view name) const { return GetAttribute(name); }
  void Attribute(const std::string& name, const std::string& value) { SetAttribute(name, value); }
  bool EachChild(std::int64_t& position, std::shared_ptr<VyXML>& child) const {
    return IterateChildren(position, child);
  }
  bool GetBool() const { return GetBoolValue(); }
  std::int64_t GetInt() const { return GetIntValue(); }
  void GetPoint(std::int64_t& h, std::int64_t& v) const { GetPointValue(h, v); }
  void GetRect(std::int64_t& top, std::int64_t& left, std::int64_t& bottom, std::int64_t& right) const {
    GetRectValue(top, left, bottom, right);
  }
  std::string GetStr() const { return GetValue(); }
  // Resets this node to an element with no attributes, children or value.
  void Init() { InitNode(1); }
  // Parses the text; its first top-level element is appended as a child.
  void ReadFromString(std::string& text) { ReadNodes(text); }
  void ReadFromString(const std::string& text) { ReadNodes(text); }
};
