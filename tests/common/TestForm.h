#pragma once
#include <vector>

#include <QMenuBar>
#include <QTest>
#include <QWindow>

#include "platform/ControlTable.h"
#include "platform/FormWindow.h"

// A form of the given rows for a test of its controls' keys and Edit items:
// shown and asked to be active at once, under a menu bar where one is given
// (which the form then holds, as SetMenuBar does).
class TestForm : public FormWindow {
public:
  explicit TestForm(const std::vector<ControlRow>& rows, QMenuBar* bar = nullptr, int width = 420,
                    int height = 200)
      : FormWindow(Record(width, height)) {
    BuildForm(rows);
    if (bar) SetMenuBar(bar);
    show();
    activateWindow();
  }

  // A key pressed and released as the window system hands it to the
  // window: an open menu takes it.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(windowHandle(), key, modifiers);
  }

private:
  static WindowRecord Record(int width, int height) {
    WindowRecord r;
    r.width = width;
    r.height = height;
    return r;
  }
};
