// The XML text reader: any text is read, the tree written, and the written
// text read again. When every name in the tree is of the kind the program
// writes, the written text must read back as the same tree, so writing it
// again gives the same text. (Names the reader takes from broken markup, such
// as an empty tag, need not survive: the program never writes them.)
#include <string>

#include "fuzz/FuzzSupport.h"
#include "xml/VyXML.h"

namespace {

// The written text of the text's tree; plain tells whether all its names are plain.
std::string ReadAndWrite(const std::string& text, bool& plain) {
  VyXML document;
  document.Init();
  document.ReadFromString(text);
  plain = document.HasPlainNames();
  std::string written = document.WriteToString();
  document.FreeNodes();
  return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::ScopedQuietUI ui;
  bool plain = false, ignored = false;
  const std::string written = ReadAndWrite(std::string(reinterpret_cast<const char*>(data), size), plain);
  const std::string again = ReadAndWrite(written, ignored);
  // The reader refuses nothing: any text gives a tree.
  FuzzSupport::Reached({}, "");
  if (plain) FuzzSupport::RequireSame(again, written, "written XML reads back as the same tree");
  return 0;
}
