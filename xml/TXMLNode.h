#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xml/TXMLNodeList.h"

class VyXML;

// A node of the system's XML document tree. Node types: 1 element, 2 document
// object of the chart data files, 3 comment (its text in fValue), 4 element
// whose value is written as a CDATA section. Attribute 1 of an element is
// "Name", its tag. Children are shared references held by the node's child
// list; dropping the list, or the node, releases the children nothing else
// holds. A document object is a node whose first child is the root element.
//
// The operations are defined by topic: tree (TXMLNode.cpp), reader
// (TXMLNodeReader.cpp), writer (TXMLNodeWriter.cpp), identifier paths and
// large numbers (TXMLNodeIdentifier.cpp).
class TXMLNode {
 public:
  static constexpr std::int64_t kMaxAttributes = 26;
  // Elements nested deeper than this end a read, so that no text exhausts the stack.
  static constexpr std::int64_t kMaxReadDepth = 1000;

  TXMLNode() = default;
  virtual ~TXMLNode();
  TXMLNode(const TXMLNode&) = delete;
  TXMLNode& operator=(const TXMLNode&) = delete;

  // --- tree ---
  // Resets the node to an empty node of that type; the children are dropped.
  void InitNode(std::int64_t type);
  // Releases the whole subtree below the node, also below children that
  // something else still holds.
  void FreeNodes();
  // Replaces the value of the attribute of that name (case ignored) or
  // appends it; a 27th attribute is refused with a message.
  void SetAttribute(const std::string& name, const std::string& value);
  // "" when the node holds no attribute of that name (case ignored).
  std::string GetAttribute(std::string_view name) const;
  // Index 0 appends; k (1 to count + 1) makes the child child k.
  void InsertChildNode(std::int64_t index, std::shared_ptr<VyXML> child);
  // Removes child index (1 to count); the last removal drops the list.
  void DeleteChildNodeAt(std::int64_t index);
  std::shared_ptr<VyXML> CreateChildNode(std::int64_t index, std::int64_t type);
  // A type-4 child; nothing for an empty value.
  void CreateChildCDATANodeNameValue(const std::string& name, const std::string& value);
  // An element child; a value holding "<" or "&" is stored wrapped in CDATA markers.
  void CreateChildNodeNameValue(const std::string& name, const std::string& value);
  void CreateChildNodeNameIntValue(const std::string& name, std::int64_t value);
  void CreateChildNodeNameBoolValue(const std::string& name, bool value);
  void CreateChildNodeNamePointValue(const std::string& name, std::int64_t h, std::int64_t v);
  void CreateChildNodenameRectValue(const std::string& name, std::int64_t top, std::int64_t left,
                                    std::int64_t bottom, std::int64_t right);
  const std::string& GetValue() const { return fValue; }
  // The number the value begins with, truncated toward zero; 0 when none.
  std::int64_t GetIntValue() const;
  bool GetBoolValue() const;
  void GetPointValue(std::int64_t& h, std::int64_t& v) const;
  void GetRectValue(std::int64_t& top, std::int64_t& left, std::int64_t& bottom,
                    std::int64_t& right) const;
  // Start with index 0 and call until false; child gets child number index.
  bool IterateChildren(std::int64_t& index, std::shared_ptr<VyXML>& child) const;
  static bool ValueHasSpecialCharacters(std::string_view value);
  void SetValue(const std::string& value) { fValue = value; }
  // For count >= 1: a new empty child list prepared for count children.
  void PreallocateNodeList(std::int64_t count);

  // --- reader: byte positions count from 1 ---
  // Parses a text; its first top-level element becomes the last child.
  void ReadNodes(const std::string& text);
  // Reads the next token at pos into s and kind (see TXMLNodeReader.cpp).
  void ProcessStr(std::int64_t& pos, std::string& s, std::int64_t& kind);
  void GetStrInside(std::int64_t& pos, std::string& s, std::int64_t& kind);
  void GetInsideStr(std::int64_t& pos, std::string& s);
  // The element whose start-tag text is s, with its content up to any end tag.
  std::shared_ptr<VyXML> DoTag(std::int64_t& pos, std::string& s);
  // A new element from a start-tag text; s gets what no attribute took.
  std::shared_ptr<VyXML> CreateNodeAndAttributes(std::string& s);
  static bool GetNextAttribute(std::string& rest, std::string& name, std::string& value);

  // --- writer ---
  // The text of a node and its subtree; the root is written at level -1.
  std::string WriteNodes(const TXMLNode& node, std::int64_t level) const;
  std::string SetPrefixAttrs(const TXMLNode& node) const;
  // The text of the document: its first child at level -1.
  std::string WriteToString() const;

  // --- identifier paths and large numbers ---
  std::int64_t ParseNameFromIdentifier(std::string& identifier, std::string& name) const;
  std::string GetValueAtIdentifier(std::string identifier) const;
  bool SetValueAtIdentifier(std::string identifier, const std::string& value);
  void CreateChildNodeNameBigIntValue(const std::string& name, double number);
  double GetBigIntValue() const;

  std::int64_t fNodeType = 0;
  std::int64_t fAttributeCount = 0;
  std::vector<std::string> fAttributeNames;   // attribute i is entry i - 1
  std::vector<std::string> fAttributeValues;
  std::unique_ptr<TXMLNodeList> fNodeList;    // none while the node has no children
  std::string fValue;
  std::string fStr;                           // the text being parsed
  std::int64_t fLen = 0;                      // its length in bytes
  bool fAllowMultiByteChars = false;
  std::string fPassword;

 private:
  // Child slots that "Count" attributes may still preallocate in this read:
  // together no more than the text could hold, however large the counts.
  std::int64_t fPreallocateBudget = 0;

  std::shared_ptr<VyXML> AppendElement(const std::string& name);
  void MoveChildrenInto(std::vector<std::shared_ptr<VyXML>>& nodes);
  std::shared_ptr<VyXML> ReadElement(std::int64_t& pos, std::string& s, std::int64_t depth);
  void AppendNodes(std::string& out, const TXMLNode& node, std::int64_t level) const;
  void AppendPrefixAttrs(std::string& out, const TXMLNode& node) const;
};
