#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

class FormWindow;
class Graphics;
class QObject;

// A window and its controls are declared as data: one WindowRecord and a
// table of ControlRows in creation order. FormWindow::BuildForm turns them
// into widgets.

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// The sides of its container (the window's designed area, a tab page, a
// rectangle or a group box) to which a control keeps its distance on resize.
enum Anchor : unsigned {
  kAnchorNone = 0,
  kAnchorLeft = 1,
  kAnchorTop = 2,
  kAnchorRight = 4,
  kAnchorBottom = 8,
  kAnchorLeftTop = kAnchorLeft | kAnchorTop,
  kAnchorAll = kAnchorLeft | kAnchorTop | kAnchorRight | kAnchorBottom,
};

enum class Align { Default, Left, Center, Right };

// Events a window may handle for a control; a kind connects those it raises.
enum class Event {
  Action,        // buttons, check boxes, radio buttons (when selected), timers
  Change,        // tab panel page, popup/combo/list box selection
  TextChange,    // text fields, text areas, combo box text
  ValueChanged,  // scroll bars, sliders
  DoubleClick,   // list boxes
  Paint,         // canvases: args.g draws into the control
  MouseDown,     // canvases and pressable controls: args.x, args.y; returning true claims the press
  MouseDrag,
  MouseUp,
  MouseMove,
  MouseExit,
  KeyDown,       // canvases: args.key; returning true consumes the key
  CellAction,    // list boxes: the user ticked or unticked a check cell (args.row, args.column)
  MouseWheel,    // grid controls: args.x, args.y, args.deltaX, args.deltaY; returning true consumes it
  CellBackgroundPaint,  // list boxes: args.g is the cell, args.row and args.column count from 0
};

struct EventArgs {
  QObject* control = nullptr;  // the control that raised the event
  int x = 0, y = 0;            // mouse position in the control
  std::string key;             // the typed text of a key
  int keyCode = 0;             // Qt::Key of a key
  int row = -1, column = -1;   // the cell of a list box event (CellAction, CellBackgroundPaint), from 0
  Graphics* g = nullptr;       // drawing target of a Paint event
  int deltaX = 0, deltaY = 0;  // mouse wheel notches (positive: right, down)
};

// A handler is a window method reached through the window; its result is the
// event's result where the event expects one.
using EventHandler = std::function<bool(FormWindow&, EventArgs&)>;

struct EventBinding {
  Event event;
  EventHandler handler;
};

// Binds an event to a method of the window class W (`Control_Event`).
template <class W>
EventBinding On(Event event, void (W::*method)()) {
  return {event, [method](FormWindow& w, EventArgs&) {
            (static_cast<W&>(w).*method)();
            return false;
          }};
}
template <class W>
EventBinding On(Event event, void (W::*method)(EventArgs&)) {
  return {event, [method](FormWindow& w, EventArgs& a) {
            (static_cast<W&>(w).*method)(a);
            return false;
          }};
}
template <class W>
EventBinding On(Event event, bool (W::*method)(EventArgs&)) {
  return {event, [method](FormWindow& w, EventArgs& a) { return (static_cast<W&>(w).*method)(a); }};
}

// The settings in which a row differs from its kind's defaults, written as a
// chain: Settings().Anchors(kAnchorAll).Tab(3).Fill({0, 128, 255}).
struct Settings {
  unsigned anchors = kAnchorLeftTop;
  int tab = -1;  // -1: no tab number
  std::optional<bool> hidden;  // unset: the kind's default (a placard starts hidden)
  bool disabled = false;
  bool multiline = false;
  bool selected = false;       // radio button, check box, bevel button value
  bool toggle = false;         // bevel button: stays down when clicked (also when it starts up)
  bool noFocus = false;        // never takes the keyboard focus
  bool defaultButton = false;  // Return presses it
  bool cancelButton = false;   // Escape presses it
  std::optional<bool> opaque;  // unset: the kind's default
  std::optional<bool> readOnly;
  std::optional<Rgb> textColour;
  std::optional<Rgb> fill;  // rectangle fill, back colour of other kinds
  std::optional<Rgb> borderColour;
  int borderWidth = 1;
  bool border = true;  // text fields, text areas, list boxes
  Align align = Align::Default;
  std::string fontName = "System";
  int fontSize = 0;  // 0: the system size; other sizes are pixels
  bool bold = false, italic = false, underline = false;
  int columns = 2;            // list box
  std::string columnWidths;   // list box: comma-separated pixels, "" or "*" for the rest
  int rowHeight = 30;         // list box
  bool wrapRows = false;      // list box: a row grows to show its texts wrapped, whole
  int rowGridLines = 1, columnGridLines = 3;  // list box: 1 no lines, 3 thin solid lines
  bool horizontalScrollBar = true;  // list box: shown when needed
  bool columnsResizable = true;     // list box: by the user
  bool password = false;      // text field
  int minimum = 0, maximum = 100, value = 0, lineStep = 1, pageStep = 10;
  bool liveScroll = false;    // sliders, scroll bars: a dragged thumb changes the value as it moves, not once on release
  int timerMode = 0;  // 0 off, 1 single, 2 multiple
  int period = 100;   // timer period in milliseconds
  std::string helpTag;  // the tooltip text

  Settings& Anchors(unsigned sides) { anchors = sides; return *this; }
  Settings& Tab(int number) { tab = number; return *this; }
  Settings& Hidden() { hidden = true; return *this; }
  Settings& Shown() { hidden = false; return *this; }
  Settings& Disabled() { disabled = true; return *this; }
  Settings& Multiline() { multiline = true; return *this; }
  Settings& Selected() { selected = true; return *this; }
  Settings& Toggle() { toggle = true; return *this; }
  Settings& NoFocus() { noFocus = true; return *this; }
  Settings& Default() { defaultButton = true; return *this; }
  Settings& Cancel() { cancelButton = true; return *this; }
  Settings& Opaque() { opaque = true; return *this; }
  Settings& Transparent() { opaque = false; return *this; }
  Settings& ReadOnly(bool on = true) { readOnly = on; return *this; }
  Settings& Text(Rgb colour) { textColour = colour; return *this; }
  Settings& Fill(Rgb colour) { fill = colour; return *this; }
  Settings& BorderColour(Rgb colour) { borderColour = colour; return *this; }
  Settings& BorderWidth(int width) { borderWidth = width; return *this; }
  Settings& NoBorder() { border = false; return *this; }
  Settings& Alignment(Align a) { align = a; return *this; }
  Settings& Font(std::string name, int size) { fontName = std::move(name); fontSize = size; return *this; }
  Settings& Size(int size) { fontSize = size; return *this; }
  Settings& Bold() { bold = true; return *this; }
  Settings& Italic() { italic = true; return *this; }
  Settings& Underline() { underline = true; return *this; }
  Settings& Columns(int count, std::string widths = {}) { columns = count; columnWidths = std::move(widths); return *this; }
  Settings& RowHeight(int pixels) { rowHeight = pixels; return *this; }
  Settings& WrapRows() { wrapRows = true; return *this; }
  Settings& GridLines(int rowCode, int columnCode) { rowGridLines = rowCode; columnGridLines = columnCode; return *this; }
  Settings& NoHorizontalScrollBar() { horizontalScrollBar = false; return *this; }
  Settings& FixedColumns() { columnsResizable = false; return *this; }
  Settings& Password() { password = true; return *this; }
  Settings& Range(int min, int max, int v) { minimum = min; maximum = max; value = v; return *this; }
  Settings& Steps(int line, int page) { lineStep = line; pageStep = page; return *this; }
  Settings& LiveScroll() { liveScroll = true; return *this; }
  Settings& Timer(int mode, int ms) { timerMode = mode; period = ms; return *this; }
  Settings& HelpTag(std::string text) { helpTag = std::move(text); return *this; }
};

// One control: kind, name, container ("" for the window), page of the nearest
// enclosing tab panel counted from 1 (0 outside tab panels), the rectangle in
// the coordinates of the designed window (also inside containers), caption or
// initial text, settings, picture name and handled events.
struct ControlRow {
  std::string kind;
  std::string name;
  std::string parent;
  int page = 0;
  int left = 0, top = 0, width = 0, height = 0;
  std::string text;
  Settings settings;
  std::string picture;
  std::vector<EventBinding> events;
};

enum class Frame { Document, MovableModal, Modal, Floating, Plain };

struct WindowRecord {
  int width = 300, height = 300;
  int minWidth = 64, minHeight = 64;
  int maxWidth = 32000, maxHeight = 32000;
  Frame frame = Frame::Document;
  std::string title;
  bool closeBox = true;
  bool minimizeBox = false;
  bool maximizeBox = false;
  bool resizable = true;
};
