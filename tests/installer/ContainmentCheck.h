#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>
#include <vector>

// What every expansion must leave: nothing under the install root resolves
// outside it. The walk never enters a link; each link met is resolved, with
// the links on its way. The paths below the root that lead outside, or the
// root itself when it is no folder of its own.
inline std::vector<std::string> PathsResolvingOutside(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::symlink_status(root, ec).type() != fs::file_type::directory) return {root.string() + " is no folder"};
  const fs::path real = fs::canonical(root);
  std::vector<std::string> outside;
  for (fs::recursive_directory_iterator it(real, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_symlink()) continue;
    std::error_code resolving;
    const fs::path resolved = fs::weakly_canonical(it->path(), resolving);
    if (resolving || std::mismatch(real.begin(), real.end(), resolved.begin(), resolved.end()).first != real.end()) {
      outside.push_back(it->path().lexically_relative(real).string());
    }
  }
  return outside;
}

// Every item under a folder, links not entered: its path mapped to its kind
// and content (a file's bytes, a link's target), to tell whether anything
// there changed.
inline std::map<std::string, std::string> TreeSnapshot(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> items;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string path = it->path().lexically_relative(folder).string();
    if (it->is_symlink()) {
      items[path] = "link " + fs::read_symlink(it->path()).string();
    } else if (it->is_directory()) {
      items[path] = "folder";
    } else if (it->is_regular_file()) {
      std::ifstream in(it->path(), std::ios::binary);
      items[path] = "file " + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
      items[path] = "other";
    }
  }
  return items;
}
