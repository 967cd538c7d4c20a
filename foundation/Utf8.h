#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 helpers shared by every text routine. Texts are std::string holding
// UTF-8; "characters" are code points. A malformed byte decodes as U+FFFD and
// counts as one character, so no input can stall a loop.
namespace Utf8 {

// Decodes the code point at byte offset pos and advances pos past it.
char32_t Next(std::string_view text, std::size_t& pos);

// Appends the UTF-8 form of a code point.
void Append(std::string& out, char32_t cp);

bool IsValid(std::string_view bytes);

// Number of characters (code points).
std::size_t Length(std::string_view text);

// Byte offset of the character with 0-based index; text.size() when past the end.
std::size_t ByteOffset(std::string_view text, std::size_t charIndex);

// 0-based character index of a byte offset (the character that contains it).
std::size_t CharIndex(std::string_view text, std::size_t byteOffset);

// Characters first..first+count-1 (0-based), clamped to the text.
std::string Mid(std::string_view text, std::size_t first, std::size_t count);

// Text as it stands when it is valid UTF-8, else its bytes read as Mac Roman,
// so that files written by older versions still open.
std::string FromBytes(std::string_view bytes);

// UTF-16 code units as UTF-8; a surrogate without its partner becomes U+FFFD.
std::string FromUtf16(std::u16string_view units);

// The one case mapping behind every comparison that ignores case: Unicode
// simple case folding of one code point.
char32_t Fold(char32_t cp);

// Case-folded copy of a text, for comparisons and searches that ignore case.
std::string Folded(std::string_view text);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// <0, 0, >0 like strcmp, comparing folded code points.
int CompareIgnoreCase(std::string_view a, std::string_view b);

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

}  // namespace Utf8
