// The kernel's mount table as the installer reads it to tell whether a
// folder lies on a disc. Whatever the text, the mount found for a path must
// hold that path: its mount point a whole-component prefix of it.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "installer/DiscDrive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view table(reinterpret_cast<const char*>(data), size);
  for (const std::string path : {"/", "/media/cd/Data#2", "/media/my disc", "/a/b/c"}) {
    const auto mount = MountHolding(table, path);
    FuzzSupport::ReachedOne("no mount holds the path", !mount);
    if (!mount) continue;
    const std::string& point = mount->mountPoint;
    const bool holds = point == "/" || (path.compare(0, point.size(), point) == 0 &&
                                        (path.size() == point.size() || path[point.size()] == '/'));
    FuzzSupport::Require(holds, "the mount found holds the path");
  }
  return 0;
}
