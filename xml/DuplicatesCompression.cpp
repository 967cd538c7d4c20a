#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/NumberText.h"
#include "foundation/TextRoutines.h"
#include "foundation/Utf8.h"
#include "xml/TXMLNode.h"

// Line-repeat compression: a run of 11 or more equal, non-empty lines is
// written once as a REPEAT line that names the count, and unfolded on reading.
namespace {

constexpr std::size_t kLongestUnfoldedRun = 10;
constexpr std::string_view kOpening = "<REPEAT Count=";  // followed by a double quote
constexpr std::size_t kOpeningLength = 15;                // characters, with the quote
constexpr std::string_view kClosing = "</REPEAT>";
// An expansion never grows a text past this size, whatever count a file names:
// the size of the largest data file a chart reads, so that a few bytes cannot
// unfold into a tree of gigabytes.
constexpr std::size_t kMaxExpandedBytes = std::size_t(32) << 20;

std::vector<std::string> SplitAtCR(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t from = 0;
  for (std::size_t cr; (cr = text.find('\r', from)) != std::string::npos; from = cr + 1) {
    pieces.push_back(text.substr(from, cr - from));
  }
  pieces.push_back(text.substr(from));
  return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view lineEnd) {
  std::size_t size = 0;
  for (const auto& piece : pieces) size += piece.size() + lineEnd.size();
  std::string text;
  text.reserve(size);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) text += lineEnd;
    text += pieces[i];
  }
  return text;
}

std::string RepeatLine(const std::string& line, std::size_t count) {
  return std::string(kOpening) + '"' + std::to_string(count) + "\">" + line + std::string(kClosing);
}

bool IsRepeatLine(const std::string& piece) {
  return Utf8::EqualsIgnoreCase(Utf8::Mid(piece, 0, kOpening.size()), kOpening);
}

// The count and the line of a REPEAT line; false for a piece that is too
// short, has no count or names fewer than one copy.
bool ParseRepeatLine(const std::string& piece, std::size_t& count, std::string& line) {
  const std::string body = Utf8::Mid(piece, kOpeningLength, std::string::npos);
  const std::size_t quote = body.find('"');
  if (quote == std::string::npos) return false;
  const double named = ViewConst::MyStrToFloat(body.substr(0, quote));
  if (!(named >= 1)) return false;
  const std::size_t afterQuote = Utf8::Length(body.substr(0, quote)) + 2;
  const std::size_t length = Utf8::Length(body);
  if (length < afterQuote + kClosing.size()) return false;
  line = Utf8::Mid(body, afterQuote, length - afterQuote - kClosing.size());
  count = named > double(kMaxExpandedBytes) ? kMaxExpandedBytes + 1 : std::size_t(named);
  return true;
}

}  // namespace

void TXMLNode::DuplicatesCompress(std::string& text, bool windows, bool unixLines) {
  const std::vector<std::string> pieces = SplitAtCR(text);
  std::vector<std::string> kept;
  kept.reserve(pieces.size());
  for (std::size_t i = 0; i < pieces.size();) {
    std::size_t end = i + 1;
    if (!pieces[i].empty()) {
      while (end < pieces.size() && pieces[end] == pieces[i]) ++end;
    }
    const std::size_t run = end - i;
    if (run > kLongestUnfoldedRun) {
      kept.push_back(RepeatLine(pieces[i], run));
    } else {
      kept.insert(kept.end(), pieces.begin() + i, pieces.begin() + end);
    }
    i = end;
  }
  text = Join(kept, windows ? "\r\n" : unixLines ? "\n" : "\r");
}

void TXMLNode::DuplicatesExpand(std::string& text) {
  if (ViewConst::Pos(std::string(kOpening), text) == 0) return;
  const std::vector<std::string> pieces = SplitAtCR(text);
  // Built in place: one string for the whole text, not one for each copy of a line.
  std::string expanded;
  expanded.reserve(text.size());
  std::size_t bytes = text.size();
  bool first = true;
  auto append = [&](const std::string& line) {
    if (!first) expanded += '\r';
    expanded += line;
    first = false;
  };
  for (const std::string& piece : pieces) {
    std::size_t count = 0;
    std::string line;
    if (IsRepeatLine(piece) && ParseRepeatLine(piece, count, line)) {
      const std::size_t growth = (line.size() + 1) * count;
      if (growth <= kMaxExpandedBytes - std::min(bytes, kMaxExpandedBytes)) {
        bytes += growth;
        for (std::size_t i = 0; i < count; ++i) append(line);
        continue;
      }
    }
    append(piece);
  }
  text = std::move(expanded);
}
