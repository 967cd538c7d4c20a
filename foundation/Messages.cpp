/*
 * Reports a failed control to the user by object name and window title, and keeps the latest
 * progress mark in gDebugStr.
 */
#include "foundation/Messages.h"

#include <QWidget>

#include "foundation/ViewConst.h"
#include "platform/UIServices.h"

namespace ViewConst {

void ShowException(const QWidget& control) {
  UI().MessageBox("Exception in control " + control.objectName().toStdString() + " in window " +
                  control.window()->windowTitle().toStdString());
}

void DebugConsole(const std::string& text) { gDebugStr = text; }

}  // namespace ViewConst
