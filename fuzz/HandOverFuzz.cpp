// The hand-over file that the relocated copy of a split install reads. A
// text taken is exactly what the writer makes of what was read, with a
// start folder that begins and ends with "/"; and whatever the writer
// writes reads back the same.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "installer/HandOver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto read = ReadHandOverText(text);
  FuzzSupport::ReachedOne("no hand-over", !read);
  if (read) {
    FuzzSupport::Require(HandOverText(*read) == text, "a hand-over taken is written back byte for byte");
    const std::string& folder = read->startFolder;
    FuzzSupport::Require(!folder.empty() && folder.front() == '/' && folder.back() == '/',
                         "the start folder is absolute");
  }
  // The input's thirds as the values of a hand-over.
  const std::size_t third = size / 3;
  HandOver written{"/" + std::string(text.substr(0, third)) + "/", size % 2 == 1,
                   std::string(text.substr(third, third)), std::string(text.substr(2 * third))};
  std::erase(written.choice, ',');
  const std::string writtenText = HandOverText(written);
  if (writtenText.size() <= kLongestHandOver) {
    FuzzSupport::Require(ReadHandOverText(writtenText) == written, "a written hand-over reads back the same");
  }
  return 0;
}
