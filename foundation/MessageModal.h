#pragma once
#include <cstdint>
#include <string>

#include "platform/FormWindow.h"

class QLabel;
class QPushButton;

// The message box of the utility layer: a multi-line text and a row of three
// push buttons whose captions and visibility each opener sets. A button
// stores its caption (not its name) in fBtnName and hides the box.
class MessageModal : public FormWindow {
  Q_OBJECT
public:
  MessageModal();

  QPushButton* Btn1() const;
  QPushButton* Btn2() const;
  QPushButton* Btn3() const;
  QLabel* MessageText() const;

  void Btn1_Action();
  void Btn2_Action();
  void Btn3_Action();

private:
  void Close(QPushButton* button);
};

namespace ViewConst {

// Asks a question of the message table (999: gErrorString) with Yes and No;
// true for Yes.
bool YesNoDialog(std::int64_t id);
// The same with Yes, No and Cancel: yes for Yes, cancel for Cancel.
void YesNoCancel(std::int64_t id, bool& yes, bool& cancel);

// Fits a box at its designed geometry to the length of text (five bands),
// and takes it back afterwards.
void MessageModalStartSize(MessageModal& box, const std::string& text);
void MessageModalEndSize(MessageModal& box, const std::string& text);

}  // namespace ViewConst
