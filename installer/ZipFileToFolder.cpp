#include "installer/ZipFileToFolder.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "foundation/FolderItem.h"
#include "foundation/NumberText.h"
#include "installer/FolderContainment.h"
#include "installer/FolderWriter.h"
#include "installer/InstallerFiles.h"
#include "installer/ZipDictionary.h"
#include "installer/ZipEntryNames.h"

namespace fs = std::filesystem;

namespace ViewConst {
namespace {

ZipLimits gZipLimits;

constexpr std::size_t kReadBlockSize = 64 * 1024;

struct ArchiveReaderFree {
  void operator()(archive* reader) const { archive_read_free(reader); }
};

// The reader's last error, without the line break some of its texts end with.
std::string ArchiveError(archive* a) {
  const char* text = archive_error_string(a);
  std::string error = text ? text : "unknown error";
  while (!error.empty() && std::isspace(static_cast<unsigned char>(error.back()))) error.pop_back();
  return error;
}

// The components of a relative path, without empty ones and ".".
std::vector<std::string_view> PathComponents(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    const std::string_view part = path.substr(start, slash - start);
    if (!part.empty() && part != ".") parts.push_back(part);
    start = slash + 1;
  }
  return parts;
}

// Why the entry name cannot stay in the folder; "" when it can.
std::string RefusedName(std::string_view name) {
  if (name.empty()) return "has no name";
  if (name.front() == '/') return "is an absolute path";
  for (const std::string_view part : PathComponents(name)) {
    if (part == "..") return "leaves the folder (\"..\")";
  }
  return {};
}

// Why a link at the entry name with this target leads out of the folder that
// holds everything (levels below the expansion's folder: 1 for the top
// folder), read as written; the links it passes through are checked once all
// are made.
std::string RefusedLinkTarget(std::string_view name, std::string_view target, std::int64_t rootLevels) {
  if (target.empty()) return "is a link without a target";
  if (target.front() == '/') return "is a link to an absolute path";
  std::int64_t depth = static_cast<std::int64_t>(PathComponents(name).size()) - 1 - rootLevels;
  for (const std::string_view part : PathComponents(target)) {
    depth += part == ".." ? -1 : 1;
    if (depth < 0) return "is a link that leaves the folder";
  }
  return {};
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The archive file opened for reading: a regular file, never through a link
// and never waiting (a FIFO), of at most the archive limit. -1 with the
// reason otherwise.
int OpenArchiveFile(const std::string& path, std::uint64_t maxBytes, std::string& reason) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    reason = "The archive " + path + " cannot be read.";
  } else if (!S_ISREG(st.st_mode)) {
    reason = "The archive " + path + " is no file.";
  } else if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    reason = "The archive " + path + " is larger than the limit of " +
             GlobalsVy::Int2Str(static_cast<std::int64_t>(maxBytes)) + " bytes.";
  } else {
    return fd;
  }
  if (fd >= 0) ::close(fd);
  return -1;
}

std::optional<timespec> ModifiedTime(archive_entry* entry) {
  if (!archive_entry_mtime_is_set(entry)) return std::nullopt;
  return timespec{archive_entry_mtime(entry), archive_entry_mtime_nsec(entry)};
}

// Expands into a folder; with a top folder, into that child of the folder,
// which then holds everything: its own entry must be a folder, and links are
// held against it. Entries are written through FolderWriter, so that nothing
// goes through a link.
class ZipExpander {
 public:
  ZipExpander(const ZipLimits& limits, fs::path root, std::string topFolder)
      : fLimits(limits), fRoot(std::move(root)), fTopFolder(std::move(topFolder)),
        fInside(fTopFolder.empty() ? fRoot : fRoot / fTopFolder), fWriter(fRoot.string()) {}
  ~ZipExpander() {
    if (fArchiveFile >= 0) ::close(fArchiveFile);
  }

  // Expands, then removes every link that leads outside, also after a
  // refusal (the entries before it stay).
  bool Expand(const std::string& archivePath, std::string& reason);

 private:
  bool Refuse(std::string_view name, const std::string& why, std::string& reason) const;
  bool RefuseUnreadableName(std::string& reason) const;
  bool ExpandEntries(const std::string& archivePath, std::string& reason);
  bool ExpandEntry(archive_entry* entry, int headerStatus, std::string& reason);
  bool WriteFile(archive_entry* entry, std::string_view name, const FolderWriter::Path& path, std::string& reason);
  bool CopyData(std::string_view name, std::string& reason);
  std::string DictionaryProblem(archive_entry* entry) const;
  bool FinishFolders(std::string& reason);
  bool LinksStayInside(std::string& reason) const;

  ZipLimits fLimits;
  fs::path fRoot;
  std::string fTopFolder;  // "" for any
  fs::path fInside;        // what every link must stay in
  FolderWriter fWriter;
  int fArchiveFile = -1;
  std::unique_ptr<archive, ArchiveReaderFree> fReader{archive_read_new()};
  std::uint64_t fEntries = 0;
  std::uint64_t fBytes = 0;
  std::vector<std::pair<std::string, fs::path>> fLinks;
};

bool ZipExpander::Refuse(std::string_view name, const std::string& why, std::string& reason) const {
  reason = "Archive entry \"" + std::string(name) + "\" " + why + ".";
  return false;
}

// The reader gives no name when the archive calls it UTF-8 and it is not;
// the reason shows its bytes from the central directory, else its place.
bool ZipExpander::RefuseUnreadableName(std::string& reason) const {
  const std::string bytes = CentralDirectoryName(fArchiveFile, fEntries - 1);
  if (bytes.empty()) {
    reason = "Archive entry number " + GlobalsVy::Int2Str(static_cast<std::int64_t>(fEntries)) +
             " has a name that cannot be read as UTF-8.";
    return false;
  }
  return Refuse(EscapedNameBytes(bytes), "has a name that cannot be read as UTF-8", reason);
}

bool ZipExpander::Expand(const std::string& archivePath, std::string& reason) {
  bool expanded = ExpandEntries(archivePath, reason);
  std::string folderReason;
  if (!FinishFolders(folderReason) && expanded) {
    reason = folderReason;
    expanded = false;
  }
  std::string linkReason;
  const bool inside = LinksStayInside(linkReason);
  if (expanded && !inside) reason = linkReason;
  if (expanded && inside && !fTopFolder.empty() && !IsRealFolder(fInside.string())) {
    reason = "The archive holds no folder " + Quoted(fTopFolder) + ".";
    return false;
  }
  return expanded && inside;
}

bool ZipExpander::ExpandEntries(const std::string& archivePath, std::string& reason) {
  archive* reader = fReader.get();
  archive_read_support_format_zip(reader);
  if (!fWriter.Opened()) {
    reason = "The folder " + fRoot.string() + " cannot be opened.";
    return false;
  }
  fArchiveFile = OpenArchiveFile(archivePath, fLimits.maxArchiveBytes, reason);
  if (fArchiveFile < 0) return false;
  if (archive_read_open_fd(reader, fArchiveFile, kReadBlockSize) != ARCHIVE_OK) {
    reason = "The archive " + archivePath + " cannot be read: " + ArchiveError(reader) + ".";
    return false;
  }
  for (;;) {
    archive_entry* entry = nullptr;
    const int status = archive_read_next_header(reader, &entry);
    if (status == ARCHIVE_EOF) break;
    if (status < ARCHIVE_WARN) {
      reason = "The archive " + archivePath + " is damaged: " + ArchiveError(reader) + ".";
      return false;
    }
    if (!ExpandEntry(entry, status, reason)) return false;
  }
  return true;
}

bool ZipExpander::ExpandEntry(archive_entry* entry, int headerStatus, std::string& reason) {
  ++fEntries;
  const char* rawName = archive_entry_pathname(entry);
  if (!rawName) return RefuseUnreadableName(reason);
  const std::string name = ZipEntryNameText(rawName);
  if (fEntries > fLimits.maxEntries) {
    return Refuse(name, "is beyond the limit of " + GlobalsVy::Int2Str(static_cast<std::int64_t>(
                                                        fLimits.maxEntries)) + " entries",
                  reason);
  }
  // A warning of the reader (headers that disagree, a name it cannot read)
  // means the archive is not what it says.
  if (headerStatus != ARCHIVE_OK) return Refuse(name, "is damaged: " + ArchiveError(fReader.get()), reason);
  if (const std::string why = RefusedName(name); !why.empty()) return Refuse(name, why, reason);
  const auto parts = PathComponents(name);
  const auto type = archive_entry_filetype(entry);
  // "./" stands for the folder itself, which is there already.
  if (parts.empty()) return type == AE_IFDIR || Refuse(name, "stands for the folder itself but is no folder", reason);
  if (!fTopFolder.empty() && parts.front() != fTopFolder) {
    return Refuse(name, "is not inside " + Quoted(fTopFolder), reason);
  }
  if (type != AE_IFREG && type != AE_IFDIR && type != AE_IFLNK) {
    return Refuse(name, "is not a file, folder or link", reason);
  }
  // The folder being installed is made by the expansion as a folder of its own.
  if (!fTopFolder.empty() && parts.size() == 1 && type != AE_IFDIR) {
    return Refuse(name, "stands for the folder " + Quoted(fTopFolder) + " but is no folder", reason);
  }
  if (archive_entry_hardlink(entry)) return Refuse(name, "is a hard link", reason);
  if (archive_entry_is_data_encrypted(entry)) return Refuse(name, "is encrypted", reason);
  const char* rawTarget = archive_entry_symlink(entry);
  const std::string target = rawTarget ? ZipEntryNameText(rawTarget) : "";
  if (type == AE_IFLNK) {
    const std::string why = RefusedLinkTarget(name, target, fTopFolder.empty() ? 0 : 1);
    if (!why.empty()) return Refuse(name, why, reason);
  }
  const auto declared = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
  if (declared > 0 && static_cast<std::uint64_t>(declared) > fLimits.maxBytes - fBytes) {
    return Refuse(name, "makes the archive larger than the limit of " +
                            GlobalsVy::Int2Str(static_cast<std::int64_t>(fLimits.maxBytes)) + " bytes",
                  reason);
  }
  if (type == AE_IFREG) return WriteFile(entry, name, parts, reason);
  std::string why;
  if (type == AE_IFDIR) {
    // A folder its owner may always enter, so that everything in it can be checked.
    why = fWriter.MakeFolder(parts, (archive_entry_perm(entry) & 0775) | 0700, ModifiedTime(entry));
  } else {
    why = fWriter.MakeLink(parts, target);
    if (why.empty()) fLinks.emplace_back(name, fRoot / name);
  }
  return why.empty() || Refuse(name, why, reason);
}

// Never a set-ID or sticky bit, never write rights for the world.
bool ZipExpander::WriteFile(archive_entry* entry, std::string_view name, const FolderWriter::Path& path,
                            std::string& reason) {
  // An empty file has no data to read; a reader may even fail to start on it
  // (an empty LZMA entry).
  const bool empty = archive_entry_size_is_set(entry) && archive_entry_size(entry) == 0;
  if (const std::string why = empty ? "" : DictionaryProblem(entry); !why.empty()) return Refuse(name, why, reason);
  if (const std::string why = fWriter.BeginFile(path); !why.empty()) return Refuse(name, why, reason);
  if (!empty && !CopyData(name, reason)) {
    fWriter.AbandonFile();
    return false;
  }
  const std::string why = fWriter.FinishFile(archive_entry_perm(entry) & 0775, ModifiedTime(entry));
  return why.empty() || Refuse(name, why, reason);
}

bool ZipExpander::CopyData(std::string_view name, std::string& reason) {
  for (;;) {
    const void* block = nullptr;
    std::size_t size = 0;
    la_int64_t offset = 0;
    const int status = archive_read_data_block(fReader.get(), &block, &size, &offset);
    if (status == ARCHIVE_EOF) return true;
    // Also a warning: a wrong CRC or size is told only so, at the end.
    if (status != ARCHIVE_OK) return Refuse(name, "is damaged: " + ArchiveError(fReader.get()), reason);
    if (size > fLimits.maxBytes - fBytes) {
      return Refuse(name, "makes the archive larger than the limit of " +
                              GlobalsVy::Int2Str(static_cast<std::int64_t>(fLimits.maxBytes)) +
                              " bytes",
                    reason);
    }
    fBytes += size;
    if (const std::string why = fWriter.WriteFile(block, size, offset); !why.empty()) {
      return Refuse(name, why, reason);
    }
  }
}

// Right after an entry's header the reader stands at the start of its data.
std::string ZipExpander::DictionaryProblem(archive_entry* entry) const {
  const char* format = archive_format_name(fReader.get());
  const DictionaryMethod method = DictionaryMethodOf(format ? format : "");
  if (method == DictionaryMethod::None) return {};
  const auto dataOffset = static_cast<std::uint64_t>(archive_filter_bytes(fReader.get(), 0));
  const std::uint64_t outputLimit = archive_entry_size_is_set(entry)
                                        ? static_cast<std::uint64_t>(archive_entry_size(entry))
                                        : fLimits.maxBytes - fBytes;
  const std::uint64_t needed =
      DecoderMemoryBeyond(fArchiveFile, dataOffset, method, fLimits.maxDictionaryBytes, outputLimit);
  if (needed == 0) return {};
  return "needs " + GlobalsVy::Int2Str(static_cast<std::int64_t>(needed)) +
         " bytes of memory to expand, beyond the limit of " +
         GlobalsVy::Int2Str(static_cast<std::int64_t>(fLimits.maxDictionaryBytes)) + " bytes";
}

bool ZipExpander::FinishFolders(std::string& reason) {
  std::string folder;
  const std::string why = fWriter.FinishFolders(folder);
  return why.empty() || Refuse(folder, why, reason);
}

// A link that is harmless by its own target can still lead out through other
// links of the archive ("a" -> "." and "b" -> "a/.."): every link under the
// folder is resolved on disk once all are made, and each one that ends
// outside is removed. The reason names the first of the archive's order.
bool ZipExpander::LinksStayInside(std::string& reason) const {
  const std::vector<std::string> removed = RemoveEscapingLinks(fInside.string());
  if (removed.empty()) return true;
  for (const auto& [name, link] : fLinks) {
    const std::string below = link.lexically_normal().lexically_relative(fInside).string();
    if (std::find(removed.begin(), removed.end(), below) != removed.end()) {
      return Refuse(name, "is a link that leaves the folder", reason);
    }
  }
  return Refuse(removed.front(), "is a link that leaves the folder", reason);
}

}  // namespace

ZipLimits ZipExpansionLimits() { return gZipLimits; }

void SetZipExpansionLimits(const ZipLimits& limits) { gZipLimits = limits; }

bool ZipFileToFolder(const std::string& archive, const std::string& folder, bool replace,
                     std::string& reason) {
  return ZipFileToFolder(archive, folder, replace, reason, "");
}

bool ZipFileToFolder(const std::string& archive, const std::string& folder, bool replace,
                     std::string& reason, const std::string& topFolder) {
  reason.clear();
  if (replace && DirectoryExists(folder)) DeleteFolderOrApp(folder);
  const auto archiveItem = GlobalsVy::MyGetFolderItem(archive);
  const auto folderItem = GlobalsVy::MyGetFolderItem(folder);
  if (!archiveItem || !folderItem) {
    reason = "The archive and the folder must be given by absolute paths.";
    return false;
  }
  std::error_code ec;
  fs::path folderPath = folderItem->Path();
  while (folderPath.has_relative_path() && !folderPath.has_filename()) folderPath = folderPath.parent_path();
  // Nothing is expanded through a link in place of the folder that takes
  // everything (the folders above it are the user's to arrange).
  const fs::path taker = topFolder.empty() ? folderPath : folderPath / topFolder;
  if (fs::is_symlink(fs::symlink_status(taker, ec))) {
    reason = "The folder " + taker.string() + " is a link.";
    return false;
  }
  fs::create_directories(folderPath, ec);
  const fs::path root = fs::canonical(folderPath, ec);
  if (ec || !fs::is_directory(root, ec)) {
    reason = "The folder " + folder + " cannot be made.";
    return false;
  }
  const ScopedUtf8Locale utf8;
  ZipExpander expander(gZipLimits, root, topFolder);
  return expander.Expand(archiveItem->Path().string(), reason);
}

bool ZipFileToFolder(const std::string& archive, const std::string& folder, bool replace) {
  std::string reason;
  return ZipFileToFolder(archive, folder, replace, reason);
}

}  // namespace ViewConst
