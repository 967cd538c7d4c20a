#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class VyXML;

// A growable list of texts addressed 1 to the count. Slot 0 of the storage is
// never an item; the capacity is the highest slot. Removing items keeps the
// vacated slots' texts until something overwrites them.
//
// The XML form (WriteXMLNode, ReadXMLNode) is defined in xml/StrListXML.cpp,
// since the foundation library cannot depend on the XML model: whoever calls
// it links the xml library.
class StrList {
 public:
  virtual ~StrList() = default;

  // Ascending exchange sort in place; byte order when exact, else ignoring case.
  void AlphabetizeStr(bool exact);
  // The item at a position, or "" outside 1 to the count.
  std::string GetStr(std::int64_t position) const;
  void PutStr(std::int64_t position, const std::string& text);
  void AddStr(const std::string& text);
  // Inserts so that the text becomes item position (clamped to 1..count+1).
  void AddStrAt(const std::string& text, std::int64_t position);
  void MoveStr(std::int64_t from, std::int64_t to);
  void DelStr(std::int64_t position);
  // Iteration from position 1: yields the item and advances; false at the end.
  bool EachStrDo(std::int64_t& position, std::string& text) const;
  // As EachStrDo, yielding the items from the last to the first.
  bool ReverseEachStrDo(std::int64_t& position, std::string& text) const;
  std::int64_t CountStr() const { return fCount; }
  bool HasStr(std::string_view text, bool exact) const;
  // As HasStr; the position gets each compared item's position.
  bool HasStrAt(std::string_view text, bool exact, std::int64_t& position) const;
  void WriteXMLNode(const std::string& name, VyXML& parent) const;
  void ReadXMLNode(const VyXML& node);
  // Appends the other list's items; nothing for a missing list; may be this list.
  void CopyList(const StrList* other);
  void Clear();
  std::string RemoveLeaderStrs(std::int64_t position);
  void AddLeaderStrs(std::string_view text, std::int64_t position);
  std::int64_t FindRealIndex(std::int64_t n) const;
  // Capacity exactly n when n exceeds the count.
  void Preallocate(std::int64_t n);
  // Position of the first item equal byte for byte, or -1.
  std::int64_t IndexOf(std::string_view text) const;
  void SetCount(std::int64_t n);
  std::string Compress(std::string_view separator);
  void Expand(std::string_view text, std::string_view separator);

  std::int64_t fCount = 0;
  std::vector<std::string> fStrArray;  // slots 0 to fNumAllocated
  std::int64_t fNumAllocated = 0;

 private:
  void EnsureCapacity(std::int64_t count);
  void Resize(std::int64_t capacity);
  bool FindEqualLength(std::string_view text, bool exact, std::int64_t& position) const;
};
