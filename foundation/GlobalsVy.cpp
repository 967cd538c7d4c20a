/*
 * Holds the shared state of the utility layer and turns message ids into boxes on screen. A caller
 * puts an id in gConflictType, with free text in gErrorString for 999, and PoseConflictDialog
 * shows it in one reused OK box. The two question functions set the same pair, let ViewConst run a
 * separate box, then put the id back to 0. Titles and bodies are joined with gLineBreak, so
 * VyAppInit has to run before message texts are fetched.
 */
#include "foundation/GlobalsVy.h"

#include <QLabel>
#include <QPushButton>

#include "foundation/DialogBracket.h"
#include "foundation/MessageModal.h"
#include "foundation/ViewConst.h"

namespace GlobalsVy {

std::int64_t gConflictType = 0;
std::string gErrorString;
QWidget* gProgressForm = nullptr;
bool gXmlDeflate = false;
std::int64_t gXmlNameID = 0;
std::vector<std::string> gXmlName;

void VyAppInit() {
  ViewConst::gLineBreak.assign(1, '\n');  // assign(const char*) trips a false -Wrestrict in GCC 12 at -O3
  ViewConst::gRandom = std::make_unique<TRandom>();
}

void ResetGlobals() {
  gConflictType = 0;
  gErrorString.clear();
  // Only the pointer is dropped here; the window itself is not deleted.
  gProgressForm = nullptr;
  gXmlDeflate = false;
  gXmlNameID = 0;
  gXmlName.clear();

  using namespace ViewConst;
  Doubleclick = false;
  GetMouseX = GetMouseY = 0;
  gView = nullptr;
  IsCommandKeyDown = IsControlKeyDown = IsMouseKeyDown = false;
  IsOptionKeyDown = IsShiftKeyDown = TrippleClick = false;
  gNewText.clear();
  // Leaves no generator, and the clear below empties gLineBreak, so VyAppInit has to run again
  // before either is used.
  gRandom.reset();
  gVyChart = nullptr;
  gLineBreak.clear();
  HelvaneRuntimeFolderPath.clear();
  gDebugStr.clear();
  gReadWriteError = false;
  gPresentTopLeft = false;
  fDrawnTextLeft = fDrawnTextBottom = fDrawnTextWidth = fDrawnTextHeight = 0;
  gIsQuitting = false;
  gIgnoreTranslocationError = false;
}

namespace {

struct Message {
  std::int64_t id;
  const char* title;  // "" for an entry without a title
  const char* body;
};

// Bodies ending in ": " are completed by their callers with a path or name.
constexpr Message kMessages[] = {
    {-1, "", "UNKNOWN ERROR. "},
    {1, "TOO MANY LINES.",
     "This file contains more lines of text then this application is configured to support."},
    {2, "TOO MUCH TEXT.",
     "This command failed because it would add more text than this application is configured to support."},
    {3, "READONLY.", "This read only text cannot be edited."},
    {4, "LIVE SCROLL REQUIRED.",
     "VyEdit requires that the live scroll property must be set on the horizontal and/or vertical scrollbars."},
    {5, "SAVE CHANGES.", "Do you want to save editing changes before closing file: "},
    {6, "", "Continue search from beginning of document?"},
    {7, "", " replacements made."},
    {8, "FOCUS REQUIRED.", "VyEdit requires that the AcceptFocus property be set on the Canvas control."},
    {26, "DELETE FILE.", "Do you want to permanently delete this chart or data file from the Chart folder?"},
    {27, "CANNOT CREATE FILE.",
     "The specified chart or data file could not be created (may already exist or not enough disk space)."},
    {28, "CANNOT CREATE FILE.", "This file may currently be opened by another application: "},
    {29, "DATAFILE ERROR.", "Unable to write data file: "},
    {30, "INVALID DIMENSION.",
     "Original dimension restored.  Valid dimension takes the form A or A|B where A and B are integers."},
    {31, "REPLACE CHART FILE.",
     "A chart with this file name already exists.  Click YES to replace it, NO to use a different file name "
     "or CANCEL to abort the save."},
    {32, "CHART TOO BIG.", "Due to its size, the chart exceeds the bitmap capacity of this machine."},
    {33, "FILE NOT FOUND.", "Unable to locate file: "},
    {34, "VOLUME NOT FOUND.", "This volume does not exist: "},
    {35, "FOLDER NOT FOUND.", "This folder does not exist: "},
    {36, "FILE ALREADY EXISTS.", "A file already exists at this path: "},
    {37, "FILE WILL NOT OPEN.",
     "The referenced file could not be opened.  It may be locked by another user."},
    {38, "", "Cannot open or read image file."},
    {39, "INSUFFICIENT RAM.", "Unable to process picture due to RAM shortage."},
};

// The one OK box, created on first use and kept (hidden) for the whole run.
MessageModal& SharedOKBox() {
  // Never deleted, so its destructor cannot run during static destruction, when the QApplication
  // may already be gone.
  static MessageModal* box = new MessageModal();
  return *box;
}

}  // namespace

std::string MyGetString(std::int64_t id) {
  for (const Message& m : kMessages) {
    if (m.id != id) continue;
    // An entry without a title gives its body alone, with no line breaks in front.
    if (*m.title == '\0') return m.body;
    const std::string& lb = ViewConst::gLineBreak;
    // With LF as the break, id 3 gives "READONLY.", two LFs and "This read only text cannot be
    // edited."
    return std::string(m.title) + lb + lb + m.body;
  }
  // PoseConflictDialog and QuestionText take this empty result as the sign to fall back to message
  // -1.
  return {};
}

// Does not clear gConflictType itself, so the id has to be set back to 0 elsewhere or the next
// call shows the message again.
void PoseConflictDialog() {
  if (gConflictType == 0) return;
  std::string text = gConflictType == 999 ? gErrorString : MyGetString(gConflictType);
  // An id missing from the table, such as 12, shows the text of -1. An empty gErrorString under
  // 999 is shown as it is.
  if (text.empty() && gConflictType != 999) text = MyGetString(-1);

  MessageModal& box = SharedOKBox();
  box.MessageText()->setText(QString::fromStdString(text));
  // The box is shared between calls, so text, captions and visibility are set anew each time.
  box.Btn1()->hide();
  box.Btn2()->hide();
  box.Btn3()->setText("OK");
  box.SetDefaultButton(box.Btn3());
  box.Btn3()->show();
  ViewConst::DoShowModal(box);
}

bool YesNoDlg(const std::string& text) {
  gErrorString = text;
  gConflictType = 999;
  const bool yes = ViewConst::YesNoDialog(999);
  // With the id back at 0, a later PoseConflictDialog does not show the question's text, which
  // stays in gErrorString.
  gConflictType = 0;
  return yes;
}

UIServices::Answer YesNoCancelDlg(const std::string& text) {
  gErrorString = text;
  gConflictType = 999;
  bool yes = false, cancel = false;
  ViewConst::YesNoCancel(999, yes, cancel);
  gConflictType = 0;
  if (yes) return UIServices::Answer::Yes;
  // No is also the answer when neither flag was set, as when the box ends without a button storing
  // its caption.
  return cancel ? UIServices::Answer::Cancel : UIServices::Answer::No;
}

}  // namespace GlobalsVy
