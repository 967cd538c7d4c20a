#include "tests/forms/ReturnWalk.h"

#include <set>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "platform/FormWindow.h"
#include "tests/forms/EveryPage.h"

namespace {

using Names = std::vector<std::string>;

std::string Join(const Names& names) {
  if (names.empty()) return "nothing";
  std::string joined = names.front();
  for (std::size_t i = 1; i < names.size(); ++i) joined += " and " + names[i];
  return joined;
}

// The names of the buttons that keys pressed: those the probe was handed,
// and any that clicked itself past it (its handler then ran).
class PressLog {
public:
  explicit PressLog(FormWindow& window) {
    FormWindow::SetKeyPressProbe([this](FormWindow&, QAbstractButton& button) { Add(button); });
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
      QObject::connect(button, &QAbstractButton::clicked, &fContext, [this, button] { Add(*button); });
  }
  ~PressLog() { FormWindow::SetKeyPressProbe({}); }
  PressLog(const PressLog&) = delete;
  PressLog& operator=(const PressLog&) = delete;

  Names Take() { return std::exchange(fPressed, {}); }

private:
  void Add(const QAbstractButton& button) { fPressed.push_back(button.objectName().toStdString()); }

  QObject fContext;  // the clicked connections go with it
  Names fPressed;
};

// A control of the form that Space presses when it has the focus: a push
// or bevel button, not a check box or radio button, which Space toggles.
bool Focusable(const FormWindow& window, QAbstractButton& button) {
  const bool pushLike = qobject_cast<QPushButton*>(&button) || qobject_cast<QToolButton*>(&button);
  return pushLike && window.Find(button.objectName().toStdString()) == &button &&
         button.isVisibleTo(&window) && button.isEnabled() && (button.focusPolicy() & Qt::TabFocus);
}

// Walks the buttons shown now that no earlier page showed.
std::string WalkPage(FormWindow& window, const std::string& where, PressLog& log,
                     std::set<const QAbstractButton*>& walked) {
  std::string faults;
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (!Focusable(window, *button) || !walked.insert(button).second) continue;
    const std::string name = button->objectName().toStdString();
    button->setFocus(Qt::TabFocusReason);
    if (window.focusWidget() != button) {
      faults += where + ": " + name + " does not take the focus\n";
      continue;
    }
    for (const auto& [key, keyName] : {std::pair{Qt::Key_Return, "Return"}, std::pair{Qt::Key_Enter, "Enter"}}) {
      QTest::keyClick(window.focusWidget(), key);
      const Names pressed = log.Take();
      if (pressed != Names{name})
        faults += where + ": " + keyName + " on the focused " + name + " pressed " + Join(pressed) + "\n";
    }
  }
  return faults;
}

}  // namespace

std::string WalkReturn(FormWindow& window, const std::string& windowName) {
  PressLog log(window);
  std::set<const QAbstractButton*> walked;
  std::string faults;
  OnEveryPage(window, windowName, [&](const std::string& where) { faults += WalkPage(window, where, log, walked); });
  return faults;
}
