#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Expansion of a zip archive into a folder, in this process and before the
// call returns. Nothing is written outside the folder: an entry that is
// absolute or holds "..", a link whose target is absolute or leaves the
// folder, anything written through a link, and an archive beyond the limits
// stop the expansion with a reason that names the entry. So does a damaged
// entry: any warning of the archive reader (a wrong CRC or size, data cut
// off), an encrypted one or one that cannot be read, and one whose decoder
// would ask for a dictionary beyond the limit. Once the entries
// are written, every link under the folder is resolved on disk and each one
// that leads outside is removed, also after a refusal. Execute bits are
// kept; set-ID bits and write rights for the world never are. The archive
// must be a regular file itself (no link, no FIFO).
namespace ViewConst {

struct ZipLimits {
  std::uint64_t maxBytes = 4ULL << 30;  // bytes written by all entries together
  std::uint64_t maxEntries = 1'000'000;
  // The size of an archive file, also of one joined from pieces or downloaded.
  std::uint64_t maxArchiveBytes = 4ULL << 30;
  // The dictionary an LZMA or XZ entry may ask its decoder for (the largest
  // that common tools write is 64 MiB).
  std::uint64_t maxDictionaryBytes = 256ULL << 20;
};

// Every reason an expansion gives for what a zip archive holds ("*"
// standing for any text), in the words ZipFileToFolder says it: the fuzz
// program's seeds reach each. An archive that is no regular file or beyond
// maxArchiveBytes, and a folder that cannot take it, are refused before the
// archive is read; a hard link is refused too, but no zip archive holds one
// as the archive reader reads it.
inline constexpr std::string_view kZipRefusals[] = {
    "The archive * cannot be read: *.",
    "The archive * is damaged: *.",
    "The archive holds no folder \"*\".",
    "Archive entry number * has a name that cannot be read as UTF-8.",
    "Archive entry \"*\" has a name that cannot be read as UTF-8.",
    "Archive entry \"*\" is beyond the limit of * entries.",
    "Archive entry \"*\" is damaged: *.",
    "Archive entry \"\" has no name.",
    "Archive entry \"*\" is an absolute path.",
    "Archive entry \"*\" leaves the folder (\"..\").",
    "Archive entry \"*\" stands for the folder itself but is no folder.",
    "Archive entry \"*\" is not inside \"*\".",
    "Archive entry \"*\" is not a file, folder or link.",
    "Archive entry \"*\" stands for the folder \"*\" but is no folder.",
    "Archive entry \"*\" is encrypted.",
    "Archive entry \"*\" is a link without a target.",
    "Archive entry \"*\" is a link to an absolute path.",
    "Archive entry \"*\" is a link that leaves the folder.",
    "Archive entry \"*\" makes the archive larger than the limit of * bytes.",
    "Archive entry \"*\" needs * bytes of memory to expand, beyond the limit of * bytes.",
    "Archive entry \"*\" would be written through the link \"*\".",
    "Archive entry \"*\" cannot be written: *.",
};

// The limits of every expansion; tests lower them.
ZipLimits ZipExpansionLimits();
void SetZipExpansionLimits(const ZipLimits& limits);

// Expands the zip archive into the folder, creating the folder when missing.
// With replace an existing folder is deleted first; without it the archive
// is merged into the folder (same-named files are replaced), which must then
// not be a link. False when the archive cannot be read or an entry was
// refused; reason then says why. The entries expanded before a refused one
// stay, but no link among them that leads outside, and nothing of the
// refused one (a file it would have replaced stays as it was). Entry names
// are read as UTF-8 whatever the process locale (see ZipEntryNames.h).
bool ZipFileToFolder(const std::string& archive, const std::string& folder, bool replace,
                     std::string& reason);
bool ZipFileToFolder(const std::string& archive, const std::string& folder, bool replace);

// As above, taking only entries inside the folder's child topFolder (a plain
// name), which holds everything: any other entry is refused, an entry of
// that name must be a folder, links may not leave that child, and an
// archive that does not make it as a folder of its own fails.
bool ZipFileToFolder(const std::string& archive, const std::string& folder, bool replace,
                     std::string& reason, const std::string& topFolder);

}  // namespace ViewConst
