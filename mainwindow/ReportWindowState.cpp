#include "mainwindow/ReportWindowState.h"

#include <QRadioButton>

#include "mainwindow/TolvWindow.h"
#include "platform/FormListBox.h"
#include "platform/RadioButtons.h"

namespace {

// The model reads the Detail group; the modeler group mirrors it.
QRadioButton* ChosenSequence(const TolvWindow& window) {
  for (QRadioButton* radio : {window.DetailLinearRadio(), window.DetailRandomRadio(), window.DetailInverseRadio()})
    if (radio->isChecked()) return radio;
  return nullptr;
}

}  // namespace

ReportWindowState::ReportWindowState(TolvWindow& window)
    : fWindow(window),
      fSize(window.size()),
      fPlace(window.pos()),
      fSequence(ChosenSequence(window)),
      fRowHeight(window.ReturnListbox()->DefaultRowHeight()) {}

void ReportWindowState::Restore() {
  fWindow.resize(fSize);
  fWindow.move(fPlace);
  fWindow.ReturnListbox()->SetDefaultRowHeight(fRowHeight);
  // Selecting it raises its handler, which mirrors the other group and runs
  // the model once; one already selected raises nothing.
  if (fSequence) RadioButtons::SetValue(*fSequence, true);
}
