// The checks of the machine made at start: write access to the Applications
// folder, then the system version and memory that the setup asks for.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "foundation/FolderItem.h"
#include "foundation/TextRoutines.h"
#include "foundation/ViewConst.h"
#include "installer/InstallerFiles.h"
#include "installer/SetwellStubWindow.h"
#include "installer/SystemInfo.h"
#include "platform/UIServices.h"

namespace fs = std::filesystem;

namespace {

struct MinimumSystem {
  std::string_view keyword;
  std::int64_t minor;  // of major version 10
  std::string_view message;
};

constexpr MinimumSystem kMinimumSystems[] = {
    {"MacOS10.7", 7, "Mac OS X 10.7 or later is required."},
    {"MacOS10.8", 8, "Mac OS X 10.8 or later is required."},
    {"MacOS10.9", 9, "Mac OS X 10.9 or later is required."},
    {"MacOS10.10", 10, "Mac OS X 10.10 or later is required."},
    {"MacOS10.11", 11, "Mac OS X 10.11 or later is required."},
    {"MacOS10.12", 12, "Mac OS X 10.12 or later is required."},
    {"MacOS10.13", 13, "Mac OS X 10.13 or later is required."},
};

struct MinimumMemory {
  std::string_view keyword;
  std::int64_t megabytes;  // fails below this
  std::string_view message;
};

constexpr MinimumMemory kMinimumMemories[] = {
    {"250MB", 250, "250 MB RAM is required."},
    {"500MB", 500, "500 MB RAM is required."},
    {"1GB", 1000, "1 GB RAM is required."},
    {"2GB", 2000, "2 GB RAM is required."},
    {"4GB", 4000, "4 GB RAM is required."},
    {"8GB", 8000, "8 GB RAM is required."},
    {"16GB", 16000, "16 GB RAM is required."},
    {"32GB", 32000, "32 GB RAM is required."},
};

constexpr std::string_view kProbeName = "X-XXXXXX.txt";  // six letters replaced, ".txt" kept
constexpr int kProbeSuffixLength = 4;

bool CannotInstall() {
  UI().MessageBox("Cannot Install" + ViewConst::gLineBreak + ViewConst::gLineBreak +
                  "An Administrator account is required to run this installer.");
  return false;
}

}  // namespace

bool SetwellStubWindow::CheckAdminAccount() {
  const auto folder = ViewConst::GetApplicationFolder();
  if (!folder) return CannotInstall();
  // A missing Applications folder is made only by an install: the probe
  // then goes to the nearest folder above it that is there, where it
  // would be made.
  fs::path probed = folder->Path();
  std::error_code ec;
  while (!fs::exists(fs::symlink_status(probed, ec)) && probed.has_relative_path()) probed = probed.parent_path();
  if (!fs::is_directory(probed, ec)) return CannotInstall();
  // A probe of its own: made exclusively under a fresh name (so never through
  // a link, and never over an item that was there), and the only file deleted.
  std::string probe = (probed / std::string(kProbeName)).string();
  const int fd = ::mkstemps(probe.data(), kProbeSuffixLength);
  if (fd < 0) return CannotInstall();
  ::close(fd);
  if (!ViewConst::FileExists(probe)) return CannotInstall();
  if (::unlink(probe.c_str()) != 0) return CannotInstall();
  return true;
}

bool SetwellStubWindow::CheckMinOSorRAM() {
  const SystemInfo& system = TheSystemInfo();
  const std::int64_t memory = system.MemoryMegabytes().value_or(0);
  const auto majorRead = system.MajorVersion();
  const std::int64_t major = majorRead.value_or(0);
  const std::int64_t minor = majorRead ? system.MinorVersion().value_or(0) : 0;

  bool result = true;
  for (const MinimumSystem& row : kMinimumSystems) {
    if (ViewConst::NonCaseMatch(fMinOS, row.keyword) && (major < 10 || (major == 10 && minor < row.minor))) {
      UI().MessageBox(std::string(row.message));
      result = false;
    }
  }
  for (const MinimumMemory& row : kMinimumMemories) {
    if (ViewConst::NonCaseMatch(fMinRAM, row.keyword) && memory < row.megabytes) {
      UI().MessageBox(std::string(row.message));
      result = false;
    }
  }
  return result;
}
