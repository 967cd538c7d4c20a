#pragma once
#include <string>
#include <utility>
#include <vector>

#include "foundation/Scramblers.h"
#include "installer/ProgramLocation.h"
#include "tests/installer/InstallerTestSupport.h"

// An installer bundle "Setwell.app" in a temporary folder, taken by the
// installer as its own while the object lives.
class SetupBundleFolder {
 public:
  SetupBundleFolder() {
    std::filesystem::create_directories(fResources);
    ProgramLocation::SetInstallerProgramPath(fBundle + "/Contents/MacOS/setwell");
  }
  ~SetupBundleFolder() { ProgramLocation::SetInstallerProgramPath(""); }

  void PutData(const std::string& text) const { PutFile(fResources + "/Data", ViewConst::Encrypt(text)); }
  void PutText(const std::string& text) const { PutFile(fResources + "/TextData", text); }

  // Setup data with the given fields (from 1) set and the others empty.
  static std::string SetupData(const std::vector<std::pair<int, std::string>>& fields) {
    return Joined(fields, 12, "$|~");
  }
  // The setup text with the given fields (from 1) set and the others empty.
  static std::string SetupText(const std::vector<std::pair<int, std::string>>& fields) {
    return Joined(fields, 29, "|#|");
  }

  TempFolder fDir;
  std::string fBundle = fDir / "Setwell.app";
  std::string fResources = fBundle + "/Contents/Resources";

 private:
  static std::string Joined(const std::vector<std::pair<int, std::string>>& fields, std::size_t count,
                            const std::string& separator) {
    std::vector<std::string> all(count);
    for (const auto& [n, value] : fields) all[static_cast<std::size_t>(n - 1)] = value;
    std::string text = all[0];
    for (std::size_t i = 1; i < all.size(); ++i) text += separator + all[i];
    return text;
  }
};
