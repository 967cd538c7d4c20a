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
// The most items a read returns; the XML reader makes no more nodes.
constexpr std::int64_t kMaxDataFileItems = 999'999;

// Stores three new lists into the variables and fills them with the items of
// the file at path (a bare name: in the application's folder). A file that
// cannot be read, or is no data item file, gives three empty lists.
void ReadDataFile(const std::string& path, VyStringListPtr& names, VyStringListPtr& types,
                  VyStringListPtr& values);

// Why what stands at path (a bare name: in the application's folder) reads
// as no data item file: not a regular file, larger than a read takes, not
// readable, or not a data item file ("it holds no data items"); "" when it
// reads as one, is empty or nothing stands there. An editor of the file
// does not write over what it could not read.
std::string DataFileReadProblem(const std::string& path);

// Replaces the file at path with the items; a failure shows message 29 with
// the path and leaves the old file whole. The file type changes no byte.
// Every value is written so that it reads back byte for byte; items that
// could not read back as themselves (see UnwritableItem), or more than a
// read takes, are refused: nothing is written and the message says why.
// True when the file was written.
bool WriteDataFile(const std::string& path, const std::string& fileType, const VyStringListPtr& names,
                   const VyStringListPtr& types, const VyStringListPtr& values);

// The position (from 1) of the first item that no data item file can hold
// so that it reads back as itself, 0 when there is none: a name that is
// not UTF-8, holds a space or ">" or begins with "!" or "/"; a type that is
// not UTF-8 or holds a double quote or ">"; a value that is not UTF-8.
std::int64_t UnwritableItem(const VyStringListPtr& names, const VyStringListPtr& types,
                            const VyStringListPtr& values);

// Shows message 29 ("Unable to write data file: ") with the path, and the
// reason after an empty line when there is one.
void ReportWriteFailure(const std::string& path, const std::string& reason = "");

// As ReadDataFile, from a text (no declaration is skipped).
void ReadDataString(const std::string& text, VyStringListPtr& names, VyStringListPtr& types,
                    VyStringListPtr& values);

// text := the bytes WriteDataFile would write; "" when they cannot be made
// or would be refused.
void WriteDataString(std::string& text, const std::string& fileType, const VyStringListPtr& names,
                     const VyStringListPtr& types, const VyStringListPtr& values);

}  // namespace XMLModule
