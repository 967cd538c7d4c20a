#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

// A text that few nodes hold (the text a document reads, its password): no
// more than a null pointer until it is first given a value, so that the
// hundreds of thousands of nodes of a tree do not each carry an empty string.
// It reads and converts like the std::string it holds.
class TXMLSpareText {
 public:
  TXMLSpareText& operator=(std::string text) {
    Text() = std::move(text);
    return *this;
  }

  std::string& Text() {
    if (!fText) fText = std::make_unique<std::string>();
    return *fText;
  }
  const std::string& Text() const { return fText ? *fText : Empty(); }

  operator std::string&() { return Text(); }
  operator const std::string&() const { return Text(); }
  operator std::string_view() const { return Text(); }

  bool empty() const { return Text().empty(); }
  std::size_t size() const { return Text().size(); }
  std::string substr(std::size_t pos, std::size_t count = std::string::npos) const {
    return Text().substr(pos, count);
  }

 private:
  static const std::string& Empty() {
    static const std::string empty;
    return empty;
  }

  std::unique_ptr<std::string> fText;
};
