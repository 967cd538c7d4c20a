#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/Files.h"

class KeptElements;
class TXMLNode;
class VyXML;

// The case file: the case record with the main window's returns, as the
// scrambled XML document "TolvData" with the sections "Advisor", "Client" and
// "ReturnValues", one file per case in the client folder.
namespace GlobalModule {

// What the open case's file held that the reader does not know (a key of
// the "Advisor" or "Client" section, or a section, of a later version or
// written by hand): the writer puts each back after the keys or sections it
// writes, in the file's order. A new case has none; a read replaces them.
extern KeptElements fCaseKeptElements;

// Holds the years to model and every age of the case (the Count and Age
// fields with bounds, CaseFields.h) within their bounds.
void HoldCaseWithinBounds();

// Writes the case record, fAverageReturn, the returns of years 1 to
// fDuration and fCaseKeptElements to fClientDataPath, replacing the file
// atomically. Only a written file clears fChanged; a failed write is told to
// the user, naming the file and the reason, and leaves the previous file
// whole. A case file whose owner made it read-only is not replaced
// (WritePrivateFile). False when nothing was written (also with no case
// open).
bool ClientDataWrite();
// Writes the file of a new case at fClientDataPath, where none stands, as
// ClientDataWrite does; a failure is told as a case file that could not be
// created.
bool NewCaseFileWrite();

// The largest case file that is read; a case is a few kilobytes.
constexpr std::uintmax_t kMaxCaseFileBytes = 16u * 1024u * 1024u;

// Why ClientDataRead refuses what a file holds (ReadCaseFileBytes the last
// two), as its why says it; a file that is no regular one, or larger than
// kMaxCaseFileBytes, is refused before its bytes are looked at.
inline constexpr std::string_view kNoCase = "it holds no Tolv case";
inline constexpr std::string_view kDamagedCase = "it is damaged or cut short";
inline constexpr std::string_view kCaseFileRefusals[] = {ViewConst::kEmptyFileWhy, kNoCase, kDamagedCase};

// Replaces the case record and the record of CaseReturns() with the case of
// the file at fClientDataPath, only when that file is a whole case: a regular
// file of at most kMaxCaseFileBytes whose unscrambled text holds the root
// "TolvData", closed, with the sections "Advisor", "Client" and
// "ReturnValues". Every case field, return and the average start from the
// new-case values (advisor details, hover and returns empty), so nothing of
// the case open before survives; fChanged stays. fDuration is held within
// kMinDuration to kMaxDuration, every age within 0 to 150, and a number past
// the double range reads as 0. False, with nothing changed and why telling the
// user what is wrong with the file ("it is empty" ...), when it is not a case.
bool ClientDataRead(std::string& why);
bool ClientDataRead();

// The bytes of the case file of the record as it stands: the scrambled
// document text that ClientDataWrite writes.
std::string CaseFileBytes();
// Lays the bytes of a case file over the record as ClientDataRead does.
bool ReadCaseFileBytes(std::string bytes, std::string& why);

// The save prompt of a command that leaves the open case (closing, quitting,
// Open, New): while a case is open and changed, "Save changes to <case name>"
// with Yes, No and Cancel, Escape being Cancel. Yes writes the case. True when
// the command may go on: nothing to ask, No (the changes stay in the record,
// still marked), or a save that worked; false after Cancel or a failed save
// (reported), and then nothing has changed.
bool OfferToSaveChanges();

// True for a case name that stays inside the client folder once it is joined
// to it: not empty, no "/", not beginning with "."; otherwise the user is told
// why the name is refused.
bool CaseNameAllowed(const std::string& caseName);

// Whether the document text ends, after blanks and line ends, with the end
// tag of its root (letter case ignored): a file cut short does not.
bool RootIsClosed(std::string_view text, const std::string& rootTag);

// Appends to parent an element whose "Name" attribute is tag: the form of
// every section and key of the case and preferences files.
std::shared_ptr<VyXML> AppendElement(TXMLNode& parent, const std::string& tag);

// The path of the case of that name in fClientDataFolder; "" when the name is
// refused (see CaseNameAllowed).
std::string CaseFilePath(const std::string& caseName);

}  // namespace GlobalModule
