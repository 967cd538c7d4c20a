#pragma once
// The lines of a case dialog's second client's rows as its form shows them:
// the second client's fields it hides with the rows, and what stands on a
// row's line but in no row. The rows' tests (Client2RowsTest.cpp) name what
// the rows leave out; the dialogs' censuses of their client-2 controls leave
// that to them (NamedWhereLeftOut), so that an omission is named once.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include "app/CaseFields.h"
#include "dialogs/CaseFieldControls.h"
#include "platform/FormWindow.h"
#include "platform/TabPanel.h"

namespace Client2Lines {

inline bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::ranges::find(names, name) != names.end();
}

// The second client's fields that the dialog hides with their rows: those
// it shows, outside the container that shows both clients at all times
// ("" where it has none).
inline std::vector<const GlobalModule::CaseField*> HiddenClient2Fields(GlobalModule::CaseDialogs which,
                                                                       const std::string& alwaysShown,
                                                                       const FormWindow& window) {
  std::vector<const GlobalModule::CaseField*> fields;
  for (const GlobalModule::CaseField& field : GlobalModule::CaseFields()) {
    if (field.owner != GlobalModule::FieldOwner::Client2 || !field.ShownIn(which)) continue;
    const QWidget* parent = window.Control<QWidget>(field.control)->parentWidget();
    if (!alwaysShown.empty() && parent == window.Control<QWidget>(alwaysShown)) continue;
    fields.push_back(&field);
  }
  return fields;
}

// Their controls' names.
inline std::vector<std::string> ControlsOf(const std::vector<const GlobalModule::CaseField*>& fields) {
  std::vector<std::string> controls;
  for (const GlobalModule::CaseField* field : fields) controls.push_back(field->control);
  return controls;
}

// True when the control's middle lies within the field's height, in the same
// container: it stands on the field's line, however far from it.
inline bool OnTheLineOf(const QWidget& control, const QWidget& field) {
  const int middle = control.y() + control.height() / 2;
  return control.parentWidget() == field.parentWidget() && middle >= field.y() && middle < field.y() + field.height();
}

inline bool IsContainer(const QWidget& control) {
  return qobject_cast<const QGroupBox*>(&control) || qobject_cast<const TabPanel*>(&control);
}

// The columns between two controls, 0 where they overlap.
inline int Gap(const QWidget& a, const QWidget& b) {
  return std::max({0, a.x() - (b.x() + b.width()), b.x() - (a.x() + a.width())});
}

// The field (or button) nearest to the control on its own line, the one a
// caption, "$" or "%" stands with: the control itself when none stands there.
inline const QWidget& NearestFieldOnItsLine(const QWidget& control) {
  const QWidget* nearest = &control;
  for (QWidget* other : control.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (other == &control || qobject_cast<QLabel*>(other) || IsContainer(*other) || !OnTheLineOf(control, *other)) {
      continue;
    }
    if (nearest == &control || Gap(control, *other) < Gap(control, *nearest)) nearest = other;
  }
  return *nearest;
}

// The controls (containers aside) that stand on the field's line in its
// container, the field aside: its caption, "$" or "%" among them.
inline std::vector<std::string> OnItsLine(const QWidget& field) {
  std::vector<std::string> standing;
  for (QWidget* control : field.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const std::string name = control->objectName().toStdString();
    if (control != &field && !name.empty() && !IsContainer(*control) && OnTheLineOf(*control, field)) {
      standing.push_back(name);
    }
  }
  return standing;
}

// A control standing on the line of a second client's row, and the field it
// stands with there (the nearest on its line, declared in a row or not).
struct Standing {
  std::string control, field;
};

// The controls of the form (containers aside) that stand on the line of a
// field of the second client's rows but are declared in no row: without a
// second client they would show beside a hidden row.
inline std::vector<Standing> UndeclaredOnClient2Lines(const FormWindow& window,
                                                      const CaseFieldControls::Client2Rows& rows,
                                                      const CaseFieldControls::Client2Rows& rowsSharingTheirLines) {
  std::vector<std::string> declared = CaseFieldControls::ControlsOfRows(rows);
  std::ranges::copy(CaseFieldControls::ControlsOfRows(rowsSharingTheirLines), std::back_inserter(declared));
  std::vector<Standing> undeclared;
  for (const std::string& name : CaseFieldControls::ControlsOfRows(rows)) {
    auto* field = window.Control<QWidget>(name);
    if (!field || qobject_cast<QLabel*>(field)) continue;
    for (QWidget* control : field->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      const std::string standing = control->objectName().toStdString();
      if (standing.empty() || IsContainer(*control) || !OnTheLineOf(*control, *field) || Contains(declared, standing)) {
        continue;
      }
      if (std::ranges::none_of(undeclared, [&](const Standing& s) { return s.control == standing; })) {
        undeclared.push_back({standing, NearestFieldOnItsLine(*control).objectName().toStdString()});
      }
    }
  }
  return undeclared;
}

// The controls of the form that the rows' tests name where the rows leave
// them out: a second client's field the dialog hides with its rows, with
// what stands on its line where no row lists it (a row left out of
// Client2Rows whole is one omission), and what stands on the line of a
// field of the rows.
inline std::vector<std::string> NamedWhereLeftOut(GlobalModule::CaseDialogs which, const std::string& alwaysShown,
                                                  const FormWindow& window, const CaseFieldControls::Client2Rows& rows,
                                                  const CaseFieldControls::Client2Rows& rowsSharingTheirLines) {
  const std::vector<std::string> listed = CaseFieldControls::ControlsOfRows(rows);
  std::vector<std::string> named;
  for (const std::string& field : ControlsOf(HiddenClient2Fields(which, alwaysShown, window))) {
    named.push_back(field);
    if (!Contains(listed, field)) std::ranges::copy(OnItsLine(*window.Control<QWidget>(field)), std::back_inserter(named));
  }
  for (const Standing& s : UndeclaredOnClient2Lines(window, rows, rowsSharingTheirLines)) named.push_back(s.control);
  return named;
}

// The design's client-2 controls of a census, without those the rows leave
// out and their tests name (named): the list the rows must match there.
inline std::vector<std::string> CensusBeyond(const std::vector<std::string>& designed,
                                             const std::vector<std::string>& listed,
                                             const std::vector<std::string>& named) {
  std::vector<std::string> census;
  std::ranges::copy_if(designed, std::back_inserter(census),
                       [&](const std::string& name) { return Contains(listed, name) || !Contains(named, name); });
  return census;
}

}  // namespace Client2Lines
