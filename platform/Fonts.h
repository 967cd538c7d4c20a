#pragma once
#include <string>
#include <string_view>

#include <QFont>

// Fonts the designs name that Linux lacks map to fonts every machine has.
namespace Fonts {

// The installed family for a font name of the designs ("Helvetica" gives
// "DejaVu Sans"); unknown names pass through, the empty name and "System"
// give the default sans family.
std::string Substitute(std::string_view name);

// A font of the substituted family with its size in pixels (the designs were
// drawn at 72 dots per inch, so points there are pixels here).
QFont Make(std::string_view name, int pixelSize, bool bold = false, bool italic = false,
           bool underline = false);

}  // namespace Fonts
