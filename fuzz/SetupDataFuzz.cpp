// The installer's setup files as read from its bundle: the scrambled setup
// data, the setup text with its long texts in plain and hex form, and the
// custom labels. The first byte says where the input is cut into the two
// files. Every property read must be valid UTF-8.
#include <filesystem>
#include <string>

#include "foundation/Scramblers.h"
#include "foundation/Utf8.h"
#include "fuzz/FuzzSupport.h"
#include "installer/ProgramLocation.h"
#include "installer/SetwellStubWindow.h"
#include "platform/FakeUIServices.h"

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
  FuzzSupport::Require(window.ReadData() == (cut > 0), "ReadData takes any setup data that is not empty");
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
