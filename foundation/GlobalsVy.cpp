#include "foundation/GlobalsVy.h"

#include "foundation/ViewConst.h"

namespace GlobalsVy {

std::int64_t gConflictType = 0;
std::string gErrorString;
QWidget* gProgressForm = nullptr;
bool gXmlDeflate = false;
std::int64_t gXmlNameID = 0;
std::vector<std::string> gXmlName;

void VyAppInit() {
  ViewConst::gLineBreak = "\n";
  ViewConst::gRandom = std::make_unique<TRandom>();
}

void ResetGlobals() {
  gConflictType = 0;
  gErrorString.clear();
  gProgressForm = nullptr;
  gXmlDeflate = false;
  gXmlNameID = 0;
  gXmlName.clear();

  using namespace ViewConst;
  Doubleclick = false;
  GetMouseX = GetMouseY = 0;
  gView = nullptr;
  IsCommandKeyDown = IsControlKeyDown = IsMouseKeyDown = false;
  IsOptionKeyDown = IsShiftKeyDown = TrippleClick = false;
  gNewText.clear();
  gRandom.reset();
  gVyChart = nullptr;
  gLineBreak.clear();
  HelvaneRuntimeFolderPath.clear();
  gDebugStr.clear();
  gReadWriteError = false;
  gPresentTopLeft = false;
  fDrawnTextLeft = fDrawnTextBottom = fDrawnTextWidth = fDrawnTextHeight = 0;
  gIsQuitting = false;
  gIgnoreTranslocationError = false;
}

// The message table and its boxes come with the message box window; until
// then a pending message is only recorded.
std::string MyGetString(std::int64_t) { return {}; }

void PoseConflictDialog() {}

bool YesNoDlg(const std::string&) { return false; }

}  // namespace GlobalsVy
