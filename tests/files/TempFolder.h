#pragma once
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A fresh folder under the test's private temporary area, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolv-files-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    fRoot = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(fRoot, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Absolute path of a name inside the folder.
  std::string operator/(const std::string& name) const { return (fRoot / name).string(); }
  const std::filesystem::path& Root() const { return fRoot; }

 private:
  std::filesystem::path fRoot;
};

inline void PutFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The file's bytes, those read before a failed read: a file of /proc whose
// process ends while it is read fails with ESRCH, which a stream iterator
// would throw, and a stream's own read turns into its failure state.
inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  char block[4096];
  while (in.read(block, sizeof block) || in.gcount() > 0) bytes.append(block, static_cast<std::size_t>(in.gcount()));
  return bytes;
}
