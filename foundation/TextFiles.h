#pragma once
#include <string>

// Text files the user exchanges with other programs: reading one with its
// line ends brought to CR, writing one with the line ends asked for after a
// replace prompt, and choosing one in the open-file dialog.
namespace GlobalsVy {

// Reads the whole file, unscrambles it when asked, and brings its line ends
// to CR. False, with message 33, when nothing is at the path; false when it
// cannot be read (a folder, for one).
bool ReadFromDisk(const std::string& path, std::string& text, bool descramble);

}  // namespace GlobalsVy

namespace ViewConst {

// Writes a CR text with the line ends of lineEnd ("Windows": CR LF, and the
// caller's text gets them too; "Unix": LF; else CR), asking before it
// replaces a file unless told not to. False when the user declined or the
// file could not be written (message 28; the old file stays whole).
bool WriteToTextFile(std::string& text, const std::string& path, const std::string& fileType,
                     const std::string& lineEnd, bool replaceWithoutAsking);

// The file the user chose in the open-file dialog, "" when cancelled.
std::string MySelectFile(const std::string& folder, const std::string& filter);

}  // namespace ViewConst
