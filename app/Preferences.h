#pragma once
#include <string>
#include <string_view>

// The preferences file "Tolv.ini" in the user's preferences folder: plain XML
// "PreferenceTolv"/"Advisor" with the default advisor details and the report
// page order, written with CR line ends.
class KeptElements;

namespace GlobalModule {

// What the preferences file held that the reader does not know (a key of
// "Advisor", or a section, of a later version or written by hand): the
// writer puts each back after the keys and the section it writes, in the
// file's order.
extern KeptElements fPreferenceKeptElements;

// Why PreferenceRead refuses what a file holds, as fPreferenceReadProblem
// says it; a file that is no regular one, or larger than the cap, is
// refused before its bytes are looked at.
inline constexpr std::string_view kNoPreferences = "it holds no Tolv preferences";
inline constexpr std::string_view kDamagedPreferences = "it is damaged or cut short";
inline constexpr std::string_view kPreferenceRefusals[] = {kNoPreferences, kDamagedPreferences};

// The preferences file's path; touches nothing on disk.
std::string GetPreferenceFile();

// Lays the file at fPreferencePath over the default advisor details and
// fPrintPageOrder; keys in any order and letter case, the later of two wins,
// a missing key leaves its property. No file, or an empty one: nothing
// changes. A file that is there but is not a whole preferences file (not a
// regular file, unreadable, too large, damaged, cut short, foreign) changes
// nothing either: the user is told, naming the file, and
// fPreferenceReadProblem keeps PreferenceWrite from writing over it.
void PreferenceRead();

// Replaces the file at fPreferencePath atomically (0600) with the eight
// values and fPreferenceKeptElements. Leaves fChanged alone: the file holds
// no case field. A failed write, or a file kept since start-up, is told to
// the user naming the file; false when nothing was written.
bool PreferenceWrite();

}  // namespace GlobalModule
