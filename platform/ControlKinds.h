#pragma once
#include <functional>
#include <string>

#include "platform/ControlTable.h"

class QObject;
class QWidget;

// The registry of control kinds the form builder consults. The built-in kinds
// ("label", "text field", "text area", "HTML viewer", "push button", "radio button",
// "check box", "popup menu", "combo box", "list box", "scroll bar", "slider",
// "progress bar", "canvas", "group box", "tab panel", "rectangle",
// "bevel button", "image well", "placard", "timer") are present from the
// start; other layers add theirs (the grid adds "grid control").
//
// A row's text is the caption or initial text; for a tab panel it holds the
// page captions and for a popup menu or combo box its initial rows, one per
// line.
struct ControlKind {
  // Makes the control under parent (the window for a timer) with the row's
  // kind-specific settings applied; throws std::runtime_error on failure.
  std::function<QObject*(const ControlRow& row, QWidget* parent)> create;
  // Connects one event of the control to handler; false when the kind does
  // not raise that event.
  std::function<bool(QObject* control, Event event, std::function<bool(EventArgs&)> handler)> connect;
  bool takesFocus = false;  // visited by the Tab key, in tab-number order
};

namespace ControlKinds {

// Adds or replaces a kind.
void Register(const std::string& name, ControlKind kind);

// The kind of that name, or null.
const ControlKind* Find(const std::string& name);

}  // namespace ControlKinds
