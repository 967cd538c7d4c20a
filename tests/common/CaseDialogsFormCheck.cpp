/*
 * Builds the form of each case dialog without the dialog behind it and reports in words which
 * named controls it lacks. Find joins the faults of both dialogs, and an empty text means that
 * none were found. For each dialog, FaultsOf builds the form once and looks up the shown case
 * fields, then the client data dialog's captions, then the second client's rows. The messages take
 * their file names and sample lines from the CaseDialog entry, so that entry has to follow the
 * form's source.
 */
#include "tests/common/CaseDialogsFormCheck.h"

#include <exception>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "app/CaseFields.h"
#include "dialogs/ClientDataDlg.h"
#include "dialogs/QuickEditDlg.h"
#include "platform/FormRegistry.h"
#include "platform/FormWindow.h"

namespace {

using GlobalModule::CaseDialogs;
using GlobalModule::CaseField;
using GlobalModule::FieldKind;

// A case dialog: its class, its form file, and the line of that file that
// adds a text field, with the name in place of "%".
struct CaseDialog {
  // Selects the case fields to check, through CaseField::ShownIn.
  CaseDialogs which;
  const std::type_info& windowClass;
  const char* className;
  const char* formFile;
  // Must contain a "%", since WithName replaces the first one without checking that it is there.
  const char* fieldLine;
  std::function<std::vector<ControlRow>()> rows;
  std::vector<std::vector<std::string>> client2Rows;
};

std::vector<CaseDialog> TheCaseDialogs() {
  // The quick edit dialog keeps its second client names in two lists. They are joined here so that
  // FaultsOf can go through them as one.
  std::vector<std::vector<std::string>> quickEditRows = QuickEditDlg::Client2Rows();
  for (const auto& row : QuickEditDlg::RowsSharingClient2Lines()) quickEditRows.push_back(row);
  return {{CaseDialogs::ClientData, typeid(ClientDataDlg), "ClientDataDlg", "dialogs/ClientDataDlgForm.cpp",
           "Field(\"%\", left, top, width, tab) of its group box's adder", ClientDataDlg::FormRows,
           ClientDataDlg::Client2Rows()},
          {CaseDialogs::QuickEdit, typeid(QuickEditDlg), "QuickEditDlg", "dialogs/QuickEditDlgForm.cpp",
           "Field(page, \"%\", left, top, width, 22, tab)", QuickEditDlg::FormRows, quickEditRows}};
}

// Works on its own copy of the line, so the table entry keeps its "%" for the next name. With the
// name "X", Field("%", left, top, width, tab) becomes Field("X", left, top, width, tab). A line
// without "%" would make replace throw std::out_of_range.
std::string WithName(std::string line, const std::string& name) { return line.replace(line.find('%'), 1, name); }

std::string KindWord(FieldKind kind) {
  switch (kind) {
    case FieldKind::Text: return "a text";
    case FieldKind::Amount: return "an amount";
    case FieldKind::Rate: return "a rate";
    case FieldKind::Age: return "an age";
    case FieldKind::Count: return "a number of years";
    case FieldKind::Flag: return "a flag";
  }
  // Reached only by a value outside the kinds above. The switch has no default, so compilers that
  // warn about unhandled enumerators can point out a newly added kind.
  return "a field";
}

// The form as the dialog builds it, without its events (no handler may run
// on a plain form); "" or why the building stopped at a row.
std::string Build(FormWindow& form, const CaseDialog& dialog) {
  std::vector<ControlRow> rows = dialog.rows();
  for (ControlRow& row : rows) row.events.clear();
  // An exception is turned into a fault instead of ending the check. The caller goes on with the
  // half-built form, so controls of the rows after the failing one are reported as missing too.
  try {
    form.BuildForm(rows);
  } catch (const std::exception& stopped) {
    return std::string(dialog.formFile) + ": the form stopped building at a row (" + stopped.what() +
           "), so the rows after it are missing: give the row a page the tab panel has, and a container the form "
           "holds\n";
  }
  return "";
}

// The control of a field the dialog shows, missing or of a class that does
// not show its kind.
std::string FieldFault(const FormWindow& form, const CaseDialog& dialog, const CaseField& field) {
  // A flag may be shown by a check box or a radio button, hence the common base class. The other
  // kinds need a line edit.
  const bool flag = field.kind == FieldKind::Flag;
  const bool fits = flag ? form.Control<QAbstractButton>(field.control) != nullptr
                         : form.Control<QLineEdit>(field.control) != nullptr;
  if (fits) return "";
  const std::string what = std::string(field.control) + ", the control of " + field.key + "'s row (app/CaseFields.cpp, " +
                           KindWord(field.kind) + " that " + dialog.className + " shows), ";
  const std::string add = flag ? "a check box or radio button row" : WithName(dialog.fieldLine, field.control);
  // The typed lookup above fails both for an absent control and for one of the wrong class. The
  // untyped lookup separates the two, so the message says either to change the row or to add it.
  if (const QObject* other = form.Find(field.control))
    return what + "is a " + other->metaObject()->className() + " in " + dialog.formFile + ": make its row " + add +
           "\n";
  return what + "is missing in " + dialog.formFile + ": add it there, " + add +
         " (docs/architecture.md, \"A case field\", step 7)\n";
}

std::string MissingLabel(const CaseDialog& dialog, const std::string& name, const std::string& list,
                         const std::string& caption) {
  return name + ", listed in " + list + ", is missing in " + dialog.formFile + ": add its caption there, Label(\"" +
         name + "\", left, top, width, \"" + caption + "\") of its group box's adder, or take it out of the list\n";
}

std::string FaultsOf(const CaseDialog& dialog) {
  // The result of the lookup is dereferenced at once, so the dialog's class must have a registered
  // form.
  FormWindow form(RegisteredFormOf(dialog.windowClass)->record());
  std::string faults = Build(form, dialog);
  // Names already reported for this dialog. A control can be named by several fields or lists, and
  // it should give one fault, from the first place that finds it missing.
  std::set<std::string> named;
  for (const CaseField& field : GlobalModule::CaseFields()) {
    if (!field.ShownIn(dialog.which)) continue;
    const std::string fault = FieldFault(form, dialog, field);
    if (!fault.empty() && named.insert(field.control).second) faults += fault;
  }
  if (dialog.which == CaseDialogs::ClientData) {
    for (const auto& [list, labels, caption] :
         {std::tuple{"ClientDataDlg::Client1RowLabels (dialogs/ClientDataDlg.cpp)", ClientDataDlg::Client1RowLabels(),
                     "Client 1:"},
          std::tuple{"ClientDataDlg::Client2RowLabels (dialogs/ClientDataDlg.cpp)", ClientDataDlg::Client2RowLabels(),
                     "Client 2:"}}) {
      // The name must belong to a QLabel; a control of another class under that name still counts
      // as a missing caption.
      for (const std::string& name : labels)
        if (!form.Control<QLabel>(name) && named.insert(name).second) faults += MissingLabel(dialog, name, list, caption);
    }
  }
  for (const std::vector<std::string>& row : dialog.client2Rows) {
    for (const std::string& name : row) {
      // A control of whatever class will do here, because these lists hold names without kinds.
      // The name is recorded only once it is known to be missing.
      if (form.Find(name) || !named.insert(name).second) continue;
      faults += name + ", named among a second client's row's names in " + dialog.formFile + " (" +
                dialog.className + "::Client2Rows), is missing there: add the row's controls by those names, as the "
                "first client's row is added, or take the name out\n";
    }
  }
  return faults;
}

}  // namespace

CaseDialogsFormCheck::CaseDialogsFormCheck()
    : GuardingCheck("The case dialogs' forms lack controls that their code and the table of case fields name",
                    {"CaseDialogsForm", "EveryFieldsControlAndCaptionStandsInItsForm", "test_dialogs"}) {}

std::string CaseDialogsFormCheck::Find() const {
  std::string faults;
  for (const CaseDialog& dialog : TheCaseDialogs()) faults += FaultsOf(dialog);
  return faults;
}
