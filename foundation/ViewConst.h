#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Random.h"

class TView;
class VyChart;

// Module globals of ViewConst: input state, the current view and chart, the
// shared random generator, the message line break and a few result flags.
// The module's routines are declared in the headers of their topics.
namespace ViewConst {

extern bool Doubleclick;
extern std::int64_t GetMouseX;
extern std::int64_t GetMouseY;
extern TView* gView;                    // the current scrolling view, none at start
extern bool IsCommandKeyDown;
extern bool IsControlKeyDown;
extern bool IsMouseKeyDown;
extern bool IsOptionKeyDown;
extern bool IsShiftKeyDown;
extern bool TrippleClick;
extern std::string gNewText;            // text of the last finished text builder
extern std::unique_ptr<TRandom> gRandom;  // created by VyAppInit
extern const std::string gCR;           // never assigned: always empty
extern VyChart* gVyChart;               // the chart object initialised last
extern std::string gLineBreak;          // line break in message texts; LF after VyAppInit
extern std::string HelvaneRuntimeFolderPath;
extern std::string gDebugStr;           // the last progress mark
extern bool gReadWriteError;            // a text was not built or not written
extern bool gPresentTopLeft;
extern std::int64_t fDrawnTextLeft;
extern std::int64_t fDrawnTextBottom;
extern std::int64_t fDrawnTextWidth;
extern std::int64_t fDrawnTextHeight;
extern bool gIsQuitting;
extern bool gIgnoreTranslocationError;

}  // namespace ViewConst
