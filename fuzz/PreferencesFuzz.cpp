// The preferences file reader over any bytes.
#include <string>

#include "app/GlobalModule.h"
#include "app/Preferences.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::ScopedQuietUI ui;
  GlobalModule::fPreferencePath = FuzzSupport::PrivateFolder() + "Tolv.ini";
  FuzzSupport::WriteBytes(GlobalModule::fPreferencePath,
                          std::string_view(reinterpret_cast<const char*>(data), size));
  GlobalModule::PreferenceRead();
  return 0;
}
