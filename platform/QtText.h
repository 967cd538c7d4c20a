#pragma once
#include <string>

#include <QString>

// Our UTF-8 text handed to Qt. One header for every file, so that the files
// of a unity batch see one definition instead of a private copy each.
inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }

// A caption shown as typed: Qt reads "&" in a button's caption as a mnemonic,
// doubled it shows as one "&".
inline QString ToLiteralCaption(const std::string& text) { return ToQString(text).replace('&', "&&"); }
