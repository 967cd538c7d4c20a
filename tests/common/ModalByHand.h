#pragma once
#include <functional>
#include <memory>

#include "platform/UIServices.h"

class QWidget;

// A modal window shown by the Qt services, as the program shows it, with a
// person acting on it from inside its event loop: minimising it as a window
// manager does and bringing the application to the front again.
namespace ModalByHand {

// Puts the Qt services in force for its lifetime.
class ScopedQtUI {
public:
  ScopedQtUI();
  ~ScopedQtUI();
  ScopedQtUI(const ScopedQtUI&) = delete;
  ScopedQtUI& operator=(const ScopedQtUI&) = delete;

private:
  std::unique_ptr<UIServices> fPrevious;
};

// Runs person on the next modal window once it is shown and exposed. A
// window still shown after 60 seconds is hidden, so a failing test ends.
void AtNextModal(std::function<void(QWidget& modal)> person);

// Asks the window system to minimise the window and waits until it is.
bool Minimise(QWidget& window);

// Brings the application to the front through another of its windows, as a
// click on it in the task bar does (restoring it when the window manager
// minimised it with the modal window); true once the modal window is shown
// again, not minimised.
bool RaiseApplication(QWidget& other, QWidget& modal);

}  // namespace ModalByHand
