// Zip archives expanded into a folder: whatever the archive holds, nothing
// may appear beside the folder, nothing under it may resolve outside it, and
// the expansion ends within its limits. When the archive is accepted, every
// file it holds equals what libarchive's reader streams for that entry, read
// whole without a warning, so a damaged entry that is installed shows. Each
// input is expanded twice: into a folder, and as a payload whose folder
// "out" the archive itself must make.
#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "installer/FolderContainment.h"
#include "installer/InstallerFiles.h"
#include "installer/ZipEntryNames.h"
#include "installer/ZipFileToFolder.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/installer/ContainmentCheck.h"

namespace {

// An entry's path with "." and empty levels dropped; "" for the folder itself.
std::string PlainPath(const std::string& name) {
  std::string path;
  for (std::size_t start = 0; start <= name.size();) {
    const std::size_t slash = std::min(name.find('/', start), name.size());
    const std::string part = name.substr(start, slash - start);
    if (!part.empty() && part != ".") path += (path.empty() ? "" : "/") + part;
    start = slash + 1;
  }
  return path;
}

// The files an accepted archive leaves, by path: each file entry's bytes as
// the reader streams them (none for an entry of size 0, which is not read).
// A later entry replaces what stood at its path and below it, and the files
// standing where it needs folders.
std::map<std::string, std::string> StreamedFiles(const std::string& archivePath) {
  const ViewConst::ScopedUtf8Locale utf8;
  std::map<std::string, std::string> files;
  archive* reader = archive_read_new();
  archive_read_support_format_zip(reader);
  FuzzSupport::Require(archive_read_open_filename(reader, archivePath.c_str(), 64 * 1024) == ARCHIVE_OK,
                       "an accepted archive opens");
  archive_entry* entry = nullptr;
  for (int status; (status = archive_read_next_header(reader, &entry)) != ARCHIVE_EOF;) {
    FuzzSupport::Require(status == ARCHIVE_OK && archive_entry_pathname(entry), "an accepted entry reads cleanly");
    const std::string path = PlainPath(ViewConst::ZipEntryNameText(archive_entry_pathname(entry)));
    if (path.empty()) continue;
    std::erase_if(files, [&](const auto& file) {
      return file.first == path || file.first.starts_with(path + "/") || path.starts_with(file.first + "/");
    });
    if (archive_entry_filetype(entry) != AE_IFREG) continue;
    std::string& bytes = files[path];
    if (archive_entry_size_is_set(entry) && archive_entry_size(entry) == 0) continue;
    char block[64 * 1024];
    la_ssize_t read = 0;
    while ((read = archive_read_data(reader, block, sizeof block)) > 0) bytes.append(block, static_cast<std::size_t>(read));
    FuzzSupport::Require(read == 0, "an accepted entry streams whole without a warning");
  }
  archive_read_free(reader);
  return files;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void RequireStreamedFiles(const std::string& archivePath, const std::string& folder) {
  for (const auto& [path, bytes] : StreamedFiles(archivePath)) {
    const std::string file = folder + "/" + path;
    std::error_code ec;
    FuzzSupport::Require(std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::regular,
                         "every accepted file entry is a file");
    FuzzSupport::RequireSame(FileBytes(file), bytes, "every accepted file holds what the reader streams for it");
  }
}

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void ExpandOnce(const std::string& parent, bool asPayload) {
  const std::string folder = parent + "out";
  std::string reason;
  const bool expanded = asPayload ? ViewConst::ZipFileToFolder(parent + "archive.zip", parent, false, reason, "out")
                                  : ViewConst::ZipFileToFolder(parent + "archive.zip", folder, true, reason);
  FuzzSupport::Require(expanded || !reason.empty(), "a refusal gives a reason");
  FuzzSupport::Reached(ViewConst::kZipRefusals, expanded ? "" : reason);
  std::vector<std::string> names = NamesIn(parent);
  names.erase(std::remove(names.begin(), names.end(), "out"), names.end());
  FuzzSupport::Require(names == std::vector<std::string>{"archive.zip"}, "nothing is written beside the folder");
  if (asPayload && expanded) FuzzSupport::Require(ViewConst::IsRealFolder(folder), "a payload makes its own folder");
  if (ViewConst::IsRealFolder(folder)) {
    FuzzSupport::Require(PathsResolvingOutside(folder).empty(), "nothing under the folder resolves outside it");
  }
  if (expanded) RequireStreamedFiles(parent + "archive.zip", asPayload ? parent : folder);
  ViewConst::DeleteFolderOrApp(folder);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::ScopedQuietUI quiet;
  // Few entries, so that a small seed reaches the limit.
  ViewConst::SetZipExpansionLimits({8 << 20, 64, 8 << 20});
  const std::string parent = FuzzSupport::PrivateFolder() + "expand/";
  std::filesystem::create_directories(parent);
  FuzzSupport::WriteBytes(parent + "archive.zip", std::string_view(reinterpret_cast<const char*>(data), size));
  ExpandOnce(parent, false);
  ExpandOnce(parent, true);
  ViewConst::DeleteFolderOrApp(parent);
  return 0;
}
