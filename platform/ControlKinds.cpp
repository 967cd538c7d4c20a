/*
 * Holds a table from a kind's name to the function that makes its Qt object and the function that
 * connects its events. A caller looks a kind up with Find, makes the control from its row, then
 * connects handlers to the object it got, so the values set while a control is made reach no
 * handler. The making functions apply the settings particular to their kind. The connecting
 * functions check the object's type and the event and answer false where they do not fit; most
 * then pass a Qt signal to Forward. Register and Find share the one table behind Registry.
 */
#include "platform/ControlKinds.h"

#include <limits>
#include <map>
#include <sstream>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include "platform/Canvas.h"
#include "platform/ControlMouse.h"
#include "platform/FormBevelButton.h"
#include "platform/FormImageWell.h"
#include "platform/FormListBox.h"
#include "platform/FormRectangle.h"
#include "platform/FormScrollBarStyle.h"
#include "platform/FormStyle.h"
#include "platform/FormTextArea.h"
#include "platform/HTMLViewer.h"
#include "platform/ListBoxes.h"
#include "platform/QtText.h"
#include "platform/RadioSet.h"
#include "platform/TabPanel.h"

namespace ControlKinds {
namespace {

using Handler = std::function<bool(EventArgs&)>;

QColor Colour(Rgb c) { return QColor(c.r, c.g, c.b); }

// Splits at line feeds. An empty text gives no lines and a final line feed adds none: "A\n" is one
// line, while "A\n\nB" is three, the middle one empty.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Gives the horizontal part alone; callers that need a vertical part add it with |. Align::Default
// takes the fallback, which lets a label centre and a text field start at the left.
Qt::Alignment Horizontal(Align align, Qt::Alignment fallback) {
  switch (align) {
    case Align::Left: return Qt::AlignLeft;
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Default: break;
  }
  return fallback;
}

// An unset colour leaves the widget's palette as it is. Otherwise one role is changed in a copy of
// the current palette, so colours set by earlier calls stay.
void SetRole(QWidget* w, QPalette::ColorRole role, const std::optional<Rgb>& colour) {
  if (!colour) return;
  QPalette palette = w->palette();
  palette.setColor(role, Colour(*colour));
  w->setPalette(palette);
}

// Paints the control's own background when the row makes it opaque.
void ApplyOpacity(QWidget* w, const Settings& s, bool opaqueByDefault) {
  // The row's own choice wins over the kind's default. The fill is used just for an opaque
  // control: a label, transparent by default, shows its Fill only if the row also says Opaque().
  const bool opaque = s.opaque.value_or(opaqueByDefault);
  w->setAutoFillBackground(opaque);
  if (opaque) SetRole(w, QPalette::Window, s.fill);
}

// Calls handler with the control as the event's sender.
template <class Signal, class Sender>
bool Forward(Sender* sender, Signal signal, Handler handler) {
  // The sender is also the connection's context, so the connection ends with it and the captured
  // pointer cannot outlive the control. The lambda takes no parameters and so fits signals of
  // differing arguments, which are dropped: the handler gets the control and the defaults of
  // EventArgs. Its result is dropped too.
  QObject::connect(sender, signal, sender, [sender, handler] {
    EventArgs args;
    args.control = sender;
    handler(args);
  });
  return true;
}

QObject* MakeLabel(const ControlRow& row, QWidget* parent) {
  const Settings& s = row.settings;
  auto* label = new QLabel(ToQString(row.text), parent);
  // Without this Qt guesses the format, and a caption such as "<b>x</b>" would be shown as bold
  // text rather than as written.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(s.multiline);
  label->setAlignment(Horizontal(s.align, Qt::AlignHCenter) |
                      (s.multiline ? Qt::AlignTop : Qt::AlignVCenter));
  SetRole(label, QPalette::WindowText, s.textColour);
  ApplyOpacity(label, s, false);
  return label;
}

QObject* MakeRectangle(const ControlRow& row, QWidget* parent) {
  const Settings& s = row.settings;
  auto* rectangle = new FormRectangle(parent);
  if (s.fill) rectangle->SetFillColor(Colour(*s.fill));
  rectangle->SetBorderWidth(s.borderWidth);
  // A row has one border colour, so both arguments get it; where it is unset, the rectangle keeps
  // the colours it was made with.
  if (s.borderColour) rectangle->SetBorderColors(Colour(*s.borderColour), Colour(*s.borderColour));
  return rectangle;
}

QObject* MakePushButton(const ControlRow& row, QWidget* parent) {
  auto* button = new QPushButton(ToQString(row.text), parent);
  button->setStyle(FormStyle::Shared());
  // In a dialog Qt makes push buttons auto-default, and Return would press the one that has the
  // focus.
  button->setAutoDefault(false);
  return button;
}

QObject* MakeBevelButton(const ControlRow& row, QWidget* parent) {
  auto* button = new FormBevelButton(parent);
  button->setText(ToQString(row.text));
  if (!row.picture.empty()) button->SetIconPicture(row.picture);
  button->setToolButtonStyle(row.text.empty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
  // Checkable has to come first, as Qt ignores setChecked(true) on a button that is not checkable.
  // A row that is selected but not a toggle is made checkable too, or it could not start down.
  button->setCheckable(row.settings.selected || row.settings.toggle);
  button->setChecked(row.settings.selected);
  button->setFocusPolicy(Qt::StrongFocus);
  return button;
}

QObject* MakeTextField(const ControlRow& row, QWidget* parent) {
  const Settings& s = row.settings;
  auto* field = new QLineEdit(parent);
  field->setStyle(FormStyle::Shared());
  // A text field has no length limit (Qt's own would cut a text at 32767).
  field->setMaxLength(std::numeric_limits<int>::max());
  // Comes after the limit is raised, because setText cuts to the limit in force at the time.
  field->setText(ToQString(row.text));
  field->setFrame(s.border);
  // Unset means editable here, whereas a text area takes unset as read-only.
  field->setReadOnly(s.readOnly.value_or(false));
  field->setAlignment(Horizontal(s.align, Qt::AlignLeft) | Qt::AlignVCenter);
  if (s.password) field->setEchoMode(QLineEdit::Password);
  SetRole(field, QPalette::Base, s.fill);
  SetRole(field, QPalette::Text, s.textColour);
  return field;
}

QObject* MakeTextArea(const ControlRow& row, QWidget* parent) {
  const Settings& s = row.settings;
  auto* area = new FormTextArea(parent);
  area->setAcceptRichText(false);
  area->setPlainText(ToQString(row.text));
  // A text area the user may type in needs ReadOnly(false) in its row.
  area->setReadOnly(s.readOnly.value_or(true));
  area->setFrameShape(s.border ? QFrame::StyledPanel : QFrame::NoFrame);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab moves on to the next control instead of putting a tab character into the text.
  area->setTabChangesFocus(true);
  area->setAlignment(Horizontal(s.align, Qt::AlignLeft));
  SetRole(area, QPalette::Base, s.fill);
  SetRole(area, QPalette::Text, s.textColour);
  return area;
}

// The radio buttons of one container form one set.
QObject* MakeRadioButton(const ControlRow& row, QWidget* parent) {
  auto* radio = new QRadioButton(ToQString(row.text), parent);
  radio->setStyle(FormStyle::Shared());
  RadioSet::Of(*parent).Add(*radio);
  // The button joins its container's set before it is checked, so the set is in place when the
  // selection is made.
  radio->setChecked(row.settings.selected);
  return radio;
}

QObject* MakeCheckBox(const ControlRow& row, QWidget* parent) {
  auto* box = new QCheckBox(ToQString(row.text), parent);
  box->setStyle(FormStyle::Shared());
  box->setChecked(row.settings.selected);
  return box;
}

QComboBox* MakeComboLike(const ControlRow& row, QWidget* parent, bool editable) {
  auto* combo = new QComboBox(parent);
  combo->setStyle(FormStyle::Shared());
  combo->setEditable(editable);
  for (const auto& line : Lines(row.text)) combo->addItem(ToQString(line));
  // Qt selects the first item added to an empty combo. An editable one is set back to -1, so that
  // its field starts empty rather than with the first row's text; a popup menu keeps row 0, or -1
  // if it has no rows.
  combo->setCurrentIndex(editable ? -1 : (combo->count() > 0 ? 0 : -1));
  return combo;
}

QObject* MakeListBox(const ControlRow& row, QWidget* parent) { return new FormListBox(row.settings, parent); }

template <class Bar>
void ApplyRange(Bar* bar, const Settings& s) {
  // The range precedes the value because setValue clips to the current range: with Range(0, 500,
  // 250) the other order would clip 250 to Qt's initial maximum of 99.
  bar->setRange(s.minimum, s.maximum);
  bar->setValue(s.value);
  bar->setSingleStep(s.lineStep);
  bar->setPageStep(s.pageStep);
  // Without live scrolling a dragged thumb changes the value once, on release.
  bar->setTracking(s.liveScroll);
}

// The designed shape decides: 200 by 16 is horizontal, 16 by 200 vertical, and a square counts as
// horizontal.
Qt::Orientation OrientationOf(const ControlRow& row) {
  return row.width >= row.height ? Qt::Horizontal : Qt::Vertical;
}

QObject* MakeScrollBar(const ControlRow& row, QWidget* parent) {
  auto* bar = new QScrollBar(OrientationOf(row), parent);
  bar->setStyle(FormScrollBarStyle::Shared());
  ApplyRange(bar, row.settings);
  // The keys move the thumb as the arrows do: Qt's scroll bars invert them,
  // which suits only a vertical bar (Up moves up, towards the minimum).
  if (bar->orientation() == Qt::Horizontal) bar->setInvertedControls(false);
  return bar;
}

QObject* MakeSlider(const ControlRow& row, QWidget* parent) {
  auto* slider = new QSlider(OrientationOf(row), parent);
  slider->setStyle(FormStyle::Shared());
  ApplyRange(slider, row.settings);
  return slider;
}

QObject* MakeGroupBox(const ControlRow& row, QWidget* parent) {
  auto* box = new QGroupBox(ToQString(row.text), parent);
  box->setStyle(FormStyle::Shared());
  return box;
}

QObject* MakeProgressBar(const ControlRow& row, QWidget* parent) {
  auto* bar = new QProgressBar(parent);
  // Set before the value, since QProgressBar ignores a value outside its range instead of clipping
  // it. A range of 0 to 0 shows Qt's busy indicator.
  bar->setRange(row.settings.minimum, row.settings.maximum);
  bar->setValue(row.settings.value);
  bar->setTextVisible(false);
  return bar;
}

QObject* MakeImageWell(const ControlRow& row, QWidget* parent) {
  auto* well = new FormImageWell(parent);
  if (!row.picture.empty()) well->SetPictureName(row.picture);
  return well;
}

QObject* MakePlacard(const ControlRow& row, QWidget* parent) {
  auto* placard = new QLabel(ToQString(row.text), parent);
  placard->setFrameShape(QFrame::Panel);
  placard->setFrameShadow(QFrame::Raised);
  placard->setAutoFillBackground(row.settings.opaque.value_or(true));
  // Unset counts as hidden, so a placard is seen at the start only if its row says Shown().
  placard->setVisible(!row.settings.hidden.value_or(true));
  return placard;
}

QObject* MakeSeparator(const ControlRow& row, QWidget* parent) {
  auto* line = new QFrame(parent);
  // The same rule as OrientationOf: a square row gives a horizontal line.
  line->setFrameShape(row.width >= row.height ? QFrame::HLine : QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

QObject* MakeTimer(const ControlRow& row, QWidget* parent) {
  auto* timer = new QTimer(parent);
  timer->setInterval(row.settings.period);
  // Mode 1 fires once; 0 and 2 leave the timer repeating, and 0 does not start it, though its
  // interval is set for a later start.
  timer->setSingleShot(row.settings.timerMode == 1);
  // Timeouts come from the event loop, so a handler connected before control returns to the loop
  // misses none.
  if (row.settings.timerMode != 0) timer->start();
  return timer;
}

// clicked comes from a user's click or a call of click(), not from setChecked, so changing a
// toggle bevel button's state in code raises no Action.
bool ConnectButton(QObject* control, Event event, Handler handler) {
  auto* button = qobject_cast<QAbstractButton*>(control);
  if (!button || event != Event::Action) return false;
  return Forward(button, &QAbstractButton::clicked, std::move(handler));
}

// The bevel button raises Action on a click, MouseDown and MouseUp with positions.
bool ConnectBevelButton(QObject* control, Event event, Handler handler) {
  // These go through the mouse filter. A MouseDown handler that answers true keeps the press from
  // the button, which then raises no Action for it.
  if (event == Event::MouseDown || event == Event::MouseUp) return ControlMouse::Connect(control, event, handler);
  return ConnectButton(control, event, std::move(handler));
}

// toggled comes with each change of state, ticked or unticked, also when code calls setChecked.
bool ConnectToggle(QObject* control, Event event, Handler handler) {
  auto* button = qobject_cast<QAbstractButton*>(control);
  if (!button || event != Event::Action) return false;
  return Forward(button, &QAbstractButton::toggled, std::move(handler));
}

bool ConnectRadio(QObject* control, Event event, Handler handler) {
  auto* radio = qobject_cast<QRadioButton*>(control);
  if (!radio || event != Event::Action) return false;
  QObject::connect(radio, &QRadioButton::toggled, radio, [radio, handler](bool on) {
    // Choosing B while A is on toggles both buttons; dropping A's "off" leaves one Action, that of
    // B.
    if (!on) return;
    EventArgs args;
    args.control = radio;
    handler(args);
  });
  return true;
}

// textChanged also follows a setText from code that alters the text, so a handler that writes to
// its own field is called again.
bool ConnectTextField(QObject* control, Event event, Handler handler) {
  auto* field = qobject_cast<QLineEdit*>(control);
  if (!field || event != Event::TextChange) return false;
  return Forward(field, &QLineEdit::textChanged, std::move(handler));
}

bool ConnectTextArea(QObject* control, Event event, Handler handler) {
  auto* area = qobject_cast<QTextEdit*>(control);
  if (!area || event != Event::TextChange) return false;
  return Forward(area, &QTextEdit::textChanged, std::move(handler));
}

bool ConnectCombo(QObject* control, Event event, Handler handler) {
  auto* combo = qobject_cast<QComboBox*>(control);
  if (!combo) return false;
  // Raised when the index changes, by the user or by code; choosing the current row again raises
  // nothing.
  if (event == Event::Change) return Forward(combo, &QComboBox::currentIndexChanged, std::move(handler));
  if (event == Event::TextChange && combo->isEditable())
    return Forward(combo, &QComboBox::editTextChanged, std::move(handler));
  return false;
}

bool ConnectListBox(QObject* control, Event event, Handler handler) {
  auto* list = qobject_cast<QTreeWidget*>(control);
  if (!list) return false;
  if (event == Event::Change) return Forward(list, &QTreeWidget::itemSelectionChanged, std::move(handler));
  // The item and column of the signal are dropped by Forward, so args.row and args.column stay -1
  // and the handler has to find the row itself, for example from the selection.
  if (event == Event::DoubleClick) return Forward(list, &QTreeWidget::itemDoubleClicked, std::move(handler));
  if (event == Event::CellAction) return ListBoxes::ConnectCellAction(*list, std::move(handler));
  // Cell painting needs the hook of FormListBox; another QTreeWidget gets false.
  if (auto* formList = qobject_cast<FormListBox*>(list); formList && event == Event::CellBackgroundPaint) {
    formList->SetCellBackgroundPaint(std::move(handler));
    return true;
  }
  return false;
}

// Serves scroll bars and sliders through their common base. Without live scrolling a drag brings
// one call, on release.
bool ConnectSlider(QObject* control, Event event, Handler handler) {
  auto* slider = qobject_cast<QAbstractSlider*>(control);
  if (!slider || event != Event::ValueChanged) return false;
  return Forward(slider, &QAbstractSlider::valueChanged, std::move(handler));
}

bool ConnectTabPanel(QObject* control, Event event, Handler handler) {
  auto* panel = qobject_cast<TabPanel*>(control);
  if (!panel || event != Event::Change) return false;
  return Forward(panel, &TabPanel::Change, std::move(handler));
}

bool ConnectCanvas(QObject* control, Event event, Handler handler) {
  auto* canvas = qobject_cast<Canvas*>(control);
  switch (event) {
    case Event::Paint: case Event::MouseDown: case Event::MouseDrag: case Event::MouseUp:
    case Event::MouseMove: case Event::MouseExit: case Event::KeyDown:
      if (!canvas) return false;
      // The canvas holds these handlers itself: Forward would leave the position, key and drawing
      // target unset and lose the handler's result.
      canvas->SetHandler(event, std::move(handler));
      return true;
    default: return false;
  }
}

bool ConnectTimer(QObject* control, Event event, Handler handler) {
  auto* timer = qobject_cast<QTimer*>(control);
  if (!timer || event != Event::Action) return false;
  return Forward(timer, &QTimer::timeout, std::move(handler));
}

// For kinds without events: the false tells the caller that the binding was not made.
bool ConnectNothing(QObject*, Event, Handler) { return false; }

// The table is made at the first call, so Register also works from another file's static
// initialisation. The three parts of an entry are create, connect and takesFocus.
std::map<std::string, ControlKind>& Registry() {
  static std::map<std::string, ControlKind> kinds{
      {"label", {MakeLabel, ControlMouse::Connect, false}},
      {"rectangle", {MakeRectangle, ControlMouse::Connect, false}},
      {"push button", {MakePushButton, ConnectButton, true}},
      {"bevel button", {MakeBevelButton, ConnectBevelButton, true}},
      {"text field", {MakeTextField, ConnectTextField, true}},
      {"text area", {MakeTextArea, ConnectTextArea, true}},
      {"HTML viewer", {[](const ControlRow&, QWidget* p) -> QObject* { return new HTMLViewer(p); }, ConnectNothing, true}},
      {"radio button", {MakeRadioButton, ConnectRadio, true}},
      {"check box", {MakeCheckBox, ConnectToggle, true}},
      {"popup menu", {[](const ControlRow& r, QWidget* p) -> QObject* { return MakeComboLike(r, p, false); },
                      ConnectCombo, true}},
      {"combo box", {[](const ControlRow& r, QWidget* p) -> QObject* { return MakeComboLike(r, p, true); },
                     ConnectCombo, true}},
      {"list box", {MakeListBox, ConnectListBox, true}},
      {"scroll bar", {MakeScrollBar, ConnectSlider, true}},
      {"slider", {MakeSlider, ConnectSlider, true}},
      {"progress bar", {MakeProgressBar, ConnectNothing, false}},
      {"canvas", {[](const ControlRow&, QWidget* p) -> QObject* { return new Canvas(p); }, ConnectCanvas, false}},
      {"group box", {MakeGroupBox, ConnectNothing, false}},
      {"tab panel", {[](const ControlRow& r, QWidget* p) -> QObject* { return new TabPanel(Lines(r.text), p); },
                     ConnectTabPanel, false}},
      {"image well", {MakeImageWell, ControlMouse::Connect, false}},
      {"placard", {MakePlacard, ConnectNothing, false}},
      {"timer", {MakeTimer, ConnectTimer, false}},
      {"separator", {MakeSeparator, ConnectNothing, false}},
  };
  return kinds;
}

}  // namespace

// Replacing assigns into the existing entry, so a pointer got earlier from Find stays valid and
// then sees the new kind.
void Register(const std::string& name, ControlKind kind) { Registry()[name] = std::move(kind); }

// Names match exactly: "label" is found, "Label" gives null. The lookup avoids operator[], which
// would add an empty kind for an unknown name. The pointer belongs to the table, and adding other
// kinds does not move it.
const ControlKind* Find(const std::string& name) {
  const auto& kinds = Registry();
  const auto found = kinds.find(name);
  return found == kinds.end() ? nullptr : &found->second;
}

}  // namespace ControlKinds
