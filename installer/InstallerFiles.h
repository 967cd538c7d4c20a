#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "foundation/FolderItem.h"

// File routines that only the installer has. None of them shows a message,
// runs a shell or follows a symbolic link while it deletes or changes rights.
namespace ViewConst {

// The folder that holds the item at the path, without a trailing "/"; an
// application bundle ("X.app", any letter case) counts as a file, so the
// bundle and the items directly inside it give the bundle's folder. "" for
// an item in the root folder or a path without "/".
std::string MyExtractFilePath(const std::string& path);

// The Applications folder (~/Applications), whether or not it exists.
std::optional<FolderItem> GetApplicationFolder();

// Deletes a file, link, folder or bundle, folders with everything in them.
// A link is removed as itself and its target left alone; only real folders
// get their owner's rights added, so that their entries can go. Failures go
// unreported: what could not be deleted stays.
void DeleteFolderOrApp(const std::string& path);

// Replaces the destination by a copy of the source file or folder (links are
// copied as links). The copies keep the source's permission bits, execute
// bits included, but never set-ID bits or write rights for the world; this
// system has no type or creator codes to carry. False when either path
// names no location or a copy failed.
bool CopyFileB(const std::string& source, const std::string& destination);

// This system has no invisible flag: nothing is changed.
void SetInvisible(const std::string& path);

// Gives every user read and execute rights and the owner and group write
// rights to the item itself; a link, and no item, are left alone.
void AllUsersFullAccessOnMac(const std::optional<FolderItem>& item);

// Writes all the bytes to the open file, again after an interruption; false
// when the file took fewer.
bool WriteAll(int fd, const char* bytes, std::size_t size);

// The colon path "Volume:folder:item" of the item, with a trailing ":" for a
// folder; "" for no item.
std::string MyAbsoluteCarbonPath(const std::optional<FolderItem>& item);

}  // namespace ViewConst
