#pragma once
#include <filesystem>
#include <string>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

// Mouse presses and releases sent to a control as the window system would
// deliver them (a release goes to the control that got the press, at a
// position relative to it, also outside it), and grabs of dialogs.
namespace ChartDesignSupport {

inline void SendMouse(QWidget* target, QEvent::Type type, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

inline void PressAndRelease(QWidget* target, QPoint press, QPoint release) {
  SendMouse(target, QEvent::MouseButtonPress, press);
  SendMouse(target, QEvent::MouseButtonRelease, release);
}

inline void Click(QWidget* target, QPoint at) { PressAndRelease(target, at, at); }

// Leaves a picture of the window in test-output/chart-style-dialogs.
inline void Grab(QWidget& window, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "chart-style-dialogs";
  std::filesystem::create_directories(folder);
  window.grab().save(QString::fromStdString((folder / (name + ".png")).string()), "PNG");
}

}  // namespace ChartDesignSupport
