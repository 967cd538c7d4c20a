#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Scramblers.h"
#include "installer/ProgramLocation.h"
#include "installer/SetupDataFields.h"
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
    return Joined(SetupDataFields::SetupFile::kData, fields);
  }
  // The setup text with the given fields (from 1) set and the others empty.
  static std::string SetupText(const std::vector<std::pair<int, std::string>>& fields) {
    return Joined(SetupDataFields::SetupFile::kText, fields);
  }

  TempFolder fDir;
  std::string fBundle = fDir / "Setwell.app";
  std::string fResources = fBundle + "/Contents/Resources";

 private:
  // Every field of the file, as the reader cuts them; a field the file does
  // not have fails the test that writes it.
  static std::string Joined(SetupDataFields::SetupFile file, const std::vector<std::pair<int, std::string>>& fields) {
    std::vector<std::string> all(SetupDataFields::FieldCount(file));
    for (const auto& [n, value] : fields) {
      if (n < 1 || static_cast<std::size_t>(n) > all.size()) {
        ADD_FAILURE() << "The setup file \"" << SetupDataFields::FileName(file) << "\" has no field " << n;
        continue;
      }
      all[static_cast<std::size_t>(n - 1)] = value;
    }
    std::string text = all[0];
    for (std::size_t i = 1; i < all.size(); ++i) text += std::string(SetupDataFields::Separator(file)) + all[i];
    return text;
  }
};
