// The XML file reader: line ends, REPEAT lines, deflated tag names, the
// declaration and document type, and the password envelope, as a document
// file is read from disk. The first byte chooses a password and tag-name
// inflation.
#include <string>

#include "foundation/FolderItem.h"
#include "foundation/GlobalsVy.h"
#include "fuzz/FuzzSupport.h"
#include "xml/VyXML.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::ScopedQuietUI ui;
  const std::uint8_t mode = FuzzSupport::TakeByte(data, size);
  const std::string path = FuzzSupport::PrivateFolder() + "document.xml";
  FuzzSupport::WriteBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));

  GlobalsVy::gXmlDeflate = (mode & 1) != 0;
  VyXML document;
  document.Init();
  if (mode & 2) document.fPassword = "Password";
  std::string lineEnd;
  document.ReadFromFile(FolderItem(path), lineEnd);
  // The reader refuses nothing: a file it cannot read gives an empty document.
  FuzzSupport::Reached({}, "");
  (void)document.WriteToString();
  document.FreeNodes();
  GlobalsVy::gXmlDeflate = false;
  return 0;
}
