#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/FolderItem.h"
#include "xml/TXMLAttributeArray.h"
#include "xml/TXMLNodeList.h"
#include "xml/TXMLSpareText.h"
#include "xml/TXMLText.h"

class VyXML;

// A node of the system's XML document tree. Node types: 1 element, 2 document
// object of the chart data files, 3 comment (its text in fValue), 4 element
// whose value is written as a CDATA section. Attribute 1 of an element is
// "Name", its tag. Children are shared references held by the node's child
// list; dropping the list, or the node, releases the children nothing else
// holds. A document object is a node whose first child is the root element.
//
// The operations are defined by topic: tree (TXMLNode.cpp), reader
// (TXMLNodeReader.cpp, over a TXMLReader), writer (TXMLNodeWriter.cpp),
// identifier paths and large numbers (TXMLNodeIdentifier.cpp).
class TXMLNode {
 public:
  static constexpr std::int64_t kMaxAttributes = TXMLAttributeArray::kFullSize;
  // Elements nested deeper than this end a read, so that no text exhausts the stack.
  static constexpr std::int64_t kMaxReadDepth = 1000;
  // A read ends once it has made this many nodes, so that a small file
  // (REPEAT lines) cannot unfold into a tree larger than memory.
  static constexpr std::int64_t kMaxReadNodes = 1'000'000;
  // The file readers read only a regular file of at most this size (a link
  // is followed to one); anything else reads as nothing.
  static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t(32) << 20;

  TXMLNode() = default;
  virtual ~TXMLNode();
  TXMLNode(const TXMLNode&) = delete;
  TXMLNode& operator=(const TXMLNode&) = delete;

  // --- tree ---
  // The one place where the tree makes its nodes: a new, empty VyXML.
  static std::shared_ptr<VyXML> NewNode();
  // Resets the node to an empty node of that type; the children are dropped.
  void InitNode(std::int64_t type);
  // Releases the whole subtree below the node, also below children that
  // something else still holds.
  void FreeNodes();
  // Replaces the value of the attribute of that name (case ignored) or
  // appends it; a 27th attribute is refused with a message.
  void SetAttribute(std::string_view name, std::string_view value);
  // The code points of the names of attributes 1 to fAttributeCount.
  using AttributeCodePoints = std::array<std::size_t, kMaxAttributes>;
  // SetAttribute for a reader that knows how many code points each name
  // has (codePoints, which it keeps for the node): a held name is compared
  // only when it is as long as the new one, since names of different lengths
  // never match. So an element's attributes cost time linear in their text.
  // False when the attribute was dropped.
  bool SetCountedAttribute(std::string_view name, std::size_t nameCodePoints, std::string_view value,
                           AttributeCodePoints& codePoints);
  // "" when the node holds no attribute of that name (case ignored).
  std::string GetAttribute(std::string_view name) const;
  // Index 0 appends; k (1 to count + 1) makes the child child k.
  void InsertChildNode(std::int64_t index, std::shared_ptr<VyXML> child);
  // InsertChildNode with index 0, in fewer steps: the reader's way of adding.
  void AppendChild(std::shared_ptr<VyXML>&& child) {
    if (fNodeList && fNodeList->fNodeCount < fNodeList->fMaxNode) {
      fNodeList->fNodes[static_cast<std::size_t>(fNodeList->fNodeCount++)] = std::move(child);
    } else {
      InsertChildNode(0, std::move(child));
    }
  }
  // Removes child index (1 to count); the last removal drops the list.
  void DeleteChildNodeAt(std::int64_t index);
  std::shared_ptr<VyXML> CreateChildNode(std::int64_t index, std::int64_t type);
  // A type-4 child; nothing for an empty value.
  void CreateChildCDATANodeNameValue(const std::string& name, const std::string& value);
  // An element child; a value holding "<" or "&" is stored as CDATA sections.
  void CreateChildNodeNameValue(const std::string& name, const std::string& value);
  void CreateChildNodeNameIntValue(const std::string& name, std::int64_t value);
  void CreateChildNodeNameBoolValue(const std::string& name, bool value);
  void CreateChildNodeNamePointValue(const std::string& name, std::int64_t h, std::int64_t v);
  void CreateChildNodenameRectValue(const std::string& name, std::int64_t top, std::int64_t left,
                                    std::int64_t bottom, std::int64_t right);
  std::string GetValue() const { return fValue.str(); }
  // The number the value begins with, truncated toward zero; 0 when none.
  std::int64_t GetIntValue() const;
  bool GetBoolValue() const;
  void GetPointValue(std::int64_t& h, std::int64_t& v) const;
  void GetRectValue(std::int64_t& top, std::int64_t& left, std::int64_t& bottom,
                    std::int64_t& right) const;
  // Start with index 0 and call until false; child gets child number index.
  bool IterateChildren(std::int64_t& index, std::shared_ptr<VyXML>& child) const;
  static bool ValueHasSpecialCharacters(std::string_view value);
  // Appends the value as CDATA text: "<![CDATA[" value "]]>", with each
  // "]]>" inside split over two adjacent sections ("]]" ends one, ">"
  // begins the next), which the reader joins again.
  static void AppendCDataSections(std::string& out, std::string_view value);
  // Names of tags and attributes compare ignoring case.
  static bool SameName(std::string_view a, std::string_view b);
  // A tag or attribute name of the kind the program itself writes: not
  // empty, no whitespace and none of < > / " =. Only such names read back
  // as written.
  static bool IsPlainName(std::string_view name);
  // Every tag and attribute name of the node's elements, its own and those
  // below it, is plain: the written text of such a tree reads back as a tree
  // that is written the same.
  bool HasPlainNames() const;
  // Appends a copy of node and of everything below it: types, attributes,
  // values and children.
  void AppendCopy(const TXMLNode& node);
  void SetValue(const std::string& value) { fValue.assign(value); }
  // For count >= 1: a new empty child list prepared for count children.
  void PreallocateNodeList(std::int64_t count);

  // --- reader: byte positions count from 1 ---
  // Parses a text; its first top-level element becomes the last child. The
  // text is read where it stands, uncopied; fLen gets its length.
  void ReadNodes(std::string& text);
  void ReadNodes(const std::string& text);
  // The scanner's steps over fStr (the first fLen bytes); see TXMLReader.
  // Reads the next token at pos into s and kind.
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

  // --- files (TXMLNodeFiles.cpp, SafeSave.cpp, ResourceFiles.cpp) ---
  // Every writer replaces its file atomically and returns true only when the
  // file now holds the document: false for no item, no text or a failed write,
  // which leaves the old file whole.
  // Reads the file, reports its line-end kind, expands REPEAT lines, parses.
  void ReadFromFile(const std::optional<FolderItem>& item, std::string& lineEnd);
  bool WriteToFile(const std::optional<FolderItem>& item, const std::string& fileType,
                   const std::string& lineEnd);
  // Replaces a password envelope in text by its unscrambled content.
  void ReadEncryptedStr(std::string& text);
  // Reads the file at a path (a bare name: in the application's folder) as it stands.
  void ReadXMLRW(const std::string& path, bool readWrite);
  void ReadXML(const std::string& path);
  bool WriteXML(const std::string& path, const std::string& fileType);
  // Saves with a backup "Previous_" + name kept while the file is replaced.
  bool WriteToFileSafe(const std::optional<FolderItem>& item, const std::string& fileType,
                       const std::string& lineEnd, bool keepPrevious);
  // The same, dropping the tree once its text is made; a failure sets gReadWriteError.
  bool WriteToFileSafeAndFree(const std::optional<FolderItem>& item, const std::string& fileType,
                              const std::string& lineEnd, bool keepPrevious);
  bool WriteToFileWithResource(const std::optional<FolderItem>& item, const std::string& fileType,
                               const std::string& lineEnd, std::string& resource);
  void ReadFromFileWithResource(const std::optional<FolderItem>& item, std::string& lineEnd,
                                std::string& resource);
  void ReadFromFileStripExtra(const std::optional<FolderItem>& item, std::string& lineEnd,
                              const std::string& tag);

  // --- line-repeat compression (DuplicatesCompression.cpp) ---
  // Folds each run of 11 or more equal, non-empty lines into one REPEAT line
  // and joins the lines with CR LF (windows), LF (unixLines) or CR.
  static void DuplicatesCompress(std::string& text, bool windows, bool unixLines);
  static void DuplicatesExpand(std::string& text);

  // --- tag-name compression (NameDeflation.cpp), switched by gXmlDeflate ---
  static void DeflateNamesStart(TXMLNode& root);
  static void DeflateNames(TXMLNode& node);
  static std::int64_t DeflateFindID(const std::string& name);
  static void DeflateNamesEnd(std::string& text);
  static void InflateNamesStart(std::string& text);
  static void InflateNames(TXMLNode& node);
  static std::string DeflateIntToTag(std::int64_t n);
  static std::int64_t DeflateTagToInt(const std::string& tag);

  std::int64_t fNodeType = 0;
  std::int64_t fAttributeCount = 0;
  TXMLAttributeArray fAttributeNames;         // attribute i is entry i - 1
  TXMLAttributeArray fAttributeValues;
  TXMLNodeListPtr fNodeList;                  // none while the node has no children
  TXMLText fValue;
  TXMLSpareText fStr;                         // the text the scanner steps read
  std::int64_t fLen = 0;                      // its length in bytes
  bool fAllowMultiByteChars = false;
  TXMLSpareText fPassword;

 private:
  std::shared_ptr<VyXML> AppendElement(const std::string& name);
  // Appends an attribute not held yet; a 27th is dropped with the message (false).
  bool AppendAttribute(std::string_view name, std::string_view value);
  void MoveChildrenInto(std::vector<std::shared_ptr<VyXML>>& nodes);
  void AppendNodes(std::string& out, const TXMLNode& node, std::int64_t level) const;
  void AppendPrefixAttrs(std::string& out, const TXMLNode& node) const;

  // File helpers: the document's text as the file writers make it, that text
  // in the password envelope when the document has a password, the parse of
  // a prepared fStr, and the shared body of the two safe saves.
  std::string DocumentFileText();
  std::string Enveloped(const std::string& text) const;
  void ParsePreparedText();
  static void SkipPrologAndDocumentType(std::string& text, bool declarationAnywhere);
  // bytes := the file of the item within kMaxFileBytes; false when there is none.
  static bool ReadDocumentBytes(const std::optional<FolderItem>& item, std::string& bytes);
  bool SafeSave(const std::optional<FolderItem>& item, const std::string& lineEnd, bool keepPrevious,
                bool freeTree);
};
