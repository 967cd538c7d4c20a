#include "platform/DesignPalette.h"

#include <iterator>

#include <QApplication>
#include <QColor>

namespace {

// A role's colour while its window is active or inactive (the same), and
// while its control is disabled.
struct RoleColours {
  QPalette::ColorRole role;
  QColor enabled;
  QColor disabled;
};

}  // namespace

namespace DesignPalette {

// The kinds of the forms show black text (labels, bevel buttons, group
// boxes, check and radio buttons: WindowText and ButtonText) and white
// fields with black text (Base and Text), grey when disabled. Bevels and
// frames are drawn in shades of the window's grey, as the style derives them.
QPalette Colours() {
  const QColor window(239, 239, 239), white(Qt::white), black(Qt::black), greyText(190, 190, 190);
  const QColor mid = window.darker(130), dark = window.darker(150), shadow = dark.darker(135);
  const QColor light = window.lighter(150), tip(255, 255, 220), placeholder(0, 0, 0, 128);
  const RoleColours roles[] = {
      {QPalette::WindowText, black, greyText},
      {QPalette::Button, window, window},
      {QPalette::Light, light, light},
      {QPalette::Midlight, mid.lighter(110), mid.lighter(110)},
      {QPalette::Dark, dark, QColor(209, 209, 209).darker(110)},
      {QPalette::Mid, mid, mid},
      {QPalette::Text, black, greyText},
      {QPalette::BrightText, white, white},
      {QPalette::ButtonText, black, greyText},
      {QPalette::Base, white, window},
      {QPalette::Window, window, window},
      {QPalette::Shadow, shadow, shadow.lighter(150)},
      {QPalette::Highlight, QColor(48, 140, 198), QColor(145, 145, 145)},
      {QPalette::HighlightedText, white, white},
      {QPalette::Link, Qt::blue, Qt::blue},
      {QPalette::LinkVisited, Qt::magenta, Qt::magenta},
      {QPalette::AlternateBase, QColor(247, 247, 247), QColor(247, 247, 247)},
      {QPalette::NoRole, black, black},
      {QPalette::ToolTipBase, tip, tip},
      {QPalette::ToolTipText, black, black},
      {QPalette::PlaceholderText, placeholder, placeholder},
  };
  static_assert(std::size(roles) == QPalette::NColorRoles, "every colour role has its colours");
  QPalette palette;
  for (const RoleColours& colours : roles) {
    palette.setColor(QPalette::Active, colours.role, colours.enabled);
    palette.setColor(QPalette::Inactive, colours.role, colours.enabled);
    palette.setColor(QPalette::Disabled, colours.role, colours.disabled);
  }
  return palette;
}

void UseForTheApplication() { QApplication::setPalette(Colours()); }

}  // namespace DesignPalette
