/*
 * Hands a text to the conflict dialog through two globals, which must be set before it is posed.
 */
#include "app/UserMessage.h"

#include "foundation/GlobalsVy.h"

namespace GlobalModule {

void ShowMessage(const std::string& text) {
  constexpr std::int64_t kFreeText = 999;
  GlobalsVy::gConflictType = kFreeText;
  GlobalsVy::gErrorString = text;
  GlobalsVy::PoseConflictDialog();
  GlobalsVy::gConflictType = 0;
}

}  // namespace GlobalModule
