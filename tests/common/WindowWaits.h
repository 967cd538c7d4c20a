#pragma once
// What a failed wait of Qt's for a window says (QTest::qWaitForWindowActive
// and qWaitForWindowExposed, 5 s). Offscreen, or on a private X server, a
// window is active or exposed a moment after it is shown, a loaded machine
// included: such a wait bounds only a hang.
#include <QWidget>

#include <string>

namespace WindowWaits {

inline std::string Named(const QWidget* window) {
  const QString name = window->objectName().isEmpty() ? window->metaObject()->className() : window->objectName();
  return "the window " + name.toStdString() + " \"" + window->windowTitle().toStdString() + "\"";
}

inline std::string NotActive(const QWidget* window) {
  return Named(window) + " was not active within 5 s of its showing, where it takes a moment: a hang";
}

inline std::string NotExposed(const QWidget* window) {
  return Named(window) + " was not exposed within 5 s of its showing, where it takes a moment: a hang";
}

}  // namespace WindowWaits
