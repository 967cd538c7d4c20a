#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/UIServices.h"

class QWidget;

// Shared state of the utility layer's message protocol and of the XML
// tag-name compression, plus the layer's start-up.
namespace GlobalsVy {

extern std::int64_t gConflictType;      // message id of the next OK box; 999 = gErrorString
extern std::string gErrorString;        // free text shown for id 999
extern QWidget* gProgressForm;          // progress window hidden when a text file cannot be written
extern bool gXmlDeflate;                // tag-name compression switch (always off)
extern std::int64_t gXmlNameID;         // highest name number given in gXmlName
extern std::vector<std::string> gXmlName;  // tag-name table of the compression

// Start-up of the utility layer: line break LF and a new shared random generator.
void VyAppInit();

// Puts every global of GlobalsVy and ViewConst back to its initial value (tests).
void ResetGlobals();

// The numbered message table: title, two line breaks, body; "" for unknown ids.
std::string MyGetString(std::int64_t id);

// Shows the pending message of gConflictType in an OK box; nothing for id 0.
void PoseConflictDialog();

// Asks a yes/no question with the given text; true for Yes.
bool YesNoDlg(const std::string& text);

// Asks a question with the given text and Yes, No and Cancel, Yes the default
// button and Cancel the one Escape presses.
UIServices::Answer YesNoCancelDlg(const std::string& text);

}  // namespace GlobalsVy
