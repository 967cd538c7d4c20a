// The preferences file reader over any bytes. A file that is not a whole
// preferences file changes none of the eight values, and the writer never
// writes over it; a whole one is written and read back to the same values.
#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include "app/GlobalModule.h"
#include "app/Preferences.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::array<std::string*, 8> Values() {
  using namespace GlobalModule;
  return {&fDefaultAdvisorName, &fDefaultAdvisorBusinessName, &fDefaultAdvisorStreetAddress,
          &fDefaultAdvisorCityStateZip, &fDefaultAdvisorPhone, &fDefaultAdvisorEmail,
          &fDefaultAdvisorDisclosure, &fPrintPageOrder};
}

// The eight values joined, each closed by a byte no value read from a file holds.
std::string Joined() {
  std::string all;
  for (const std::string* value : Values()) all += *value + '\0';
  return all;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void SetKnownValues() {
  for (std::string* value : Values()) *value = "Known";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::ScopedQuietUI ui;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  GlobalModule::fPreferencePath = FuzzSupport::PrivateFolder() + "Tolv.ini";
  FuzzSupport::WriteBytes(GlobalModule::fPreferencePath, bytes);
  SetKnownValues();
  const std::string known = Joined();
  GlobalModule::PreferenceRead();
  FuzzSupport::Reached(GlobalModule::kPreferenceRefusals, GlobalModule::fPreferenceReadProblem);

  if (!GlobalModule::fPreferenceReadProblem.empty()) {
    FuzzSupport::RequireSame(Joined(), known, "a file not read whole changes no value");
    FuzzSupport::Require(!GlobalModule::PreferenceWrite(), "a file not read whole is not written over");
    FuzzSupport::RequireSame(FileBytes(GlobalModule::fPreferencePath), bytes,
                             "a file not read whole keeps its bytes");
    return 0;
  }
  const std::string read = Joined();
  FuzzSupport::Require(GlobalModule::PreferenceWrite(), "the values read are written");
  SetKnownValues();
  GlobalModule::PreferenceRead();
  FuzzSupport::Require(GlobalModule::fPreferenceReadProblem.empty(), "what the writer makes is read whole");
  FuzzSupport::RequireSame(Joined(), read, "written values read back the same");
  return 0;
}
