#pragma once
#include <cstdint>

// The overlay editors that the window placing a grid owns and hands to it:
// the grid only moves, shows, hides and focuses them over the selected cell.
class GridOverlay {
public:
  virtual ~GridOverlay() = default;
  virtual void SetVisible(bool visible) = 0;
  virtual bool Visible() const = 0;
  virtual void SetBounds(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) = 0;
  virtual std::int64_t Height() const = 0;
  virtual void SetFocus() = 0;
};

class GridTextField : public GridOverlay {};
class GridPopupMenu : public GridOverlay {};
class GridComboBox : public GridOverlay {};
