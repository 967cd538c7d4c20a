#pragma once
#include <cstddef>

// What a run tells its watcher (platform/UnplannedEnd) over their
// connection, a packet each: its kind, then its text.
namespace UnplannedEndMessage {

// The watcher's part is the executable started with these arguments, its
// connection this descriptor.
inline constexpr const char* kWatcherName = "setwell-watcher";
inline constexpr const char* kWatcherArgument = "--watch-run";
inline constexpr int kConnection = 3;

// The largest packet: a saying, or the toolkit's last warning cut to fit.
inline constexpr std::size_t kMostBytes = 16384;

// 'S' what an unplanned end would say: the lead, a zero byte, the rest.
// 'W' the toolkit's last warning. 'C' a crash: the signal's number as the
// one byte after it. 'X' an exit that the program did not plan. 'P' the
// planned end.
inline constexpr char kSaying = 'S';
inline constexpr char kWarning = 'W';
inline constexpr char kCrash = 'C';
inline constexpr char kExit = 'X';
inline constexpr char kPlanned = 'P';

}  // namespace UnplannedEndMessage
