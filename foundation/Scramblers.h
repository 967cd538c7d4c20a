#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Byte scramblers of the system's own files and the hexadecimal routines that
// serve them. Every scrambler works on every byte of the whole text.
namespace ViewConst {

// File scrambler of the case files: the byte at each odd offset one higher
// (modulo 256), the bytes at even offsets unchanged.
std::string Encrypt(std::string_view text);

// Undoes Encrypt in place.
void DecryptStr(std::string& text);

// Resource-file scrambler: the bytes at offsets 0, 3, 6, ... one higher,
// followed by the marker "MirelRT".
void FastEncrypt(std::string& text);

// True and the text unscrambled when it ends with the marker (in any letter
// case) after at least one byte; false and the text untouched otherwise.
bool FastDecrypt(std::string& text);

// The password padded to at least 10 characters and cut to at most 100.
std::string NormalizePassword(std::string_view password);

// Message cipher of the password envelope: the message is framed by random
// bytes from gRandom and the normalised password, and written as hexadecimal
// pairs shifted by a counter whose cycle the password's length sets, in lines
// of 100 characters ending with CR LF.
void EncryptMessage(std::string& text, std::string_view password);

// Replaces a cipher text by its message, or by "Invalid Password" when the
// password stored in it differs (ignoring case) or the text is no cipher text.
void DecryptMessage(std::string& text, std::string_view password);

// "0" to "9" for 0 to 9, then "A" for 10 onwards ("G" for 16, and so on).
std::string NibbleToChar(std::int64_t n);

// The two nibble characters of v: upper-case hexadecimal for 0 to 255.
std::string ByteToHex(std::int64_t v);

// 16 times the value of the first character plus that of the second; a digit
// counts its value, any other character its code minus 55 (a missing one
// counts 0). No range check.
std::int64_t HexToByte(std::string_view pair);

// Writes the two upper-case hexadecimal digits of each of count source bytes
// at target offsets 2i and 2i + 1; stops where either buffer ends.
void MemoryBlockByteToHex(std::span<const std::uint8_t> source, std::span<char> target,
                          std::size_t count);

// Reads count pairs of digits into bytes: "0"-"9" count their value, a code of
// 65 or more counts the code minus 55, any other character its own code; the
// byte is 16 times the first plus the second, modulo 256. Stops where either
// buffer ends.
void MemoryBlockHexToByte(std::span<const char> source, std::span<std::uint8_t> target,
                          std::size_t count);

}  // namespace ViewConst
