// The setup files in the installer's bundle, their long texts and the custom labels.
#include <filesystem>

#include "foundation/Fields.h"
#include "foundation/Files.h"
#include "foundation/NumberText.h"
#include "foundation/Paths.h"
#include "foundation/Scramblers.h"
#include "foundation/TextRoutines.h"
#include "foundation/Utf8.h"
#include "installer/ProgramLocation.h"
#include "installer/SetwellStubWindow.h"
#include "installer/UnicodeFromHex.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDataSeparator = "$|~";
constexpr std::string_view kTextSeparator = "|#|";
constexpr std::string_view kHtmlPrefix = "$HTML$";
constexpr std::uintmax_t kLargestSetupFile = 64ULL * 1024 * 1024;

// Field n (from 1) of the fields; "" for a field the text does not reach.
const std::string& SetupField(const std::vector<std::string>& fields, std::size_t n) {
  static const std::string kNoField;
  return n >= 1 && n <= fields.size() ? fields[n - 1] : kNoField;
}

bool IsOne(const std::string& field) { return field == "1"; }

// A pixel field "pixels,width,height": the whole field goes to pixels first,
// then, when it is not empty, each part to its own property.
void TakePixelField(const std::string& field, std::string& pixels, std::int64_t& width,
                    std::int64_t& height) {
  pixels = field;
  if (field.empty()) return;
  height = ViewConst::MyStrToInt(ViewConst::NthField(field, ",", 3));
  width = ViewConst::MyStrToInt(ViewConst::NthField(field, ",", 2));
  pixels = ViewConst::NthField(field, ",", 1);
}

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
  TakeSetup(Utf8::FromBytes(setupData), setupText);
  return true;
}

void SetwellStubWindow::TakeSetup(const std::string& setupData, const std::string& setupText) {
  const auto data = ViewConst::SplitFields(setupData, kDataSeparator);
  fTimeStamp = SetupField(data, 1);
  fApplicationFolder = IsOne(SetupField(data, 2));
  fExecuteAfterName = SetupField(data, 3);
  TakePixelField(SetupField(data, 4), fLogoPixelStr, fLogoWidth, fLogoHeight);
  TakePixelField(SetupField(data, 6), fPicturePixelStr, fPictureWidth, fPictureHeight);
  fPromptToReplace = IsOne(SetupField(data, 7));
  fExecuteBeforeName = SetupField(data, 8);
  TakePixelField(SetupField(data, 9), fBackgroundPixelStr, fBackgroundWidth, fBackgroundHeight);
  fEncryptionLen = ViewConst::MyStrToInt(SetupField(data, 10));
  fCenterMessage = IsOne(SetupField(data, 11));

  const auto text = ViewConst::SplitFields(setupText, kTextSeparator);
  fAgreement = ReadPlainOrHtmlText(SetupField(text, 1));
  fMessage = SetupField(text, 2);
  fURLActual = SetupField(text, 3);
  fURLDisplayed = SetupField(text, 4);
  fInfo = ReadPlainOrHtmlText(SetupField(text, 5));
  fLabels = ViewConst::SplitFields(SetupField(text, 6), "|");
  fTargetFolder = SetupField(text, 7);
  fCopyright = SetupField(text, 8);
  fWindowTitle = SetupField(text, 9);
  fDesktopAlias = ViewConst::MyStrToInt(SetupField(text, 10));
  fAliasTarget = SetupField(text, 11);
  fAliasName = SetupField(text, 12);
  fInstallationPatch = IsOne(SetupField(text, 13));
  fInstallChoices = SetupField(text, 22);
  fInstallOptions = SetupField(text, 23);
  fMinOS = SetupField(text, 24);
  fMinRAM = SetupField(text, 25);
  fCompletionURL = SetupField(text, 26);
  fPreInstallNotes = ReadPlainOrHtmlText(SetupField(text, 27));
  fPostInstallNotes = ReadPlainOrHtmlText(SetupField(text, 28));
  fPostCopy = SetupField(text, 29);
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
