#pragma once
// What the test programs, and the installer built for the tests
// (setwell_for_tests), take from variables of the environment that the
// tests set. The shipped installer has none of this: no variable moves its
// records or slows its keeper.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "installer/ProgramOfTheRun.h"
#include "installer/SetwellStubWindow.h"
#include "platform/KeptProgramMessage.h"

namespace SetwellTestSeams {

// The folder below which a test program's runs, and those of the programs
// it starts, keep their records, so that test programs side by side never
// meet.
inline constexpr const char* kRecordsParent = "TOLV_TEST_RECORDS_PARENT";
// Milliseconds a keeper waits before it starts its program, as a keeper
// loaded anew on a busy machine may.
inline constexpr const char* kKeeperDelay = "TOLV_TEST_KEEPER_DELAY_MS";
// Milliseconds what an earlier run's program left is given to end once
// asked, in place of the person's 30 s.
inline constexpr const char* kEndingPatience = "TOLV_TEST_ENDING_PATIENCE_MS";

// First in main: started as a keeper, it waits as the environment asks.
inline void DelayIfKeeper(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], KeptProgramMessage::kKeeperArgument) != 0) return;
  if (const char* delay = std::getenv(kKeeperDelay))
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(delay)));
}

// The records below the folder the environment names, where it names one.
inline void PlaceRecords() {
  if (const char* parent = std::getenv(kRecordsParent); parent && parent[0] == '/')
    ProgramOfTheRun::PlaceRecordsBelow(parent);
}

// The time to end that the environment gives, where it gives one.
inline void ShortenEnding(SetwellStubWindow& window) {
  if (const char* patience = std::getenv(kEndingPatience))
    window.fEndingPatience = std::chrono::milliseconds(std::atol(patience));
}

}  // namespace SetwellTestSeams
