#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include "platform/ControlTable.h"

class QMenuBar;
struct ControlKind;

// A window built from its WindowRecord and control table. Controls are
// placed absolutely in the coordinates of the designed window, found by
// name, keep their distances to their container's anchored sides on resize,
// and are drawn in creation order. A menu bar lies above the designed area:
// sizes, size limits, bounds and anchors are always the designed area's.
// Return and Enter press the push or bevel button that has the focus, as
// Space does, and otherwise the default button; Escape presses the cancel
// button; a window without them ignores the keys. A window whose first Tab
// stop is another push or bevel button opens with the focus on its default
// button, so that Return at once presses the default. Its fields take the
// keys as this desktop's do (platform/FieldKeys): an Alt combination that
// no shortcut takes types nothing, Shift+F10 opens a field's own menu. A
// dialog reports the button that closed it in fBtnName and ends its modal
// showing by hiding.
class FormWindow : public QWidget {
  Q_OBJECT
public:
  explicit FormWindow(const WindowRecord& record, QWidget* parent = nullptr);

  // Creates the rows' controls in order. Throws std::runtime_error on the
  // first row that cannot be built (unknown kind, duplicate name, missing
  // container or page, unhandled event); later rows are then missing.
  void BuildForm(const std::vector<ControlRow>& rows);

  // The control of that name, or null.
  QObject* Find(const std::string& name) const;
  // The control of that name typed by its kind, or null.
  template <class T>
  T* Control(const std::string& name) const {
    return qobject_cast<T*>(Find(name));
  }

  // Return presses the default button where no push or bevel button has the
  // focus; Escape presses the cancel button.
  void SetDefaultButton(QAbstractButton* button);
  void SetCancelButton(QAbstractButton* button);
  QAbstractButton* DefaultButton() const { return fDefault; }
  QAbstractButton* CancelButton() const { return fCancel; }

  // Sets the designed area's size by code, also for a window the user cannot
  // resize; the size limits hold.
  void SetSize(int width, int height);
  QSize AreaSize() const;
  // Lays the designed area out at that size whatever size the desktop gives
  // the window (a compositor may refuse, shrink or maximize it), until an
  // empty size hands the area back to the window's size: what is drawn from
  // the controls meanwhile never depends on the desktop.
  void HoldAreaSize(QSize size);

  // Installs the menu bar above the designed area (it stays in the window,
  // also where the desktop offers a global menu).
  void SetMenuBar(QMenuBar* bar);
  QMenuBar* MenuBar() const;
  // The widget that holds the window's controls below the menu bar.
  QWidget* DesignedArea() const { return fArea; }

  // A control's rectangle in the designed area's coordinates, and placing it so.
  QRect Bounds(const QWidget* control) const;
  void SetBounds(QWidget* control, const QRect& bounds);
  // Makes the control that much taller (shorter where `more` is below 0),
  // and moves the controls of its container below it, and the designed
  // area's bottom, as far: a text set by code shows whole.
  void GrowDown(QWidget* control, int more);

  // A control whose row says it takes the focus, with its tab number (-1:
  // none); the Tab key visits those of one container by increasing number.
  struct TabStop {
    QWidget* widget;
    int tab;
  };
  // Every such control, in creation order.
  const std::vector<TabStop>& TabStops() const { return fTabStops; }

  // The name of the button that closed the dialog ("" until one did).
  std::string fBtnName;

  // For tests: while a probe is set, a key that presses a button of any
  // form window hands the window and the button to it instead of clicking
  // the button, so that a test sees where a key goes without running the
  // button's handler. An empty probe clicks again.
  using KeyPressProbe = std::function<void(FormWindow& window, QAbstractButton& button)>;
  static void SetKeyPressProbe(KeyPressProbe probe);

protected:
  // Window events a subclass may handle: a mouse-down on the window's
  // background (not on a control) at its position in the designed area, answered
  // true when consumed; and the window's move while it is shown.
  virtual bool Event_MouseDown(int x, int y);
  virtual void Event_Moved();

  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Takes Return and Enter on the form's push and bevel buttons, before a
  // focused default push button would click itself past the probe.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // A window made active again whose menu bar lost the keys meanwhile
  // gives the focus back to the control that had it before the bar.
  void changeEvent(QEvent* event) override;
  // Runs after the anchored controls followed a change of the area's size.
  virtual void AreaResized() {}

private:
  struct Placed {
    QWidget* widget;
    unsigned anchors;
    QSize containerSize;  // the container's size when the control was last placed
  };

  void BuildControl(const ControlRow& row);
  QWidget* ContainerFor(const ControlRow& row) const;
  void ApplyFocus(const ControlKind& kind, const Settings& s, QWidget& widget);
  bool PressByKey(QAbstractButton* button);
  void ConnectEvents(QObject* control, const ControlRow& row);
  void OrderTabStops();
  void KeepClearOfTabRow(const ControlRow& row);
  void ApplySizeLimits(QSize area);
  int MenuBarHeight() const;
  void LayOutArea();
  void ApplyAnchors();

  WindowRecord fRecord;
  QWidget* fArea;
  QPointer<QMenuBar> fMenuBar;
  QPointer<QWidget> fFocusBeforeBar;  // the control that had the focus before the bar took the keys
  std::unordered_map<std::string, QObject*> fControls;
  std::vector<Placed> fPlaced;  // creation order
  std::vector<TabStop> fTabStops;
  QSize fLaidOutSize;
  QSize fHeldArea;  // empty: the area follows the window
  QPointer<QAbstractButton> fDefault;
  QPointer<QAbstractButton> fCancel;
};
