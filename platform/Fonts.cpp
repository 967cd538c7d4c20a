#include "platform/Fonts.h"

#include <array>
#include <set>
#include <utility>

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace Fonts {
namespace {

// The system face: of the sans faces Debian packages, the one in which every
// caption of the forms fits the room it was designed for (DejaVu Sans is a
// tenth wider); it has Helvetica's and Arial's widths.
constexpr std::string_view kSystemFace = "Liberation Sans";
constexpr int kSystemPixels = 12;

constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kSubstitutes{{
    {"", kSystemFace},
    {"System", kSystemFace},
    {"SmallSystem", kSystemFace},
    {"Helvetica", kSystemFace},
    {"Lucida Grande", kSystemFace},
    {"Geneva", kSystemFace},
    {"Arial", kSystemFace},
    {"Monaco", "DejaVu Sans Mono"},
    {"Impact", "DejaVu Sans Condensed"},
    {"Times New Roman", "DejaVu Serif"},
}};

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x += 32;
    if (y >= 'A' && y <= 'Z') y += 32;
    if (x != y) return false;
  }
  return true;
}

std::vector<std::string>& InjectedFonts() {
  static std::vector<std::string> fonts;
  return fonts;
}

// A family name without the maker the font database adds to tell apart
// two families of one name.
std::string PlainFamily(const QString& family) {
  const qsizetype maker = family.lastIndexOf(QStringLiteral(" ["));
  const bool tagged = maker > 0 && family.endsWith(QLatin1Char(']'));
  return (tagged ? family.left(maker) : family).toStdString();
}

}  // namespace

std::string Substitute(std::string_view name) {
  for (const auto& [from, to] : kSubstitutes)
    if (SameName(name, from)) return std::string(to);
  return std::string(name);
}

QFont Make(std::string_view name, int pixelSize, bool bold, bool italic, bool underline) {
  const bool impact = SameName(name, "Impact");
  QFont font(QString::fromStdString(Substitute(name)));
  font.setPixelSize(pixelSize > 0 ? pixelSize : kSystemPixels);
  font.setBold(bold || impact);  // Impact maps to the condensed bold face
  font.setItalic(italic);
  font.setUnderline(underline);
  return font;
}

std::string Key(std::string_view name, int pixelSize, bool bold, bool italic, bool underline) {
  std::string key(name);
  key += '\0';
  key += std::to_string(pixelSize);
  key += bold ? 'b' : '-';
  key += italic ? 'i' : '-';
  key += underline ? 'u' : '-';
  return key;
}

std::string DrawnFamily(std::string_view name) { return PlainFamily(QFontInfo(Make(name, kSystemPixels)).family()); }

std::vector<std::string> InstalledFonts() {
  if (!InjectedFonts().empty()) return InjectedFonts();
  std::vector<std::string> fonts{"System"};
  std::set<std::string> listed;
  for (const QString& family : QFontDatabase::families()) {
    std::string plain = PlainFamily(family);
    if (listed.insert(plain).second) fonts.push_back(std::move(plain));
  }
  return fonts;
}

void SetInstalledFonts(std::vector<std::string> fonts) { InjectedFonts() = std::move(fonts); }

}  // namespace Fonts
