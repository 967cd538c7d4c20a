#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/AtomicFile.h"

// File and folder operations on absolute paths. A text that does not begin
// with "/" names no location and counts as absent. Every replacement of a
// file is atomic: the new content goes to a temporary file in the same
// folder, which is then renamed over the old one, so a failed or interrupted
// write leaves the old file whole.
namespace ViewConst {

// Deletes what is at the path (a folder only when empty); failures go unreported.
void DeleteFile(const std::string& path);

// Moves the item at oldPath to newPath, replacing a file there; false when the
// two differ at most in letter case, when nothing is at oldPath or the move fails.
bool RenameFile(const std::string& oldPath, const std::string& newPath);

// Creates every missing folder level of the path, from the root down.
void ForceDirectories(const std::string& path, bool showErrors);

// Copies a file, folder or link over the destination; a link at the source
// is copied as a link, never followed. Files and the folders made keep the
// source's permission bits, execute bits included, but never set-ID or
// sticky bits or write rights for the world; a file's bytes are streamed, so
// memory does not grow with its size. False when the copy failed or the
// source is missing or neither (a FIFO, device or socket).
bool CopyFile(const std::string& source, const std::string& destination);

// Creates the destination folder and copies the source folder's entries into
// it, folders recursively, with their permission bits as CopyFile does (a
// folder that already exists keeps its own); symbolic links are copied as
// links, never followed (a link at the source copies nothing); an entry that
// is neither file, folder nor link is not copied and makes the result false.
bool CopyFolder(const std::string& source, const std::string& destination);

// Gives every user read and execute rights and the owner and group write
// rights to the item itself, never through a link; no write right for the world.
void AllUsersFullAccess(const std::string& path);

// How a file from the user's disk is read: at most maxBytes; a link at the
// path followed to what it names (which must then be a regular file itself)
// or refused; an empty file taken as no bytes or refused.
struct RegularFileRules {
  std::uintmax_t maxBytes = 0;
  bool followLink = false;
  bool emptyAllowed = false;
};

// Why ReadRegularFile refuses an empty file that its rules do not allow.
inline constexpr std::string_view kEmptyFileWhy = "it is empty";

// bytes := the whole file, when the path names a regular file (not a folder,
// FIFO, device or socket) within the rules. It is opened without waiting, so
// a FIFO or device is refused at once, and never read past its size, so an
// endless file cannot fill the memory. Otherwise false, bytes untouched, and
// why says what is wrong ("it does not exist", "it is empty" ...).
bool ReadRegularFile(const std::string& path, const RegularFileRules& rules, std::string& bytes, std::string& why);
// The same for a file that must be neither a link nor empty.
bool ReadRegularFile(const std::string& path, std::uintmax_t maxBytes, std::string& bytes, std::string& why);

// The message about a file that was not read: "\"path\" could not be read: why."
std::string UnreadFileText(const std::string& path, const std::string& why);

// Whether the path names a regular file itself (not a link, FIFO or device)
// that holds exactly the bytes.
bool FileHolds(const std::string& path, std::string_view bytes);

// Replaces the file with exactly the bytes of data when its folder exists.
// False when nothing was written; the old file then stays whole.
bool DataFileWrite(const std::string& path, const std::string& data, AtomicFlush flush = AtomicFlush::kToDisk);

}  // namespace ViewConst
