#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <QFont>

// Fonts the designs name that Linux lacks map to fonts that the set-up
// installs (tools/setup.sh).
namespace Fonts {

// The installed family for a font name of the designs ("Helvetica" gives
// "Liberation Sans"); unknown names pass through, the empty name and
// "System" give the system face.
std::string Substitute(std::string_view name);

// A font of the substituted family with its size in pixels (the designs were
// drawn at 72 dots per inch, so points there are pixels here); a size of 0
// or less is the system size, 12.
QFont Make(std::string_view name, int pixelSize, bool bold = false, bool italic = false,
           bool underline = false);

// A text that tells the fonts of Make apart: the same arguments give the
// same text, other arguments another (a key for remembering measurements).
std::string Key(std::string_view name, int pixelSize, bool bold = false, bool italic = false,
                bool underline = false);

// The family Qt draws a font name with (through Substitute), as the font
// list names it: "Helvetica" gives "Liberation Sans", a name no installed
// family has gives the face Qt falls back to.
std::string DrawnFamily(std::string_view name);

// The list of installed fonts, numbered from 0. Entry 0 is our own stand-in
// for the system font ("System"); the installed families follow in the font
// database's order, each once by its plain name (the database tells apart
// the makers of one family as "C059 [UKWN]", "C059 [URW]").
std::vector<std::string> InstalledFonts();

// Puts a list of installed fonts in force for tests, entry 0 included; an
// empty list brings back the font database's.
void SetInstalledFonts(std::vector<std::string> fonts);

}  // namespace Fonts
