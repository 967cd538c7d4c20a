// The installer's setup files as read from its bundle: the scrambled setup
// data, the setup text with its long texts in plain and hex form, and the
// custom labels. The first byte says where the input is cut into the two
// files. ReadData takes the files exactly when the setup data is not empty
// and no field holds a value its row of the fields' table refuses; every
// property read must be valid UTF-8.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Scramblers.h"
#include "foundation/Utf8.h"
#include "fuzz/FuzzSupport.h"
#include "installer/ProgramLocation.h"
#include "installer/SetupDataFields.h"
#include "installer/SetwellStubWindow.h"
#include "tests/fakes/FakeUIServices.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ScopedFakeUI fake;
  const std::size_t cut = FuzzSupport::TakeByte(data, size) * size / 256;
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const std::string bundle = FuzzSupport::PrivateFolder() + "Setwell.app";
  const std::string resources = bundle + "/Contents/Resources/";
  std::filesystem::create_directories(resources);
  FuzzSupport::WriteBytes(resources + "Data", ViewConst::Encrypt(input.substr(0, cut)));
  FuzzSupport::WriteBytes(resources + "TextData", input.substr(cut));
  ProgramLocation::SetInstallerProgramPath(bundle + "/Contents/MacOS/setwell");

  SetwellStubWindow window;
  std::string reason;
  const bool read = window.ReadData(reason);
  const std::string refusal = SetupDataFields::Refusal(SetupDataFields::Cut(
      Utf8::FromBytes(std::string(input.substr(0, cut))), Utf8::FromBytes(std::string(input.substr(cut)))));
  FuzzSupport::Require(read == (cut > 0 && refusal.empty()),
                       "ReadData takes setup data that is not empty, unless the table refuses a field");
  const std::vector<std::string> refusals = SetupDataFields::Refusals();
  FuzzSupport::Reached(std::vector<std::string_view>(refusals.begin(), refusals.end()), reason);
  for (const std::string* text : {&window.fTimeStamp, &window.fLogoPixelStr, &window.fAgreement,
                                  &window.fInfo, &window.fPreInstallNotes, &window.fPostInstallNotes,
                                  &window.fMinOS}) {
    FuzzSupport::Require(Utf8::IsValid(*text), "setup properties are UTF-8");
  }
  for (const std::string& label : window.fLabels) {
    FuzzSupport::Require(Utf8::IsValid(label), "custom labels are UTF-8");
  }
  FuzzSupport::Require(Utf8::IsValid(window.ReadPlainOrHtmlText(Utf8::FromBytes(input))),
                       "long texts decode to UTF-8");
  return 0;
}
