// The setup files in the installer's bundle (their fields: SetupDataFields),
// their long texts and the custom labels.
#include <filesystem>
#include <string>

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
    reason = SetupDataFields::UnreadReason((resources / "Data").string(), why);
    return false;
  }
  const std::string setupText = Utf8::FromBytes(ReadSetupFile(resources / "TextData", why));
  ViewConst::DecryptStr(setupData);
  const SetupDataFields::FieldValues values = SetupDataFields::Cut(Utf8::FromBytes(setupData), setupText);
  reason = SetupDataFields::Refusal(values);
  if (!reason.empty()) return false;
  TakeSetup(values);
  return true;
}

void SetwellStubWindow::TakeSetup(const SetupDataFields::FieldValues& values) {
  for (const SetupDataFields::SetupField& field : SetupDataFields::Fields()) field.take(*this, values.Of(field));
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
