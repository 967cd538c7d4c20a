/*
 * Builds a message box with three buttons and asks the Yes/No and Yes/No/Cancel questions with it.
 * A question sets captions and visibility first, then Ask fits the box to the text, shows it and
 * restores its geometry. The pressed button leaves its caption in fBtnName, and the answer is
 * found by comparing that caption, so the captions and the compared words have to change together.
 */
#include "foundation/MessageModal.h"

#include <memory>

#include <QLabel>
#include <QPushButton>

#include "foundation/DialogBracket.h"
#include "foundation/GlobalsVy.h"
#include "foundation/Utf8.h"
#include "foundation/ViewConst.h"
#include "platform/FormRegistry.h"

namespace {

WindowRecord MessageRecord() {
  WindowRecord r;
  r.width = 572;
  r.height = 243;
  r.frame = Frame::MovableModal;
  r.title = "Error Message";
  r.closeBox = false;
  r.resizable = false;
  return r;
}

// The buttons are 80 wide with gaps of 12, so their lefts are 288, 380 and 472, and the row ends
// at 552 like the text. MessageModalEndSize repeats these lefts and has to change with them.
std::vector<ControlRow> MessageRows() {
  const Settings button = Settings().Size(12).Anchors(kAnchorLeftTop);
  return {
      {"push button", "Btn2", "", 0, 380, 203, 80, 20, "Btn2", Settings(button).Tab(0), "",
       {On(Event::Action, &MessageModal::Btn2_Action)}},
      {"label", "MessageText", "", 0, 20, 14, 532, 177, "Label:",
       Settings().Size(12).Multiline().Alignment(Align::Left).Text({0, 0, 0}).Anchors(kAnchorNone).Tab(1),
       "", {}},
      {"push button", "Btn3", "", 0, 472, 203, 80, 20, "Btn3", Settings(button).Tab(2), "",
       {On(Event::Action, &MessageModal::Btn3_Action)}},
      {"push button", "Btn1", "", 0, 288, 203, 80, 20, "Btn1", Settings(button).Tab(4), "",
       {On(Event::Action, &MessageModal::Btn1_Action)}},
  };
}

const FormRegistration<MessageModal> kMessageModalForm("message", MessageRecord, MessageRows);

// A band's changes: dy to the button tops, the text's and window's heights;
// dx to the text's and window's widths and the button lefts.
struct Band {
  int dy, dx;
};

Band BandFor(const std::string& text) {
  const std::size_t n = Utf8::Length(text);
  const std::string& lineBreak = ViewConst::gLineBreak;
  // An empty gLineBreak would be found in every text, so it is ruled out first.
  const bool hasBreak = !lineBreak.empty() && text.find(lineBreak) != std::string::npos;
  // The smallest band turns the 572 by 243 window into 322 by 93. A short text with a line break
  // needs more height and drops to the next band.
  if (n < 40 && !hasBreak) return {-150, -250};
  if (n < 200) return {-50, -60};
  // The test for 600 has to precede the one for 400, which would otherwise catch the longest texts
  // too. Lengths from 200 to 400 keep the designed size.
  if (n > 600) return {200, 0};
  if (n > 400) return {100, 0};
  return {0, 0};
}

// Changes are relative to the current geometry, so a second call without the opposite one in
// between would add up.
void Resize(MessageModal& box, Band band) {
  for (QPushButton* button : {box.Btn1(), box.Btn2(), box.Btn3()})
    box.SetBounds(button, box.Bounds(button).translated(band.dx, band.dy));
  QRect text = box.Bounds(box.MessageText());
  text.setSize(text.size() + QSize(band.dx, band.dy));
  box.SetBounds(box.MessageText(), text);
  box.SetSize(box.width() + band.dx, box.height() + band.dy);
}

void MoveLeft(MessageModal& box, QPushButton* button, int left) {
  QRect r = box.Bounds(button);
  r.moveLeft(left);
  box.SetBounds(button, r);
}

// A hidden right-hand button leaves no gap: the buttons left of it close up
// the row.
void CloseUpRow(MessageModal& box) {
  // isVisibleTo tells whether the button would show with the box; isVisible would be false for all
  // of them while the box is still hidden.
  if (!box.Btn3()->isVisibleTo(&box)) {
    // Btn2's place is noted before it moves, because Btn1 takes it over. At designed positions
    // Btn2 goes to 472 and Btn1 to 380.
    const int left2 = box.Bounds(box.Btn2()).left();
    MoveLeft(box, box.Btn2(), box.Bounds(box.Btn3()).left());
    MoveLeft(box, box.Btn1(), left2);
  }
  // Uses Btn2's place after any move above, so with both others hidden Btn1 ends at 472.
  if (!box.Btn2()->isVisibleTo(&box)) MoveLeft(box, box.Btn1(), box.Bounds(box.Btn2()).left());
}

std::string QuestionText(std::int64_t id) {
  std::string text = id == 999 ? GlobalsVy::gErrorString : GlobalsVy::MyGetString(id);
  // Also replaces an empty gErrorString, unlike PoseConflictDialog.
  if (text.empty()) text = GlobalsVy::MyGetString(-1);
  return text;
}

// Creates the box of a question. The text is shown as it is: the line-end
// conversion of message texts replaces gCR, which is always empty.
std::unique_ptr<MessageModal> QuestionBox(const std::string& text) {
  // Each question gets a new box, so an earlier answer cannot be read as this one's.
  auto box = std::make_unique<MessageModal>();
  box->setWindowTitle("Confirmation");
  box->MessageText()->setText(QString::fromStdString(text));
  return box;
}

// The caller reads fBtnName as soon as this returns, so ModalScriptShow must not return before the
// box is answered.
void Ask(MessageModal& box, const std::string& text) {
  ViewConst::MessageModalStartSize(box, text);
  ViewConst::ModalScriptShow(box);
  ViewConst::MessageModalEndSize(box, text);
}

}  // namespace

MessageModal::MessageModal() : FormWindow(MessageRecord()) { BuildForm(MessageRows()); }

QPushButton* MessageModal::Btn1() const { return Control<QPushButton>("Btn1"); }
QPushButton* MessageModal::Btn2() const { return Control<QPushButton>("Btn2"); }
QPushButton* MessageModal::Btn3() const { return Control<QPushButton>("Btn3"); }
QLabel* MessageModal::MessageText() const { return Control<QLabel>("MessageText"); }

void MessageModal::Btn1_Action() { Close(Btn1()); }
void MessageModal::Btn2_Action() { Close(Btn2()); }
void MessageModal::Btn3_Action() { Close(Btn3()); }

void MessageModal::Close(QPushButton* button) {
  // Stored before hiding, so the answer is in place once the box is gone.
  fBtnName = button->text().toStdString();
  hide();
}

namespace ViewConst {

bool YesNoDialog(std::int64_t id) {
  const std::string text = QuestionText(id);
  auto box = QuestionBox(text);
  box->Btn1()->hide();
  box->Btn2()->setText("Yes");
  box->SetDefaultButton(box->Btn2());
  box->Btn2()->show();
  box->Btn3()->setText("No");
  box->SetCancelButton(box->Btn3());
  box->Btn3()->show();
  Ask(*box, text);
  return Utf8::EqualsIgnoreCase(box->fBtnName, "Yes");
}

void YesNoCancel(std::int64_t id, bool& yes, bool& cancel) {
  const std::string text = QuestionText(id);
  auto box = QuestionBox(text);
  box->Btn1()->setText("Yes");
  box->SetDefaultButton(box->Btn1());
  box->Btn2()->setText("No");
  box->Btn2()->show();
  box->Btn3()->setText("Cancel");
  box->SetCancelButton(box->Btn3());
  box->Btn3()->show();
  Ask(*box, text);
  yes = Utf8::EqualsIgnoreCase(box->fBtnName, "Yes");
  cancel = Utf8::EqualsIgnoreCase(box->fBtnName, "Cancel");
}

void MessageModalStartSize(MessageModal& box, const std::string& text) {
  Resize(box, BandFor(text));
  CloseUpRow(box);
}

// Needs the same text as MessageModalStartSize, since the band is worked out again and negated.
void MessageModalEndSize(MessageModal& box, const std::string& text) {
  const Band band = BandFor(text);
  Resize(box, {-band.dy, -band.dx});
  // The band does not cover the moves of CloseUpRow, so the lefts are set outright. With Btn3
  // hidden and dx -250, Btn2 stood at 222, comes back to 472 and is put at 380 here.
  MoveLeft(box, box.Btn1(), 288);
  MoveLeft(box, box.Btn2(), 380);
  MoveLeft(box, box.Btn3(), 472);
}

}  // namespace ViewConst
