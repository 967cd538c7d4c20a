/*
 * Works out folders from the environment, Qt and the path of the running program, each ending in a
 * slash so that a name can be appended directly. ApplicationFolderOf and ResourcesFolderOf only
 * cut up the text they are given and never look at the disk; their partners without an argument
 * pass them ProgramPath().
 */
#include "platform/Folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace Folders {
namespace {

// An empty path becomes "/", so a caller for which empty means "not set" has to test for that
// first.
std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "/" : path.substr(0, slash + 1);
}

constexpr std::string_view kContents = "/Contents/";

}  // namespace

std::string Home() { return WithSlash(QDir::homePath().toStdString()); }

std::string Preferences() {
  const std::string xdg = Environment("XDG_CONFIG_HOME");
  // A relative value is ignored like a missing one, which keeps the result absolute.
  if (!xdg.empty() && xdg.front() == '/') return WithSlash(xdg);
  return Home() + ".config/";
}

std::string Applications() { return Home() + "Applications/"; }

std::string Desktop() {
  return WithSlash(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString());
}

std::string Temporary() {
  // Only a folder that is there: a missing or relative $TMPDIR must never
  // turn into the root or the current folder.
  const std::string tmpdir = Environment("TMPDIR");
  std::error_code ec;
  // With ec given, a path that cannot be examined counts as no folder instead of throwing.
  if (!tmpdir.empty() && tmpdir.front() == '/' && std::filesystem::is_directory(tmpdir, ec)) return WithSlash(tmpdir);
  return "/tmp/";
}

std::string ProgramPath() { return QCoreApplication::applicationFilePath().toStdString(); }

std::string ApplicationFolderOf(const std::string& programPath) {
  const auto contents = programPath.find(kContents);
  if (contents == std::string::npos) return FolderOf(programPath);
  // "/x/Name.app/Contents/MacOS/prog" is cut to "/x/Name.app", of which FolderOf keeps "/x/".
  return FolderOf(programPath.substr(0, contents));  // the folder holding "Name.app"
}

std::string ApplicationFolder() { return ApplicationFolderOf(ProgramPath()); }

std::string ResourcesFolderOf(const std::string& programPath) {
  const auto contents = programPath.find(kContents);
  if (contents == std::string::npos) return FolderOf(programPath) + "Resources/";
  return programPath.substr(0, contents) + "/Contents/Resources/";
}

std::string ResourcesFolder() { return ResourcesFolderOf(ProgramPath()); }

}  // namespace Folders
