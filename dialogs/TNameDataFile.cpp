/*
 * Asks for a single line of text in a small modal window. The opener sets a proposed name, runs
 * the window, then looks at fBtnName before it takes the text; both buttons only record their name
 * and hide, so the text can still be read afterwards.
 */
#include "dialogs/TNameDataFile.h"

#include <QLineEdit>

#include "platform/FormRegistry.h"

namespace {

WindowRecord NameDataFileWindow() {
  WindowRecord r;
  r.width = 309;
  r.height = 88;
  r.frame = Frame::MovableModal;
  r.title = "Name Client Data File";
  r.closeBox = true;
  r.resizable = false;
  return r;
}

}  // namespace

TNameDataFile::TNameDataFile() : FormWindow(NameDataFileWindow()) {
  BuildForm(FormRows());
  // The limit also holds for text set by the program: QLineEdit cuts a longer proposed name to its
  // first 25 characters.
  Control<QLineEdit>("NameEdit")->setMaxLength(kMaxNameLength);
}

std::vector<ControlRow> TNameDataFile::FormRows() {
  return {
      {"text field", "NameEdit", "", 0, 20, 14, 269, 22, "", Settings().Tab(2), "", {}},
      {"push button", "OkBtn", "", 0, 209, 48, 80, 20, "OK", Settings().Default().Tab(0), "",
       {On(Event::Action, &TNameDataFile::OkBtn_Action)}},
      {"push button", "CancelBtn", "", 0, 117, 48, 80, 20, "Cancel", Settings().Cancel().Tab(1), "",
       {On(Event::Action, &TNameDataFile::CancelBtn_Action)}},
  };
}

const FormRegistration<TNameDataFile> kNameDataFileForm("case-name", NameDataFileWindow, TNameDataFile::FormRows);

void TNameDataFile::OkBtn_Action() {
  fBtnName = "OkBtn";
  hide();
}

void TNameDataFile::CancelBtn_Action() {
  fBtnName = "CancelBtn";
  hide();
}

// The text is returned in UTF-8, so its byte count can exceed the character limit.
std::string TNameDataFile::Name() const { return Control<QLineEdit>("NameEdit")->text().toStdString(); }

void TNameDataFile::SetName(const std::string& name) {
  Control<QLineEdit>("NameEdit")->setText(QString::fromStdString(name));
}

void TNameDataFile::FocusName() { Control<QLineEdit>("NameEdit")->setFocus(); }
