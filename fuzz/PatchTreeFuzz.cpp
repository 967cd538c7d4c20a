// Patches merged into an installed folder. The input is a tree, one item a
// line: "f path text", "d path" or "l path target" for the patch folder,
// "F", "D" and "L" for the installed folder (whose own links may lead
// anywhere: they are the user's). Whatever the patch holds, nothing outside
// the installed folder is written, nothing of it is read into the folder,
// no link the patch leaves resolves outside, and the folder grows by at
// most one item for each item of the patch.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "installer/FolderContainment.h"
#include "installer/InstallerClock.h"
#include "installer/InstallerFiles.h"
#include "installer/SetwellStubWindow.h"
#include "tests/installer/ContainmentCheck.h"

namespace fs = std::filesystem;

namespace {

// What the files outside hold; no line of the input may carry it.
constexpr std::string_view kSecret = "SECRET";
constexpr std::size_t kMostLines = 64;
constexpr std::size_t kLongestPath = 200;

// Every wait of the patch's removal passes at once.
class LeapingClock : public InstallerClock {
 public:
  std::int64_t Ticks() override { return fNow += 60; }
  void RunPendingEvents() override {}

 private:
  std::int64_t fNow = 0;
};

// True when the relative path is plain and no level above its last is
// anything but a folder of its own, so that making it writes nowhere else.
bool CanMake(const fs::path& root, const std::string& relative) {
  if (relative.empty() || relative.size() > kLongestPath || relative[0] == '/') return false;
  const fs::path path(relative);
  fs::path level = root;
  for (auto part = path.begin(); part != path.end(); ++part) {
    if (*part == ".." || *part == "." || part->empty()) return false;
    level /= *part;
    if (std::next(part) == path.end()) break;
    std::error_code ec;
    const fs::file_type type = fs::symlink_status(level, ec).type();
    if (type != fs::file_type::directory && type != fs::file_type::not_found) return false;
  }
  std::error_code ec;
  return !fs::exists(fs::symlink_status(root / path, ec));
}

// Makes the items the input's lines name; the number made in the patch.
int MakeTrees(std::string_view input, const fs::path& patch, const fs::path& installed) {
  int patchItems = 0;
  std::size_t lines = 0;
  while (!input.empty() && lines++ < kMostLines) {
    const std::size_t end = std::min(input.find('\n'), input.size());
    std::string line(input.substr(0, end));
    input.remove_prefix(std::min(end + 1, input.size()));
    if (line.size() < 3 || line[1] != ' ' || line.find(kSecret) != std::string::npos) continue;
    const bool inPatch = line[0] >= 'a';
    const char kind = static_cast<char>(inPatch ? line[0] : line[0] - 'A' + 'a');
    const std::size_t space = line.find(' ', 2);
    const std::string path = line.substr(2, space == std::string::npos ? std::string::npos : space - 2);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    const fs::path root = inPatch ? patch : installed;
    if (!CanMake(root, path) || (kind != 'f' && kind != 'd' && kind != 'l')) continue;
    std::error_code ec;
    fs::create_directories((root / path).parent_path(), ec);
    if (kind == 'f') {
      std::ofstream(root / path, std::ios::binary) << rest;
    } else if (kind == 'd') {
      fs::create_directory(root / path, ec);
    } else if (!rest.empty()) {
      fs::create_symlink(rest, root / path, ec);
    }
    if (inPatch) patchItems += 1 + static_cast<int>(std::count(path.begin(), path.end(), '/'));
  }
  return patchItems;
}

bool HoldsSecret(const fs::path& folder) {
  for (const auto& [path, item] : TreeSnapshot(folder)) {
    if (item.rfind("file ", 0) == 0 && item.find(kSecret) != std::string::npos) return true;
  }
  return false;
}

SetwellStubWindow& PatchWindow() {
  // Made once: a window costs more than a patch. Never freed, like the
  // application it belongs to.
  static SetwellStubWindow* window = [] {
    SetInstallerClock(std::make_unique<LeapingClock>());
    return new SetwellStubWindow;
  }();
  return *window;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::ScopedQuietUI quiet;
  const fs::path parent = FuzzSupport::PrivateFolder() + "patch";
  const fs::path installed = parent / "Tool";
  const fs::path patch = parent / "ToolPatch";
  fs::create_directories(installed / "Docs");
  fs::create_directories(parent / "Outside/Deep");
  fs::create_directories(patch);
  std::ofstream(installed / "readme.txt") << "installed";
  std::ofstream(installed / "Docs/Guide.txt") << "guide";
  std::ofstream(parent / "Outside/secret.txt") << kSecret;
  std::ofstream(parent / "Outside/Deep/more.txt") << "more " << kSecret;
  std::ofstream(parent / "sibling.txt") << "sibling " << kSecret;
  const int patchItems = MakeTrees(std::string_view(reinterpret_cast<const char*>(data), size), patch, installed);

  const auto outsideBefore = TreeSnapshot(parent / "Outside");
  const auto installedBefore = TreeSnapshot(installed);
  const std::vector<std::string> escapingBefore = PathsResolvingOutside(installed);
  SetwellStubWindow& window = PatchWindow();
  window.fInstallationPatch = true;
  window.fTargetFolder = patch.string();
  window.ApplyInstallationPatch();
  // Each item the patch may not bring (a link that would lead outside) is
  // told as a failure; anything else told is a refusal the reader does not
  // declare, and a patch that tells nothing is taken.
  constexpr std::string_view kRefusals[] = {"Patch Failed: *"};
  for (const FakeUIServices::Shown& shown : quiet->fShown) FuzzSupport::Reached(kRefusals, shown.text);
  if (quiet->fShown.empty()) FuzzSupport::Reached(kRefusals, "");

  FuzzSupport::Require(TreeSnapshot(parent / "Outside") == outsideBefore, "nothing outside is written");
  std::ifstream sibling(parent / "sibling.txt");
  std::string siblingText((std::istreambuf_iterator<char>(sibling)), std::istreambuf_iterator<char>());
  FuzzSupport::Require(siblingText == "sibling " + std::string(kSecret), "the folder beside is untouched");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(parent)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  FuzzSupport::Require(names == std::vector<std::string>{"Outside", "Tool", "sibling.txt"},
                       "nothing is made beside the installed folder, and the patch folder goes");
  FuzzSupport::Require(ViewConst::IsRealFolder(installed.string()), "the installed folder stays a folder");
  FuzzSupport::Require(!HoldsSecret(installed), "nothing outside is read into the installed folder");
  const auto installedAfter = TreeSnapshot(installed);
  for (const std::string& path : PathsResolvingOutside(installed)) {
    const bool theUsers = std::find(escapingBefore.begin(), escapingBefore.end(), path) != escapingBefore.end() &&
                          installedBefore.at(path) == installedAfter.at(path);
    FuzzSupport::Require(theUsers, "no link the patch leaves resolves outside");
  }
  FuzzSupport::Require(installedAfter.size() <= installedBefore.size() + static_cast<std::size_t>(patchItems),
                       "the installed folder grows by no more than the patch holds");
  ViewConst::DeleteFolderOrApp(parent.string());
  return 0;
}
