#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class VyXML;

// One pass of the XML reader over a text: a byte scanner that hands out its
// tokens as views into the text, and an element builder that copies each
// name, value and text once, into its node. The state of the read (the text,
// its length, the budget for presized child lists) lives here, not in the
// nodes. Positions are 1-based byte positions into the text.
//
// Token kinds: 0 none, 1 start tag, 2 end tag, 3 CDATA section, 4 comment,
// 5 text run, 6 other markup (ignored).
class TXMLReader {
 public:
  // Reads the first len bytes of text (no more than it holds). "Count"
  // attributes may presize child lists for up to preallocateBudget children
  // in all.
  TXMLReader(std::string_view text, std::int64_t len, std::int64_t preallocateBudget);

  // The first top-level element; none when the text does not begin with a start tag.
  std::shared_ptr<VyXML> ReadRoot();

  // The next token at pos: its kind, and its text in s.
  void ProcessStr(std::int64_t& pos, std::string_view& s, std::int64_t& kind) const;
  // The markup token whose "<" is at pos; s is left as it was when the token has no text.
  void GetStrInside(std::int64_t& pos, std::string_view& s, std::int64_t& kind) const;
  // The bytes from pos up to the next ">", which pos is left on; at the text's
  // end, no ">": pos is past the end and s is left as it was.
  void GetInsideStr(std::int64_t& pos, std::string_view& s) const;
  // The element whose start-tag text is tag, with its content up to any end tag.
  std::shared_ptr<VyXML> ReadElement(std::int64_t& pos, std::string_view tag, std::int64_t depth);
  // A new element from a start-tag text; rest, when given, gets what no attribute took.
  std::shared_ptr<VyXML> CreateNodeAndAttributes(std::string_view tag, std::string* rest = nullptr);

 private:
  // ProcessStr's step, made inline into the element loop.
  [[gnu::always_inline]] inline void TakeToken(std::int64_t& pos, std::string_view& s, std::int64_t& kind) const;

  std::string_view fText;
  std::int64_t fLen;    // the length the caller gave
  std::int64_t fEnd;    // the bytes that are read: fLen, or fewer when the text is shorter
  std::int64_t fPreallocateBudget;
  std::int64_t fNodeBudget;  // nodes the read may still make (TXMLNode::kMaxReadNodes)
};
