#pragma once
#include <string>

// The preferences file "Tolv.ini" in the user's preferences folder: plain XML
// "PreferenceTolv"/"Advisor" with the default advisor details and the report
// page order, written with CR line ends.
namespace GlobalModule {

// The preferences file's path; touches nothing on disk.
std::string GetPreferenceFile();

// Lays the file at fPreferencePath over the default advisor details and
// fPrintPageOrder; keys in any order and letter case, the later of two wins,
// a missing key leaves its property. No file: nothing changes.
void PreferenceRead();

// Replaces the file at fPreferencePath atomically (0600) with the eight
// values. Leaves fChanged alone: the file holds no case field. A failed
// write is told to the user; false when nothing was written.
bool PreferenceWrite();

}  // namespace GlobalModule
