// The case file reader over the input as it stands (scrambled bytes) and over
// the input scrambled, so that the XML reader sees the plain bytes too.
#include <string>

#include "app/CaseFile.h"
#include "app/GlobalModule.h"
#include "foundation/Scramblers.h"
#include "fuzz/FuzzSupport.h"

namespace {

void ReadCase(const std::string& bytes) {
  FuzzSupport::WriteBytes(GlobalModule::fClientDataPath, bytes);
  GlobalModule::ClientDataRead();
  FuzzSupport::Require(GlobalModule::fDuration >= GlobalModule::kMinDuration &&
                           GlobalModule::fDuration <= GlobalModule::kMaxDuration,
                       "a read case keeps its duration within bounds");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::ScopedQuietUI ui;
  GlobalModule::fClientDataPath = FuzzSupport::PrivateFolder() + "Case.tolv";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  ReadCase(bytes);
  ReadCase(ViewConst::Encrypt(bytes));
  return 0;
}
