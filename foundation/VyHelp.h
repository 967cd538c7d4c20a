#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "foundation/HelvaneController.h"

// The help viewer controller with a stack of help topics that follows
// nested dialogs, and the rule that finds the viewer's runtime folder.
class VyHelp : public HelvaneController {
public:
  static constexpr std::int64_t kMaxDialogTopics = 20;

  // Saves the current topic when no dialog topic is stacked, stacks the
  // dialog's topic while fewer than 20 are, and makes it current.
  virtual void DialogStart(const std::string& topic);
  virtual void Show(const std::string& topic);
  // Makes the topic from before the closed dialog current again; beeps when
  // no dialog topic is stacked.
  virtual void DialogEnd();
  // HelvaneRuntimeFolderPath := HelvaneRuntimeFolderOf(the running program).
  virtual void SetHelvaneRuntimeFolderPath();

  // Slot 0: the topic before the outermost dialog; slots 1 to 20: the topics
  // of the open dialogs, innermost last.
  std::array<std::string, kMaxDialogTopics + 1> fDialogHelpQueue;
  std::int64_t fDialogHelpTopic = 0;  // number of stacked dialog topics
};

namespace ViewConst {

// The viewer's runtime folder for a program at that path, ending with "/":
// the bundle's "Contents/Data" when it exists, else a "Data" folder beside
// the bundle ("Name.app"), or beside a program that lives in no bundle.
std::string HelvaneRuntimeFolderOf(const std::string& executablePath);

}  // namespace ViewConst
