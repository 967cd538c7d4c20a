/*
 * Derives the installer's bundle and resources paths from one program path, which a test may
 * replace, and picks how an item of the bundle is started. Starting an item and reporting its
 * command resolve the executable through the same step, so they differ only for items handed to
 * the desktop.
 */
#include "installer/ProgramLocation.h"

#include <unistd.h>

#include <QStandardPaths>

#include <filesystem>
#include <system_error>

#include "foundation/TextRoutines.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "platform/UIServices.h"

namespace ProgramLocation {
namespace {

std::string& PathSetForTests() {
  static std::string path;
  return path;
}

bool IsExecutableFile(const std::filesystem::path& path) {
  std::error_code ec;
  // Folders commonly pass X_OK too, so the regular-file test keeps a bundle's folder from counting
  // as a program; with the error code, a missing path gives false instead of throwing.
  return std::filesystem::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

// The executable an item of the bundle runs: the item itself, or the
// executable of a bundle ("X.app/Contents/MacOS/X"); "" for any other item.
std::string ExecutableOf(const std::string& path) {
  const std::filesystem::path item(path);
  // The stem drops the last extension: "Tool.app" gives "Tool.app/Contents/MacOS/Tool".
  const std::filesystem::path bundled = item / "Contents" / "MacOS" / item.stem();
  if (IsExecutableFile(item)) return item.string();
  if (IsExecutableFile(bundled)) return bundled.string();
  return {};
}

}  // namespace

std::string InstallerProgramPath() {
  const std::string& path = PathSetForTests();
  return path.empty() ? Folders::ProgramPath() : path;
}

void SetInstallerProgramPath(const std::string& path) { PathSetForTests() = path; }

std::string InstallerBundlePath() {
  const std::string executable = InstallerProgramPath();
  const auto found = ViewConst::FoldedSearch("/Contents").FindIn(executable);
  // For "/Apps/Setup.app/Contents/MacOS/Setup" the match begins at 15, leaving "/Apps/Setup.app";
  // a match at 0 would leave no bundle path.
  if (!found || found.begin == 0) return {};
  const std::string bundle = executable.substr(0, found.begin);
  std::error_code ec;
  return std::filesystem::is_directory(bundle, ec) ? bundle : std::string();
}

std::string InstallerResourcesFolder() {
  const std::string bundle = InstallerBundlePath();
  // Without the empty check, a missing bundle would yield "/Contents/Resources/" at the filesystem
  // root.
  return bundle.empty() ? std::string() : bundle + "/Contents/Resources/";
}

bool OpenBundleProgram(const std::string& path) {
  const std::string executable = ExecutableOf(path);
  if (!executable.empty()) return StartDetached(executable, {});
  return UI().OpenDocument(path);
}

std::vector<std::string> CommandOf(const std::string& path) {
  const std::string executable = ExecutableOf(path);
  if (!executable.empty()) return {executable};
  const QString opener = QStandardPaths::findExecutable("xdg-open");
  if (opener.isEmpty()) return {};
  return {opener.toStdString(), path};
}

}  // namespace ProgramLocation
