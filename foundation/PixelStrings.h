#pragma once
#include <cstdint>
#include <string>

#include "platform/Picture.h"

// Pixel strings: a picture written as text so that it travels inside a text
// file. The raw form is six upper-case hexadecimal digits a pixel (red, green,
// blue), row by row from the top left; the stored form writes every run of 10
// or more equal characters c as c "[" length "]". Width and height travel
// beside the text. A conversion that fails poses message 39.
namespace ViewConst {

// The stored form of a picture; empty for no picture or on failure.
std::string PictureToPixelString(const PicturePtr& picture);

// A new opaque picture of width by height painted from a pixel string in
// either form; pixels the text does not reach are black and text beyond the
// picture is ignored. None for an empty text (without a message) or on failure.
PicturePtr PixelStringToPicture(std::int64_t width, std::int64_t height, const std::string& text);

// The stored form of a raw form.
std::string PixelStringCompress(const std::string& text);

// Turns a stored form into the raw form in place; a text that breaks the
// format or expands beyond 50,000,000 characters stays as it was and poses
// message 39.
void PixelStringExpand(std::string& text);

// count copies of the first character of text (its code modulo 256, as one
// byte); empty when count is 0 or less.
std::string FillString(const std::string& text, std::int64_t count);

}  // namespace ViewConst
