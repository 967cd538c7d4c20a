/*
 * Decides whether links under a folder lead out of it by resolving them on disk and comparing the
 * results with the resolved folder. EscapingLinks walks the tree and lists the offenders, and
 * RemoveEscapingLinks works from that list, sparing what the caller tolerates. NoLinkBelow and
 * LinkWouldStayInside answer beforehand, for a path about to be used and a link about to be made.
 * Nothing is cached, so an answer holds only for the disk as it stood during the call.
 */
#include "installer/FolderContainment.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace ViewConst {
namespace {

// A link named with a trailing "/" would be followed to its folder, so the slashes go; a lone "/"
// stays.
fs::path WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Compares whole components, so "/opt/ab" is not inside "/opt/a"; the root itself counts as
// inside.
bool LiesInside(const fs::path& path, const fs::path& root) {
  return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

// Where the link leads once every link on the way is followed; the part of
// the way that does not exist is taken as written. Empty when it cannot be
// resolved (a loop).
fs::path ResolvedLink(const fs::path& link, const fs::path& target) {
  std::error_code ec;
  // A relative target starts at the link's own folder: "../../y" in the link "/opt/a/lib/x" leads
  // to "/opt/y".
  const fs::path resolved = fs::weakly_canonical(target.is_absolute() ? target : link.parent_path() / target, ec);
  return ec ? fs::path() : resolved;
}

}  // namespace

bool IsRealFolder(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(WithoutTrailingSlashes(path), ec).type() == fs::file_type::directory;
}

std::vector<FoundLink> EscapingLinks(const std::string& folder) {
  std::vector<FoundLink> found;
  if (!IsRealFolder(folder)) return found;
  std::error_code ec;
  // A folder above may be a link, so the root is resolved too; otherwise resolved targets would
  // not match it.
  const fs::path root = fs::canonical(WithoutTrailingSlashes(folder), ec);
  if (ec) return found;
  for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (!it->is_symlink(ec)) continue;
    const fs::path target = fs::read_symlink(it->path(), ec);
    const fs::path resolved = ec ? fs::path() : ResolvedLink(it->path(), target);
    if (resolved.empty() || !LiesInside(resolved, root)) {
      found.push_back({it->path().lexically_relative(root).string(), target.string()});
    }
    // The loop condition tests ec, so the error of one unreadable link, already listed above, must
    // not end the walk.
    ec.clear();
  }
  std::sort(found.begin(), found.end(), [](const FoundLink& a, const FoundLink& b) { return a.path < b.path; });
  return found;
}

std::vector<std::string> RemoveEscapingLinks(const std::string& folder, const std::vector<FoundLink>& tolerated) {
  std::vector<std::string> removed;
  const fs::path root = WithoutTrailingSlashes(folder);
  for (const FoundLink& link : EscapingLinks(folder)) {
    // Path and target must both match, so a tolerated link that now points elsewhere is removed.
    if (std::find(tolerated.begin(), tolerated.end(), link) != tolerated.end()) continue;
    std::error_code ec;
    fs::remove(root / link.path, ec);
    removed.push_back(link.path);
  }
  return removed;
}

bool NoLinkBelow(const std::string& folder, const std::string& relative) {
  const fs::path below(relative);
  if (below.is_absolute()) return false;
  fs::path level = WithoutTrailingSlashes(folder);
  for (const fs::path& part : below) {
    if (part == "..") return false;
    if (part.empty() || part == ".") continue;
    level /= part;
    std::error_code ec;
    const fs::file_type type = fs::symlink_status(level, ec).type();
    if (type == fs::file_type::not_found) return true;
    if (type == fs::file_type::symlink) return false;
  }
  return true;
}

bool LinkWouldStayInside(const std::string& folder, const std::string& linkPath, const std::string& target) {
  std::error_code ec;
  const fs::path root = fs::canonical(WithoutTrailingSlashes(folder), ec);
  if (ec) return false;
  // Only the folder part of linkPath is used, so the link need not exist yet; with a trailing "/"
  // the parent would be the link path itself.
  const fs::path resolved = ResolvedLink(WithoutTrailingSlashes(linkPath), target);
  return !resolved.empty() && LiesInside(resolved, root);
}

}  // namespace ViewConst
