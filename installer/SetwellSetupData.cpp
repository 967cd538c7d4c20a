// The setup files in the installer's bundle (their fields: SetupDataFields),
// their long texts and the custom labels.
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/Files.h"
#include "foundation/Scramblers.h"
#include "foundation/TextRoutines.h"
#include "foundation/Utf8.h"
#include "installer/ProgramLocation.h"
#include "installer/SetupDataFields.h"
#include "installer/SetwellStubWindow.h"
#include "installer/UnicodeFromHex.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHtmlPrefix = "$HTML$";
constexpr std::uintmax_t kLargestSetupFile = 64ULL * 1024 * 1024;

// The bytes of a setup file: a regular file of at most 64 MB (read without
// waiting, so a FIFO or device there never blocks). "" when it cannot be
// read, with why.
std::string ReadSetupFile(const fs::path& path, std::string& why) {
  std::string bytes;
  if (!ViewConst::ReadRegularFile(path.string(), {.maxBytes = kLargestSetupFile, .followLink = true}, bytes, why)) {
    return {};
  }
  return bytes;
}

}  // namespace

bool SetwellStubWindow::ReadData() {
  std::string reason;
  return ReadData(reason);
}

bool SetwellStubWindow::ReadData(std::string& reason) {
  const std::string bundle = ProgramLocation::InstallerBundlePath();
  if (bundle.empty()) {
    reason = "Setwell runs from inside an installer bundle: no setup was found beside " +
             ProgramLocation::InstallerProgramPath() + ".";
    return false;
  }
  const fs::path resources = fs::path(bundle) / "Contents" / "Resources";
  std::string why;
  std::string setupData = ReadSetupFile(resources / "Data", why);
  if (setupData.empty()) {
    reason = "The setup file " + ViewConst::UnreadFileText((resources / "Data").string(), why);
    return false;
  }
  const std::string setupText = Utf8::FromBytes(ReadSetupFile(resources / "TextData", why));
  ViewConst::DecryptStr(setupData);
  setupData = Utf8::FromBytes(setupData);
  reason = SetupDataFields::Refusal(setupData, setupText);
  if (!reason.empty()) return false;
  TakeSetup(setupData, setupText);
  return true;
}

void SetwellStubWindow::TakeSetup(const std::string& setupData, const std::string& setupText) {
  using namespace SetupDataFields;
  const std::vector<std::string> data = FieldsOf(SetupFile::kData, setupData);
  const std::vector<std::string> text = FieldsOf(SetupFile::kText, setupText);
  for (const SetupField& field : Fields()) {
    field.take(*this, (field.file == SetupFile::kData ? data : text)[static_cast<std::size_t>(field.position - 1)]);
  }
}

std::string SetwellStubWindow::ReadPlainOrHtmlText(const std::string& field) const {
  if (ViewConst::Pos(kHtmlPrefix, field) > 0) {
    // The prefix is taken to open the field, wherever it was found.
    const std::string hex = Utf8::Mid(field, kHtmlPrefix.size(), std::string::npos);
    return ViewConst::UnicodeFromHex(ViewConst::ReplaceCh1WithCh2(hex, "|", "\n"));
  }
  return ViewConst::ReplaceCh1WithCh2(field, "|", "\n");
}

std::string SetwellStubWindow::CustomLabel(const std::string& builtIn, const std::string& label) const {
  return label.empty() ? builtIn : label;
}

std::string SetwellStubWindow::Label(std::int64_t i) const {
  return i >= 0 && static_cast<std::size_t>(i) < fLabels.size() ? fLabels[static_cast<std::size_t>(i)]
                                                                 : std::string();
}
