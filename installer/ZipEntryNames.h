#pragma once
#include <locale.h>

#include <cstddef>
#include <string>
#include <string_view>

// The names of zip entries as this system takes them: UTF-8 text. A name is
// UTF-8 when the archive says so; one without that flag is the zip format's
// default, code page 437, unless its bytes are valid UTF-8, as many tools
// write names without setting the flag.
namespace ViewConst {

// The archive reader decodes names into the locale's character set, and the
// process's may be "C": while one of these is in force, this thread's
// locale is C.UTF-8.
class ScopedUtf8Locale {
 public:
  ScopedUtf8Locale();
  ~ScopedUtf8Locale();
  ScopedUtf8Locale(const ScopedUtf8Locale&) = delete;
  ScopedUtf8Locale& operator=(const ScopedUtf8Locale&) = delete;

 private:
  locale_t fUtf8;
  locale_t fPrevious{};
};

// The name's bytes as UTF-8: as they stand when valid, else read as code page 437.
std::string ZipEntryNameText(std::string_view bytes);

// The bytes with every one that is not printable ASCII, and the backslash,
// written as \xHH, for a message about a name that cannot be read.
std::string EscapedNameBytes(std::string_view bytes);

// The name bytes of the entry at this 0-based place in the order the archive
// reader gives entries (by the offset of their local headers), read from the
// archive's central directory; "" when the directory cannot be found or has
// no such entry. For a message about a name the reader could not decode.
std::string CentralDirectoryName(int archiveFile, std::size_t index);

}  // namespace ViewConst
