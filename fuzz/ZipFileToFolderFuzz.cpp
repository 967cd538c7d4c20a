// Zip archives expanded into a folder: whatever the archive holds, nothing
// may appear beside the folder, nothing under it may resolve outside it, and
// the expansion ends within its limits. Each input is expanded twice: into a
// folder, and as a payload whose folder "out" the archive itself must make.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "installer/FolderContainment.h"
#include "installer/InstallerFiles.h"
#include "installer/ZipFileToFolder.h"
#include "platform/FakeUIServices.h"
#include "tests/installer/ContainmentCheck.h"

namespace {

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void ExpandOnce(const std::string& parent, bool asPayload) {
  const std::string folder = parent + "out";
  std::string reason;
  const bool expanded = asPayload ? ViewConst::ZipFileToFolder(parent + "archive.zip", parent, false, reason, "out")
                                  : ViewConst::ZipFileToFolder(parent + "archive.zip", folder, true, reason);
  FuzzSupport::Require(expanded || !reason.empty(), "a refusal gives a reason");
  std::vector<std::string> names = NamesIn(parent);
  names.erase(std::remove(names.begin(), names.end(), "out"), names.end());
  FuzzSupport::Require(names == std::vector<std::string>{"archive.zip"}, "nothing is written beside the folder");
  if (asPayload && expanded) FuzzSupport::Require(ViewConst::IsRealFolder(folder), "a payload makes its own folder");
  if (ViewConst::IsRealFolder(folder)) {
    FuzzSupport::Require(PathsResolvingOutside(folder).empty(), "nothing under the folder resolves outside it");
  }
  ViewConst::DeleteFolderOrApp(folder);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::ScopedQuietUI quiet;
  ViewConst::SetZipExpansionLimits({8 << 20, 1000, 8 << 20});
  const std::string parent = FuzzSupport::PrivateFolder() + "expand/";
  std::filesystem::create_directories(parent);
  FuzzSupport::WriteBytes(parent + "archive.zip", std::string_view(reinterpret_cast<const char*>(data), size));
  ExpandOnce(parent, false);
  ExpandOnce(parent, true);
  ViewConst::DeleteFolderOrApp(parent);
  return 0;
}
