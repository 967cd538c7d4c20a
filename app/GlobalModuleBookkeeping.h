#pragma once
#include <string>

// The module properties of GlobalModule that are no field of the case: the
// open file, the client folder and the preferences. Each starts the run
// empty, and ResetGlobals (GlobalModule.h) empties it; none is in the case
// file. A field of the case is declared in GlobalModule.h, with its row.
namespace GlobalModule {

// The open case file ("" = no case open), the client folder and whether the
// open case has edits that are not in its file yet.
extern std::string fClientDataPath;
extern std::string fClientDataFolder;
extern bool fChanged;

// Kept in the preferences file: its path, the default advisor details that a
// new case copies.
extern std::string fPreferencePath;
// Why the file at fPreferencePath, present at start-up, could not be read
// whole; "" when it was read or was absent. While set, the file is never
// written over.
extern std::string fPreferenceReadProblem;
extern std::string fDefaultAdvisorBusinessName;
extern std::string fDefaultAdvisorCityStateZip;
extern std::string fDefaultAdvisorDisclosure;
extern std::string fDefaultAdvisorEmail;
extern std::string fDefaultAdvisorName;
extern std::string fDefaultAdvisorPhone;
extern std::string fDefaultAdvisorStreetAddress;

// Report pages to print, in order, joined by "|" (preferences file).
extern std::string fPrintPageOrder;

}  // namespace GlobalModule
