// The case file reader over the input as it stands (scrambled bytes, read from
// a file) and over the input scrambled, so that the XML reader sees the plain
// bytes too. A refused input changes nothing of the open case; an accepted one
// is within the case's bounds, the model runs on it in all three return
// sequences, and what the writer makes of it is read back to the same bytes.
#include <string>

#include "app/CaseFile.h"
#include "app/CaseReturns.h"
#include "app/GlobalModule.h"
#include "foundation/Scramblers.h"
#include "fuzz/FuzzSupport.h"
#include "model/TolvModel.h"

namespace {

// The model that the case file reads its returns into, as the main window is.
TolvModel& Model() {
  static TolvModel model;
  [[maybe_unused]] static const bool registered = (SetCaseReturns(&model), true);
  return model;
}

// The case open before each read, so that a refused read can be told apart.
std::string OpenKnownCase() {
  GlobalModule::SetNewCaseValues();
  GlobalModule::fFirstName1 = "Open";
  Model().fReturnValues = {};
  Model().fReturnValues[1] = 7;
  return GlobalModule::CaseFileBytes();
}

void CheckRead(bool accepted, const std::string& refusal, const std::string& before) {
  FuzzSupport::Reached(GlobalModule::kCaseFileRefusals, accepted ? "" : refusal);
  const std::string after = GlobalModule::CaseFileBytes();
  if (!accepted) {
    FuzzSupport::RequireSame(after, before, "a refused file leaves the open case as it was");
    return;
  }
  GlobalModule::HoldCaseWithinBounds();
  FuzzSupport::RequireSame(GlobalModule::CaseFileBytes(), after, "a read case is within its bounds");
  for (TReturnSequence sequence : {TReturnSequence::kLinear, TReturnSequence::kRandom, TReturnSequence::kInverse}) {
    Model().fDetailSequence = sequence;
    Model().RunModel();
  }
  std::string why;
  FuzzSupport::Require(GlobalModule::ReadCaseFileBytes(after, why), "what the writer makes of a case reads back");
  FuzzSupport::RequireSame(GlobalModule::CaseFileBytes(), after, "a written case reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::ScopedQuietUI ui;
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  std::string before = OpenKnownCase();
  GlobalModule::fClientDataPath = FuzzSupport::PrivateFolder() + "Case.tolv";
  FuzzSupport::WriteBytes(GlobalModule::fClientDataPath, bytes);
  std::string why;
  CheckRead(GlobalModule::ClientDataRead(why), why, before);

  before = OpenKnownCase();
  why.clear();
  CheckRead(GlobalModule::ReadCaseFileBytes(ViewConst::Encrypt(bytes), why), why, before);
  return 0;
}
