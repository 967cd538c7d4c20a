#include "tests/common/StaleFiles.h"

#include <filesystem>
#include <system_error>

namespace StaleFiles {

void RemoveHome(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace StaleFiles
