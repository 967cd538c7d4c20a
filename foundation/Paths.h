#pragma once
#include <cstdint>
#include <string>

// Path texts: absolute POSIX paths taken apart and built without touching the
// disk. Paths are walked as characters; "/" and "." are ASCII, so a byte
// search for them never lands inside a character of several bytes.
namespace ViewConst {

std::string GetPathSeparator();

// Everything up to and including the last "/"; "" without one.
std::string ExtractFilePath(const std::string& path);

// Everything after the last "/"; the whole path without one.
std::string ExtractFileName(const std::string& path);

// The last component's extension from its last "." on, "." included.
std::string ExtractFileExt(const std::string& path);

// The path with its extension replaced by ext (which carries its own "."),
// or ext appended when there is none; ext "" removes the extension.
std::string ChangeFileExt(const std::string& path, const std::string& ext);

void DropTrailingPathSeparator(std::string& path);

// The leading part of path that ends just before its n-th "/"; the whole path
// when it holds exactly n - 1 of them; "" when it holds fewer.
std::string DirectoryPathExtract(const std::string& path, std::int64_t n);

// True for the 22 characters that a clean file name leaves out.
bool IsSpecial(const std::string& ch);

// The name cut to 200 characters, without its special characters.
std::string CleanName(const std::string& name);

// The colon form "Volume:folder:file" of a path, for the help viewer.
std::string CocoaToCarbonPath(const std::string& path);

// True for a name that stays in its folder when joined to it: not empty,
// not "." or "..", and without "/". Names read from outside pass this test.
bool IsPlainName(const std::string& name);

}  // namespace ViewConst
