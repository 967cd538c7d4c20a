#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "chart/ElementSeparator.h"

// The text style of one chart text element. Its serial form, the style text,
// is the twelve fields in declared order, each followed by kElementSeparator;
// chart definition files hold their six styles in that form.
class TItemStyle {
 public:
  virtual ~TItemStyle() = default;

  // Fills every field from a style text; a missing piece gives "", false or 0.
  virtual void Read(const std::string& styleText);
  virtual std::string Write() const;
  // The default style: centred, black, Helvetica 14 points.
  virtual void Init();

  // A text may carry a list after its first "#" (the legend's item names, the
  // horizontal label's increment labels): the part before it, the whole text
  // when it has no "#", and the part after it, none without a "#".
  std::string TextBeforeHash() const;
  std::optional<std::string> TextAfterHash() const;

  std::string fText;
  bool fBold = false;
  bool fItalic = false;
  bool fWrap = false;
  std::int64_t fJustification = 0;  // -2 left, 1 centre, -1 and others right
  std::int64_t fColorID = 0;
  std::string fMacintoshFontName;   // the font that is drawn
  std::int64_t fMacintoshFontSize = 0;
  std::string fWindowsFontName;     // the other platforms' fonts are only kept
  std::int64_t fWindowsFontSize = 0;
  std::string fLinuxFontName;
  std::int64_t fLinuxFontSize = 0;
};
