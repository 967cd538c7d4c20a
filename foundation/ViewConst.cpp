/*
 * Gives the module's shared globals their storage and start values: flags false, numbers zero,
 * pointers null, texts empty.
 */
#include "foundation/ViewConst.h"

namespace ViewConst {

bool Doubleclick = false;
std::int64_t GetMouseX = 0;
std::int64_t GetMouseY = 0;
TView* gView = nullptr;
bool IsCommandKeyDown = false;
bool IsControlKeyDown = false;
bool IsMouseKeyDown = false;
bool IsOptionKeyDown = false;
bool IsShiftKeyDown = false;
bool TrippleClick = false;
std::string gNewText;
// Null until assigned, so code that draws random numbers must run after that.
std::unique_ptr<TRandom> gRandom;
const std::string gCR;
VyChart* gVyChart = nullptr;
std::string gLineBreak;
std::string HelvaneRuntimeFolderPath;
std::string gDebugStr;
bool gReadWriteError = false;
bool gPresentTopLeft = false;
std::int64_t fDrawnTextLeft = 0;
std::int64_t fDrawnTextBottom = 0;
std::int64_t fDrawnTextWidth = 0;
std::int64_t fDrawnTextHeight = 0;
bool gIsQuitting = false;
// While false, GetApplicationPathOf shows its window and quits when the folder looks translocated.
bool gIgnoreTranslocationError = false;

}  // namespace ViewConst
