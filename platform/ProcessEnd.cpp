#include "platform/ProcessEnd.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/WaylandPlatform.h"

namespace ProcessEnd {

namespace {

// Far more than an orderly teardown takes, well within what a person waits
// for a program to go.
constexpr std::chrono::seconds kTeardownTime{3};

}  // namespace

void EndWithin(std::chrono::milliseconds time, int code) {
  std::thread([time, code] {
    std::this_thread::sleep_for(time);
    std::fflush(nullptr);
    std::_Exit(code);
  }).detach();
}

void EndAfterTeardown(int code) {
  if (IsWaylandPlatform()) EndWithin(kTeardownTime, code);
}

}  // namespace ProcessEnd
