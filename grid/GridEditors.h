#pragma once
#include <QColor>
#include <cstdint>
#include <string>

// The overlay editors that the window placing a grid owns and hands to it:
// the grid only moves, shows, hides and focuses them over the selected cell,
// fills and styles them like the cell and takes their text back. An editor
// that cannot do one of the styling steps leaves it out: those members do
// nothing unless the owner's control overrides them.
class GridOverlay {
public:
  virtual ~GridOverlay() = default;
  virtual void SetVisible(bool visible) = 0;
  virtual bool Visible() const = 0;
  virtual void SetBounds(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) = 0;
  virtual std::int64_t Height() const = 0;
  virtual void SetFocus() = 0;
  // The text shown: the field's or combo box's text, the popup's chosen item ("" for none).
  virtual std::string Text() const { return ""; }
  virtual void SetFont(const std::string& /*font*/, std::int64_t /*size*/) {}
};

class GridTextField : public GridOverlay {
public:
  virtual void SetText(const std::string& /*text*/) {}
  virtual void SetTextColor(const QColor& /*colour*/) {}
  virtual void SetTextStyle(bool /*bold*/, bool /*italic*/, bool /*underline*/) {}
  virtual void SetLimitText(std::int64_t /*characters*/) {}  // 0: no limit
  // Justification codes of the text boxes: -2 left, 1 centre, -1 right.
  virtual void SetAlignment(std::int64_t /*justification*/) {}
  // Selects that many characters from the selection start (to the end when more).
  virtual void SetSelLength(std::int64_t /*length*/) {}
};

// The items of a popup menu or combo box, numbered from 0.
class GridItemList : public GridOverlay {
public:
  virtual void DeleteAllRows() {}
  virtual void AddRow(const std::string& /*text*/) {}
  // The last item equal to text ignoring case, -1 when none is (ViewConst::IndexOfPopup).
  virtual std::int64_t IndexOfText(const std::string& /*text*/) const { return -1; }
};

class GridPopupMenu : public GridItemList {
public:
  virtual void SetListIndex(std::int64_t /*index*/) {}  // -1 chooses none
};

class GridComboBox : public GridItemList {
public:
  virtual void SetText(const std::string& /*text*/) {}
  virtual std::int64_t SelLength() const { return 0; }
  virtual void SetSelStart(std::int64_t /*start*/) {}
  virtual void SetSelLength(std::int64_t /*length*/) {}
};
