#pragma once
#include <cstdint>
#include <memory>
#include <string>

class TXMLNode;
class VyXML;

// The case file: the case record with the main window's returns, as the
// scrambled XML document "TolvData" with the sections "Advisor", "Client" and
// "ReturnValues", one file per case in the client folder.
namespace GlobalModule {

// Bounds of the number of model years that a case file may set.
constexpr std::int64_t kMinDuration = 10;
constexpr std::int64_t kMaxDuration = 40;

// Writes the case record, fAverageReturn and the returns of years 1 to
// fDuration to fClientDataPath, replacing the file atomically. Only a written
// file clears fChanged; a failed write is told to the user and leaves the
// previous file whole. False when nothing was written (also with no case open).
bool ClientDataWrite();

// Lays the file at fClientDataPath over the case record and the record of
// CaseReturns(). Once the file exists, every case field, return and the average
// are first put back to the new-case values (advisor details, hover and returns
// empty), so that nothing of the case open before survives; fChanged stays.
// fDuration is held within kMinDuration to kMaxDuration. True when the file
// held a case document.
bool ClientDataRead();

// True for a case name that stays inside the client folder once it is joined
// to it: not empty, no "/", not beginning with "."; otherwise the user is told
// why the name is refused.
bool CaseNameAllowed(const std::string& caseName);

// Appends to parent an element whose "Name" attribute is tag: the form of
// every section and key of the case and preferences files.
std::shared_ptr<VyXML> AppendElement(TXMLNode& parent, const std::string& tag);

// The path of the case of that name in fClientDataFolder; "" when the name is
// refused (see CaseNameAllowed).
std::string CaseFilePath(const std::string& caseName);

}  // namespace GlobalModule
