/*
 * Makes a callback that activates a modal window, sends it Tab and Return, and stores what it saw
 * in the object.
 */
#include "tests/common/QuestionKeys.h"

#include <QAbstractButton>
#include <QTest>

#include "platform/FormWindow.h"
#include "tests/common/WindowWaits.h"

FakeUIServices::ModalScript QuestionKeys::Script() {
  return [this](QWidget& window) {
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
      focused = "(" + WindowWaits::NotActive(&window) + ")";
      return;
    }
    // The focus widget is asked for anew at each press, as Tab moves the focus.
    for (int press = 0; press < tabs; ++press) QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
    const auto* button = qobject_cast<QAbstractButton*>(window.focusWidget());
    focused = button ? button->text().toStdString() : "(no button)";
    QTest::keyClick(window.focusWidget(), Qt::Key_Return);
    if (auto* form = qobject_cast<FormWindow*>(&window)) answer = form->fBtnName;
  };
}
