#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

// A text of an XML node (an attribute's name or value, the node's value) in
// 16 bytes: up to 15 bytes are held inline, a longer text lies in the node
// pool (TXMLNodePool), beside the nodes of its document, so that reading a
// document costs no heap allocation for each of its texts. It reads like a
// std::string_view and converts to std::string; assigning replaces the text.
class TXMLText {
 public:
  static constexpr std::size_t kInlineSize = 15;

  TXMLText() { SetInlineSize(0); }
  explicit TXMLText(std::string_view text) : TXMLText() { assign(text); }
  TXMLText(const TXMLText& other) : TXMLText(other.view()) {}
  TXMLText(TXMLText&& other) noexcept {
    std::memcpy(fBytes, other.fBytes, sizeof fBytes);
    other.SetInlineSize(0);
  }
  TXMLText& operator=(const TXMLText& other) {
    if (this != &other) assign(other.view());
    return *this;
  }
  TXMLText& operator=(TXMLText&& other) noexcept {
    if (this != &other) {
      Release();
      std::memcpy(fBytes, other.fBytes, sizeof fBytes);
      other.SetInlineSize(0);
    }
    return *this;
  }
  TXMLText& operator=(std::string_view text) { return assign(text); }
  TXMLText& operator=(const std::string& text) { return assign(text); }
  TXMLText& operator=(const char* text) { return assign(std::string_view(text)); }
  ~TXMLText() { Release(); }

  // Replaces the text; the new text may be a part of the old one.
  TXMLText& assign(std::string_view text) {
    if (text.size() > kInlineSize || !IsInline()) return AssignElsewhere(text);
    CopySmall(fBytes, text.data(), text.size());
    SetInlineSize(text.size());
    return *this;
  }
  void clear() { assign({}); }

  const char* data() const { return IsInline() ? fBytes : OutOfLineData(); }
  std::size_t size() const { return IsInline() ? kInlineSize - Tag() : OutOfLineSize(); }
  bool empty() const { return size() == 0; }
  std::string_view view() const { return {data(), size()}; }
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }
  explicit operator std::string() const { return str(); }

  friend bool operator==(const TXMLText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const TXMLText& a, const TXMLText& b) { return a.view() == b.view(); }
  friend std::string operator+(std::string a, const TXMLText& b) { return a.append(b.view()); }
  friend std::string operator+(const char* a, const TXMLText& b) { return std::string(a).append(b.view()); }
  friend std::ostream& operator<<(std::ostream& out, const TXMLText& text) { return out << text.view(); }

 private:
  // The last byte tells the form: kInlineSize - size for an inline text (0
  // to 15), kOutOfLine for a text elsewhere, whose pointer and size fill
  // the first 12 bytes.
  static constexpr unsigned char kOutOfLine = 0xFF;

  unsigned char Tag() const { return static_cast<unsigned char>(fBytes[kInlineSize]); }
  bool IsInline() const { return Tag() != kOutOfLine; }
  void SetInlineSize(std::size_t size) { fBytes[kInlineSize] = static_cast<char>(kInlineSize - size); }
  const char* OutOfLineData() const {
    const char* p;
    std::memcpy(&p, fBytes, sizeof p);
    return p;
  }
  std::size_t OutOfLineSize() const {
    std::uint32_t size;
    std::memcpy(&size, fBytes + sizeof(char*), sizeof size);
    return size;
  }
  // Copies up to 15 bytes with a few fixed-size moves instead of a call:
  // every load comes before the stores, as the bytes may be our own.
  static void CopySmall(char* to, const char* from, std::size_t n) {
    if (n >= 8) {
      std::uint64_t head, tail;
      std::memcpy(&head, from, 8);
      std::memcpy(&tail, from + n - 8, 8);
      std::memcpy(to, &head, 8);
      std::memcpy(to + n - 8, &tail, 8);
    } else if (n >= 4) {
      std::uint32_t head, tail;
      std::memcpy(&head, from, 4);
      std::memcpy(&tail, from + n - 4, 4);
      std::memcpy(to, &head, 4);
      std::memcpy(to + n - 4, &tail, 4);
    } else if (n > 0) {
      const char first = from[0], middle = from[n / 2], last = from[n - 1];
      to[0] = first;
      to[n / 2] = middle;
      to[n - 1] = last;
    }
  }
  // assign for a long text, or over a long one.
  TXMLText& AssignElsewhere(std::string_view text);
  void Release() {
    if (!IsInline()) FreeElsewhere();
  }
  void FreeElsewhere();

  alignas(char*) char fBytes[kInlineSize + 1];
};
