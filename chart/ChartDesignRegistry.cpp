/*
 * Keeps the registered dialogs in a function-local static, built on first use, so registration
 * works even during static initialisation.
 */
#include "chart/ChartDesignRegistry.h"

namespace ChartDesignRegistry {
namespace {

std::unique_ptr<ChartDesignDialogs>& Registered() {
  static std::unique_ptr<ChartDesignDialogs> dialogs;
  return dialogs;
}

}  // namespace

void Register(std::unique_ptr<ChartDesignDialogs> dialogs) { Registered() = std::move(dialogs); }

ChartDesignDialogs* Dialogs() { return Registered().get(); }

}  // namespace ChartDesignRegistry
