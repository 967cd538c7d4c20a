// The advisor dialog: its form, its buttons, and the way between its fields
// and the case's or the default advisor details.
#include "dialogs/AdvisorInfoDlg.h"

#include <stdexcept>

#include <QCheckBox>
#include <QLineEdit>
#include <QTextEdit>

#include "app/GlobalModule.h"
#include "dialogs/CaseFieldControls.h"
#include "foundation/TextRoutines.h"
#include "model/TolvModel.h"
#include "platform/FormRegistry.h"

namespace {

WindowRecord AdvisorInfoWindow() {
  WindowRecord r;
  r.width = 722;
  r.height = 339;
  r.frame = Frame::MovableModal;
  r.title = "Advisor Information";
  r.closeBox = false;
  r.resizable = false;
  return r;
}

// Fixes the height and left alignment shared by the labels; the width is left to the caller
// because the disclosure label is wider than the others.
ControlRow AdvisorLabel(const std::string& name, int left, int top, int width, const std::string& text) {
  return {"label", name, "", 0, left, top, width, 20, text, Settings().Alignment(Align::Left), "", {}};
}

// The fixed width of 216 makes the left column end at 139 + 216 = 355, just short of the right
// column's labels at 367.
ControlRow AdvisorField(const std::string& name, int left, int top, int tab) {
  return {"text field", name, "", 0, left, top, 216, 22, "", Settings().Tab(tab), "", {}};
}

// The disclosure is held on one line, "|" standing for each line feed.
std::string DisclosureForEditing(const std::string& stored) { return ViewConst::ReplaceCh1WithCh2(stored, "|", "\n"); }
// Two lines A and B are stored as A|B. A "|" typed by the user looks the same once stored, so it
// comes back as a line break at the next opening.
std::string DisclosureForStoring(const std::string& edited) { return ViewConst::ReplaceCh1WithCh2(edited, "\n", "|"); }

}  // namespace

AdvisorInfoDlg::AdvisorInfoDlg(TolvModel& model) : FormWindow(AdvisorInfoWindow()), fModel(model) {
  // The controls must exist before Load or LoadPreference runs, since both look them up by name.
  // The model is kept by reference and has to outlive the dialog.
  BuildForm(FormRows());
}

std::vector<ControlRow> AdvisorInfoDlg::FormRows() {
  // The form's order is the keyboard order, OK and Cancel first; the tab
  // numbers follow it.
  return {
      {"push button", "OKBtn", "", 0, 632, 299, 70, 20, "OK", Settings().Default().Tab(0), "",
       {On(Event::Action, &AdvisorInfoDlg::OKBtn_Action)}},
      {"push button", "CancelBtn", "", 0, 550, 299, 70, 20, "Cancel", Settings().Tab(1), "",
       {On(Event::Action, &AdvisorInfoDlg::CancelBtn_Action)}},
      AdvisorLabel("Label1", 20, 14, 107, "Advisor Name:"),
      AdvisorField("AdvisorNameEdit", 139, 13, 2),
      AdvisorLabel("Label2", 20, 47, 107, "Business Name:"),
      AdvisorField("BusinessNameEdit", 139, 46, 3),
      AdvisorLabel("Label3", 20, 79, 107, "Street Address:"),
      AdvisorField("StreetAddressEdit", 139, 79, 4),
      AdvisorLabel("Label4", 367, 14, 107, "City, State Zip:"),
      AdvisorField("CityStateZipEdit", 486, 13, 5),
      AdvisorLabel("Label5", 367, 47, 107, "Phone Number:"),
      AdvisorField("PhoneNumberEdit", 486, 46, 6),
      AdvisorLabel("Label6", 367, 80, 107, "Email Address:"),
      AdvisorField("EmailAddressEdit", 486, 79, 7),
      AdvisorLabel("DisclosureLabel", 20, 111, 203, "Company Specific Disclosure:"),
      // Not read-only, so that it takes typing once "Edit Disclosure" enables it.
      {"text area", "DisclosureEdit", "", 0, 20, 143, 682, 144, "",
       Settings().Multiline().ReadOnly(false).Disabled().Tab(8), "", {}},
      {"check box", "EditDisclosureCheckBox", "", 0, 214, 111, 155, 20, "Edit Disclosure", Settings().Tab(9), "",
       {On(Event::Action, &AdvisorInfoDlg::EditDisclosureCheckBox_Action)}},
  };
}

// Registers the same two functions the constructor uses, so the registered form and the opened
// dialog share one layout. FormRows is static for this reason: it needs no dialog and no model.
const FormRegistration<AdvisorInfoDlg> kAdvisorInfoDlgForm("advisor", AdvisorInfoWindow, AdvisorInfoDlg::FormRows);

// The text is in the stored form: its closing "||" shows as two line feeds in the text area.
const std::string& AdvisorInfoDlg::DisclosureTemplate() {
  static const std::string text =
      "Insurance products are issued by ABC Company USA, City, State Zip. Variable insurance products are "
      "distributed by ABC Company USA, City, State Zip (member FINRA). Securities are offered though Registered "
      "Representatives of ABC, Inc. (member FINRA/SIPC) Street Address, City, State Zip.  ||";
  return text;
}

// Only records the choice and hides the dialog. The typed values stay in the controls until Save
// or SavePreference is called.
void AdvisorInfoDlg::OKBtn_Action() {
  fBtnName = "OKBtn";
  hide();
}

void AdvisorInfoDlg::CancelBtn_Action() {
  fBtnName = "CancelBtn";
  hide();
}

void AdvisorInfoDlg::EditDisclosureCheckBox_Action() {
  // Clearing the tick disables the area again but does not undo what was typed; Store still takes
  // that text.
  Control<QTextEdit>("DisclosureEdit")->setEnabled(Control<QCheckBox>("EditDisclosureCheckBox")->isChecked());
}

AdvisorInfoDlg::Fields AdvisorInfoDlg::CaseFields() {
  using namespace GlobalModule;
  // The pointers fill Fields by position, so they must follow its declaration: name, business,
  // street, city, phone, email, disclosure. All seven have the same type, so a swapped pair would
  // compile and mix up two details.
  return {&fAdvisorName,  &fAdvisorBusinessName, &fAdvisorStreetAddress, &fAdvisorCityStateZip,
          &fAdvisorPhone, &fAdvisorEmail,        &fAdvisorDisclosure};
}

AdvisorInfoDlg::Fields AdvisorInfoDlg::DefaultFields() {
  using namespace GlobalModule;
  // Same order as in CaseFields, for the same reason.
  return {&fDefaultAdvisorName,  &fDefaultAdvisorBusinessName, &fDefaultAdvisorStreetAddress,
          &fDefaultAdvisorCityStateZip, &fDefaultAdvisorPhone, &fDefaultAdvisorEmail,
          &fDefaultAdvisorDisclosure};
}

void AdvisorInfoDlg::Load() { Fill(CaseFields()); }

void AdvisorInfoDlg::Save() {
  // The globals are stored before the model is told, because what it then shows is the new
  // details. The case is marked changed even when no field was edited.
  Store(CaseFields());
  fModel.AdvisorDetailsChanged();
  GlobalModule::fChanged = true;
}

void AdvisorInfoDlg::LoadPreference() {
  // The template goes into the global and not just into the text area: Store skips an unedited
  // disclosure, so a template that was only shown would never be saved.
  if (GlobalModule::fDefaultAdvisorDisclosure.empty()) GlobalModule::fDefaultAdvisorDisclosure = DisclosureTemplate();
  Fill(DefaultFields());
}

// Neither tells the model nor marks the case changed, since the open case keeps its own advisor
// fields.
void AdvisorInfoDlg::SavePreference() { Store(DefaultFields()); }

void AdvisorInfoDlg::Fill(const Fields& fields) {
  SetText("AdvisorNameEdit", *fields.name);
  SetText("BusinessNameEdit", *fields.business);
  SetText("StreetAddressEdit", *fields.street);
  SetText("CityStateZipEdit", *fields.cityStateZip);
  SetText("PhoneNumberEdit", *fields.phone);
  SetText("EmailAddressEdit", *fields.email);
  // Goes through ShowInTextArea so that the filled text counts as unedited; Store relies on that
  // mark later.
  CaseFieldControls::ShowInTextArea(*Control<QTextEdit>("DisclosureEdit"), DisclosureForEditing(*fields.disclosure));
}

// The disclosure is taken whether or not its text area is enabled; an
// unedited one keeps the text it had (CaseFieldControls::EditedText).
void AdvisorInfoDlg::Store(const Fields& fields) const {
  *fields.name = Text("AdvisorNameEdit");
  *fields.business = Text("BusinessNameEdit");
  *fields.street = Text("StreetAddressEdit");
  *fields.cityStateZip = Text("CityStateZipEdit");
  *fields.phone = Text("PhoneNumberEdit");
  *fields.email = Text("EmailAddressEdit");
  // Tests whether an edit took place, not whether text is left: a disclosure the user emptied is
  // stored as empty. For the defaults, the next LoadPreference then puts the template back.
  if (const auto edited = CaseFieldControls::EditedText(*Control<QTextEdit>("DisclosureEdit"))) {
    *fields.disclosure = DisclosureForStoring(*edited);
  }
}

std::string AdvisorInfoDlg::Text(const char* name) const {
  auto* field = Control<QLineEdit>(name);
  // A wrong name is a programming error and throws here, unlike the case fields in
  // CaseFieldControls, which skip a missing control.
  if (!field) throw std::logic_error(std::string("AdvisorInfoDlg has no field ") + name);
  return field->text().toStdString();
}

void AdvisorInfoDlg::SetText(const char* name, const std::string& text) {
  auto* field = Control<QLineEdit>(name);
  if (!field) throw std::logic_error(std::string("AdvisorInfoDlg has no field ") + name);
  field->setText(QString::fromStdString(text));
}
