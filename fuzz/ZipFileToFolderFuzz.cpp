// Zip archives expanded into a folder: whatever the archive holds, nothing
// may appear beside the folder, and the expansion ends within its limits.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "installer/InstallerFiles.h"
#include "installer/ZipFileToFolder.h"
#include "platform/FakeUIServices.h"

namespace {

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ScopedFakeUI fake;
  ViewConst::SetZipExpansionLimits({8 << 20, 1000});
  const std::string parent = FuzzSupport::PrivateFolder() + "expand/";
  const std::string folder = parent + "out";
  std::filesystem::create_directories(folder);
  FuzzSupport::WriteBytes(parent + "archive.zip", std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<std::string> before = NamesIn(parent);

  std::string reason;
  const bool expanded = ViewConst::ZipFileToFolder(parent + "archive.zip", folder, true, reason);
  FuzzSupport::Require(expanded || !reason.empty(), "a refusal gives a reason");
  FuzzSupport::Require(NamesIn(parent) == before, "nothing is written beside the folder");
  ViewConst::DeleteFolderOrApp(parent);
  return 0;
}
