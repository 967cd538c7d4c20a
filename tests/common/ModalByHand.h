#pragma once
#include <functional>
#include <memory>
#include <string>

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

// How many times a request to the window manager is made, the first
// waited for kFirstAskMs, each later one twice as long as the one before.
inline constexpr int kAsks = 4;
inline constexpr int kFirstAskMs = 3000;
// How long the next modal window may stay shown: longer than every ask of
// a minimise and a raise, so that only a failing test meets it.
inline constexpr int kShownAtMostMs = 2 * kFirstAskMs * ((1 << kAsks) - 1) + 60000;

// Runs person on the next modal window once it is shown and exposed. A
// window still shown after kShownAtMostMs is hidden, so a failing test ends.
void AtNextModal(std::function<void(QWidget& modal)> person);

// Asks the window system to minimise the window and waits until it is.
bool Minimise(QWidget& window);

// Brings the application to the front through another of its windows, as a
// click on it in the task bar does (restoring it when the window manager
// minimised it with the modal window); true once the modal window is shown
// again, not minimised.
bool RaiseApplication(QWidget& other, QWidget& modal);

// Why Minimise or RaiseApplication returned false: "the window manager did
// not " and what, with its asks and their time.
std::string NotDone(const std::string& what);

}  // namespace ModalByHand
