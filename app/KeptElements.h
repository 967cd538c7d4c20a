#pragma once
#include <string>
#include <vector>

#include "xml/VyXML.h"

// Elements of a case or preferences file that its reader does not know: a
// key or section of a later version, or one written by hand. Each is kept
// as read, with all it holds, under the section it stood in, so that the
// writer puts it back after the elements it writes itself and a save loses
// nothing the program did not change. An element whose names the writer
// would not write back as read (left by broken markup) is not kept.
class KeptElements {
public:
  // Keeps a copy of element, after those kept before for the section.
  void Keep(const std::string& section, const TXMLNode& element);
  // Appends to parent copies of the elements kept for the section, in the
  // order they were kept.
  void AppendTo(TXMLNode& parent, const std::string& section) const;
  void Clear();

private:
  VyXML fElements;                    // the copies, as children
  std::vector<std::string> fSections;  // the section of child k + 1
};
