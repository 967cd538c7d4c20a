#pragma once
#include <string>
#include <vector>

// What keeps an installed folder to itself: its links are resolved on disk,
// through other links too, and one that leads outside the folder goes.
namespace ViewConst {

// A link under a folder: its path relative to the folder and its target as
// written.
struct FoundLink {
  std::string path;
  std::string target;
  bool operator==(const FoundLink&) const = default;
};

// The links under the folder, at any depth and never entered, that resolve
// outside it or cannot be resolved, sorted by path. None when the folder is
// missing or is itself a link.
std::vector<FoundLink> EscapingLinks(const std::string& folder);

// Removes every link of EscapingLinks but those tolerated (found there before
// a merge, so not the merge's doing); the paths of the removed ones, sorted.
std::vector<std::string> RemoveEscapingLinks(const std::string& folder,
                                             const std::vector<FoundLink>& tolerated = {});

// A folder itself is at the path, not a link to one.
bool IsRealFolder(const std::string& path);

// True when no level of the relative path below the folder is a link, so
// that nothing placed there or taken from there goes through one; false for
// an absolute path or one with "..".
bool NoLinkBelow(const std::string& folder, const std::string& relative);

// True when a link at the path with this target would resolve inside the
// folder, as things stand on disk.
bool LinkWouldStayInside(const std::string& folder, const std::string& linkPath, const std::string& target);

}  // namespace ViewConst
