/*
 * Splits path texts at "/" and ".", filters characters out of file names and rewrites slash paths
 * as colon paths. ExtractFileExt and ChangeFileExt share one search, so they agree on where an
 * extension starts, and CleanName puts each character through IsSpecial. Nothing is kept between
 * calls. Results follow from the arguments alone, except in CocoaToCarbonPath, which also asks Qt
 * for the root volume's label.
 */
#include "foundation/Paths.h"

#include <QStorageInfo>
#include <string_view>

#include "foundation/Messages.h"
#include "foundation/TextRoutines.h"
#include "foundation/Utf8.h"
#include "foundation/ViewConst.h"

namespace ViewConst {
namespace {

constexpr std::size_t kCleanNameLimit = 200;  // characters

// Byte offset of the extension's "." in the last component, npos without one.
std::size_t ExtensionStart(const std::string& path) {
  // Searching for both characters at once keeps a dot in a folder name from counting: in "/a.b/c"
  // the last hit is the slash, so there is no extension. In ".profile" the dot is at 0 and the
  // whole name is the extension.
  const std::size_t hit = path.find_last_of("/.");
  return hit != std::string::npos && path[hit] == '.' ? hit : std::string::npos;
}

// Name of the start-up volume: the root file system's label; Linux often has none.
std::string StartupVolumeName() { return QStorageInfo::root().name().toStdString(); }

std::string ColonForm(const std::string& path) { return ReplaceCh1WithCh2(path, "/", ":"); }

}  // namespace

std::string GetPathSeparator() { return "/"; }

std::string ExtractFilePath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ExtractFileName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtractFileExt(const std::string& path) {
  const std::size_t dot = ExtensionStart(path);
  return dot == std::string::npos ? std::string() : path.substr(dot);
}

std::string ChangeFileExt(const std::string& path, const std::string& ext) {
  const std::size_t dot = ExtensionStart(path);
  return (dot == std::string::npos ? path : path.substr(0, dot)) + ext;
}

void DropTrailingPathSeparator(std::string& path) {
  // Removes one "/" at most, so "a//" becomes "a/" and "/" becomes the empty text.
  if (!path.empty() && path.back() == '/') path.pop_back();
}

std::string DirectoryPathExtract(const std::string& path, std::int64_t n) {
  DebugConsole("DPE0");
  std::int64_t found = 0;
  std::size_t from = 0;
  DebugConsole("DPE1");
  while (found < n) {
    const std::size_t slash = path.find('/', from);
    DebugConsole("DPE2");
    if (slash == std::string::npos) break;
    if (++found == n) {
      DebugConsole("DPE3");
      return path.substr(0, slash);
    }
    from = slash + 1;
  }
  DebugConsole("DPE3");
  // Reached when the n-th "/" was not found. "/a/b" holds two, so n = 2 gives "/a" above, n = 3
  // the whole path here and n = 4 the empty text; n = 0 also ends empty.
  return found == n - 1 ? path : std::string();
}

bool IsSpecial(const std::string& ch) {
  static constexpr std::string_view kSpecial = ":;=-+()[]<>{}%.,*/#&^|";
  // The size test keeps a character of several bytes from being judged by its first byte.
  return ch.size() == 1 && kSpecial.find(ch[0]) != std::string_view::npos;
}

std::string CleanName(const std::string& name) {
  // The cut comes before the filtering, so 5 special characters among the first 200 leave 195;
  // later characters do not move up.
  const std::string cut = Utf8::Mid(name, 0, kCleanNameLimit);
  std::string clean;
  for (std::size_t pos = 0; pos < cut.size();) {
    const std::size_t start = pos;
    Utf8::Next(cut, pos);
    const std::string ch = cut.substr(start, pos - start);
    if (!IsSpecial(ch)) clean += ch;
  }
  return clean;
}

std::string CocoaToCarbonPath(const std::string& path) {
  static constexpr std::string_view kVolumes = "/Volumes/";
  if (path.empty()) return {};
  std::string result = path;
  // Pos counts from 1, so 1 means that the path starts with the prefix.
  if (Pos(kVolumes, path) == 1) {
    const std::string rest = path.substr(kVolumes.size());
    const std::size_t slash = rest.find('/');
    if (slash == std::string::npos || slash == 0) {
      result = rest;
    } else if (rest.substr(0, slash) == StartupVolumeName()) {
      // The start-up volume's own path: drop the volume part and name the disk in front below.
      result = rest.substr(slash);
    } else {
      result = ColonForm(rest);
    }
  }
  // Also serves paths outside "/Volumes/": with a start-up volume "Disk", "/a/b" becomes
  // "Disk:a:b". A relative path gets here without a leading "/" and keeps its slashes.
  if (!result.empty() && result.front() == '/') result = ColonForm(StartupVolumeName() + result);
  return result;
}

bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace ViewConst
