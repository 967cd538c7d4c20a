#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include "platform/ControlTable.h"

// A window built from its WindowRecord and control table. Controls are
// placed absolutely in the coordinates of the designed window, found by
// name, keep their distances to their anchored sides on resize, and are
// drawn in creation order. Return and Escape press the default and cancel
// buttons; a window without them ignores the keys. A dialog reports the
// button that closed it in fBtnName and ends its modal showing by hiding.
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

  // Return presses the default button, Escape the cancel button.
  void SetDefaultButton(QAbstractButton* button);
  void SetCancelButton(QAbstractButton* button);
  QAbstractButton* DefaultButton() const { return fDefault; }
  QAbstractButton* CancelButton() const { return fCancel; }

  // Sets the window's size by code, also for a window the user cannot resize.
  void SetSize(int width, int height);

  // A control's rectangle in window coordinates, and placing it so.
  QRect Bounds(const QWidget* control) const;
  void SetBounds(QWidget* control, const QRect& bounds);

  // The name of the button that closed the dialog ("" until one did).
  std::string fBtnName;

protected:
  // Window events a subclass may handle: a mouse-down on the window's
  // background (not on a control) at its position in the window, answered
  // true when consumed; and the window's move while it is shown.
  virtual bool Event_MouseDown(int x, int y);
  virtual void Event_Moved();

  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  struct Placed {
    QWidget* widget;
    unsigned anchors;
  };

  void BuildControl(const ControlRow& row);
  QWidget* ContainerFor(const ControlRow& row) const;
  void ConnectEvents(QObject* control, const ControlRow& row);
  void OrderTabStops();
  void ApplyAnchors(QSize delta);

  WindowRecord fRecord;
  std::unordered_map<std::string, QObject*> fControls;
  std::vector<Placed> fPlaced;  // creation order
  std::vector<std::pair<int, QWidget*>> fTabStops;
  QSize fLaidOutSize;
  QPointer<QAbstractButton> fDefault;
  QPointer<QAbstractButton> fCancel;
};
