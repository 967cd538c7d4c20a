#pragma once
#include <string>
#include <string_view>

namespace GlobalModule {

// Replaces the file atomically with exactly these bytes, readable and
// writable by its owner alone (0600). A file whose owner took away its own
// write right is the user's protection: it is not replaced, and keeps its
// bytes and mode ("Cannot replace <path>: it is read-only"). On failure the
// old file stays whole, the result is false and error says why.
bool WritePrivateFile(const std::string& path, std::string_view bytes, std::string& error);

// Creates the folder when it is missing, private to its owner (0700), with
// any missing folder above it.
void MakePrivateFolder(const std::string& path);

}  // namespace GlobalModule
