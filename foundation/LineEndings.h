#pragma once
#include <string>
#include <string_view>

// Line-end kinds: "Macintosh" (CR), "Windows" (CR LF) and "Unix" (LF). Texts
// are held with CR; readers bring what they read to CR and report the kind of
// the first line break they met.
namespace ViewConst {

// Sets foundKind to the kind of text's first line break ("Macintosh" when it
// has none) and returns text, taken as wholly of that kind, converted to
// targetKind (compared ignoring case). Any other target leaves text unchanged.
std::string HandleLineEndings(std::string_view text, std::string_view targetKind, std::string& foundKind);

// Inserts an LF after every CR byte, whatever follows it; every byte, NUL
// included, is kept. Any number of line breaks fits.
void InsertLF(std::string& text);

// Inserts a CR before every LF byte, whatever precedes it; the result ends
// before the first NUL byte. Any number of line breaks fits.
void InsertCR(std::string& text);

// The text prepared for a message box: ReplaceCh1WithCh2(text, gCR, LF). As
// gCR is always empty, nothing is replaced; the result ends before the first
// NUL byte and stays UTF-8.
std::string LineEndingEncoding(std::string_view text);

}  // namespace ViewConst
