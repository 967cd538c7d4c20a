#pragma once
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <cstdint>
#include <string>

#include "grid/GridControls.h"
#include "grid/GridEditors.h"

// The Qt controls of a grid's window as the grid engine sees them. Places
// and sizes are in the coordinates of the control's top-level window, as the
// engine computes them from the canvas's place. The window owns the
// controls; an adapter whose control is gone does nothing and reads 0.

// The grid control itself, as the canvas the engine measures and invalidates.
class VyGridCanvas : public GridCanvas {
public:
  explicit VyGridCanvas(QWidget& control) : fControl(control) {}
  std::int64_t Width() const override;
  std::int64_t Height() const override;
  void Scroll(std::int64_t dx, std::int64_t dy) override;
  void Invalidate(bool eraseBackground) override;
  std::int64_t Left() const override;
  std::int64_t Top() const override;
  void SetSize(std::int64_t width, std::int64_t height) override;
  void RepaintNow(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) override;

private:
  QWidget& fControl;
};

class QtGridScrollBar : public GridScrollBar {
public:
  explicit QtGridScrollBar(QScrollBar* bar) : fBar(bar) {}
  QScrollBar* Bar() const { return fBar; }
  std::int64_t Value() const override;
  void SetValue(std::int64_t value) override;
  std::int64_t Maximum() const override;
  void SetMaximum(std::int64_t maximum) override;
  std::int64_t PageStep() const override;
  void SetPageStep(std::int64_t step) override;
  std::int64_t Width() const override;
  std::int64_t Height() const override;
  bool Enabled() const override;
  void SetMinimum(std::int64_t minimum) override;
  void SetLineStep(std::int64_t step) override;
  std::int64_t Left() const override;
  std::int64_t Top() const override;
  void SetBounds(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) override;

private:
  QPointer<QScrollBar> fBar;
};

// What the three overlay editors share: showing (above the grid), placing and focusing.
template <class Interface, class Widget>
class QtGridOverlay : public Interface {
public:
  explicit QtGridOverlay(Widget* widget) : fWidget(widget) {}
  Widget* Control() const { return fWidget; }
  void SetVisible(bool visible) override;
  bool Visible() const override;
  void SetBounds(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) override;
  std::int64_t Height() const override;
  void SetFocus() override;
  void SetFont(const std::string& font, std::int64_t size) override;

protected:
  QPointer<Widget> fWidget;
};

class QtGridTextField : public QtGridOverlay<GridTextField, QLineEdit> {
public:
  using QtGridOverlay::QtGridOverlay;
  std::string Text() const override;
  void SetText(const std::string& text) override;
  void SetTextColor(const QColor& colour) override;
  void SetTextStyle(bool bold, bool italic, bool underline) override;
  void SetLimitText(std::int64_t characters) override;
  void SetAlignment(std::int64_t justification) override;
  void SetSelLength(std::int64_t length) override;

private:
  std::string fGiven;    // the text last given by SetText
  QString fGivenShown;   // the field's text right after it
};

// What the popup menu and the combo box share: their list of items.
template <class Interface>
class QtGridItemList : public QtGridOverlay<Interface, QComboBox> {
public:
  using QtGridOverlay<Interface, QComboBox>::QtGridOverlay;
  void DeleteAllRows() override;
  void AddRow(const std::string& text) override;
  std::int64_t IndexOfText(const std::string& text) const override;
};

class QtGridPopupMenu : public QtGridItemList<GridPopupMenu> {
public:
  using QtGridItemList::QtGridItemList;
  std::string Text() const override;
  void SetListIndex(std::int64_t index) override;
};

class QtGridComboBox : public QtGridItemList<GridComboBox> {
public:
  using QtGridItemList::QtGridItemList;
  std::string Text() const override;
  void SetText(const std::string& text) override;
  std::int64_t SelLength() const override;
  void SetSelStart(std::int64_t start) override;
  void SetSelLength(std::int64_t length) override;
};
