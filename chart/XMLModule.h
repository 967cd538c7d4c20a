#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/VyStringList.h"
#include "foundation/XMLModuleNumeric.h"

class VyXML;

using VyStringListPtr = std::shared_ptr<VyStringList>;

// Data item files: one set of named, typed text values, stored as the XML
// text of a root element DataFile with one child element per item (tag =
// name, attribute Type = type string, text = value). In memory an item file is
// three parallel lists counted from 1: names, types and values.
namespace XMLModule {

// The document of the last read or write; a read's parsed tree stays here
// until the next call.
extern std::shared_ptr<VyXML> gRootNode;

// Data item files larger than this, and anything but a regular file, read as no items.
constexpr std::uintmax_t kMaxDataFileBytes = 32u * 1024u * 1024u;

// Stores three new lists into the variables and fills them with the items of
// the file at path (a bare name: in the application's folder). A file that
// cannot be read, or is no data item file, gives three empty lists.
void ReadDataFile(const std::string& path, VyStringListPtr& names, VyStringListPtr& types,
                  VyStringListPtr& values);

// Replaces the file at path with the items; a failure shows message 29 with
// the path and leaves the old file whole. The file type changes no byte.
// True when the file was written.
bool WriteDataFile(const std::string& path, const std::string& fileType, const VyStringListPtr& names,
                   const VyStringListPtr& types, const VyStringListPtr& values);

// Shows message 29 ("Unable to write data file: ") with the path.
void ReportWriteFailure(const std::string& path);

// As ReadDataFile, from a text (no declaration is skipped).
void ReadDataString(const std::string& text, VyStringListPtr& names, VyStringListPtr& types,
                    VyStringListPtr& values);

// text := the bytes WriteDataFile would write; "" when they cannot be made.
void WriteDataString(std::string& text, const std::string& fileType, const VyStringListPtr& names,
                     const VyStringListPtr& types, const VyStringListPtr& values);

}  // namespace XMLModule
