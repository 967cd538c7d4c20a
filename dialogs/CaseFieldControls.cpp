/*
 * Moves case values between the global field table and the controls of a dialog, and brings stored
 * values back into range. Load and Save walk the same table, and each field's kind decides which
 * control class and which number reader is used. Save checks no ranges; CorrectYearsToModel and
 * CorrectRates work on the stored values, so they see typed input only after Save. ShowInTextArea
 * and EditedText form a separate pair for long texts, linked by the document's modified mark.
 */
#include "dialogs/CaseFieldControls.h"

#include <algorithm>
#include <cstdint>

#include <QLineEdit>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextEdit>

#include "app/GlobalModule.h"
#include "app/UserMessage.h"
#include "foundation/NumberText.h"
#include "foundation/TypedNumber.h"
#include "platform/FormWindow.h"
#include "platform/QtText.h"
#include "platform/RadioButtons.h"

namespace {

using GlobalModule::CaseField;

// A field whose control the form lacks, or holds of a class that cannot show
// its kind, is left as it is: its dialog neither shows nor stores it (the
// tests name such a form before any of them runs), and nothing thrown
// crosses the handler that opened the dialog.
template <class T>
T* ControlOf(const FormWindow& dialog, const CaseField& field) {
  return dialog.Control<T>(field.control);
}

void SetFlagOf(const FormWindow& dialog, const CaseField& field, bool on) {
  auto* radio = dialog.Control<QRadioButton>(field.control);
  // A flag may also sit on another kind of button, such as a check box, which has no partner to
  // update.
  if (!radio) {
    if (auto* button = ControlOf<QAbstractButton>(dialog, field)) button->setChecked(on);
    return;
  }
  RadioButtons::SetValue(*radio, on);
  // The set's other button shows the opposite, also where both were off.
  for (auto* other : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
    // Takes the opposite of what the radio button now shows. This fits sets of two buttons under
    // one parent; in a larger set, turning one off would turn on all the others.
    if (other != radio) RadioButtons::SetValue(*other, !radio->isChecked());
  }
}

// The switches over the kind have no default: a kind added to FieldKind is
// named here by the compiler until its controls are loaded and stored.
void LoadField(FormWindow& dialog, const CaseField& field, const CaseFieldControls::NumberForm& numberForm) {
  using enum GlobalModule::FieldKind;
  auto* text = ControlOf<QLineEdit>(dialog, field);
  switch (field.kind) {
    case Text:
      if (text) text->setText(ToQString(field.ValueAs<std::string>()));
      break;
    case Amount:
    case Rate:
      // setText also clears the line edit's modified mark, which TypedValue later uses to tell
      // loaded amounts from typed ones.
      if (text) text->setText(ToQString(numberForm(field, field.ValueAs<double>())));
      break;
    case Age:
    case Count:
      if (text) text->setText(ToQString(GlobalsVy::Int2Str(field.ValueAs<std::int64_t>())));
      break;
    case Flag: SetFlagOf(dialog, field, field.ValueAs<bool>()); break;
  }
}

void SaveField(FormWindow& dialog, const CaseField& field) {
  using enum GlobalModule::FieldKind;
  const auto* text = ControlOf<QLineEdit>(dialog, field);
  switch (field.kind) {
    case Text:
      if (text) field.ValueAs<std::string>() = text->text().toStdString();
      break;
    case Amount:
    case Rate: {
      double& value = field.ValueAs<double>();
      // Text that cannot be read as a number leaves the stored value as it was, without a message.
      if (text) value = CaseFieldControls::TypedValue(field, *text).value_or(value);
      break;
    }
    case Age:
    case Count: {
      std::int64_t& value = field.ValueAs<std::int64_t>();
      if (text) value = TypedNumber::ReadInteger(text->text().toStdString()).value_or(value);
      break;
    }
    case Flag:
      if (const auto* button = ControlOf<QAbstractButton>(dialog, field)) field.ValueAs<bool>() = button->isChecked();
      break;
  }
}

}  // namespace

namespace CaseFieldControls {

void Load(FormWindow& dialog, CaseDialogs which, const NumberForm& numberForm) {
  for (const CaseField& field : GlobalModule::CaseFields()) {
    if (field.ShownIn(which)) LoadField(dialog, field, numberForm);
  }
}

std::optional<double> TypedValue(const CaseField& field, const QLineEdit& control) {
  using enum GlobalModule::FieldKind;
  const std::string text = control.text().toStdString();
  switch (field.kind) {
    // An amount the user has typed goes through ReadAmount; one still as the program set it goes
    // through Read.
    case Amount: return control.isModified() ? TypedNumber::ReadAmount(text) : TypedNumber::Read(text);
    case Rate: return TypedNumber::Read(text);
    case Age:
    case Count: {
      const std::optional<std::int64_t> whole = TypedNumber::ReadInteger(text);
      if (!whole) return std::nullopt;
      return static_cast<double>(*whole);
    }
    case Text:
    case Flag: break;  // no number is typed into them
  }
  return std::nullopt;
}

void Save(FormWindow& dialog, CaseDialogs which) {
  for (const CaseField& field : GlobalModule::CaseFields()) {
    if (field.ShownIn(which)) SaveField(dialog, field);
  }
}

void ShowInTextArea(QTextEdit& area, const std::string& text) {
  area.setPlainText(ToQString(text));
  // Makes the text just shown the baseline, so that EditedText answers only for later changes.
  area.document()->setModified(false);
}

std::optional<std::string> EditedText(const QTextEdit& area) {
  const QTextDocument& document = *area.document();
  if (!document.isModified()) return std::nullopt;
  // The raw text keeps non-breaking spaces, which toPlainText would turn into ordinary ones. In
  // return, the separators between paragraphs and lines must be turned into line feeds here.
  QString text = document.toRawText();
  text.replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n');
  return text.toStdString();
}

std::vector<std::string> ControlsOfRows(const Client2Rows& rows) {
  std::vector<std::string> names;
  for (const std::vector<std::string>& row : rows) names.insert(names.end(), row.begin(), row.end());
  return names;
}

bool CorrectYearsToModel(const std::function<void()>& beforeMessage) {
  using namespace GlobalModule;
  // Both limits are allowed. A value below the minimum is also set to the maximum, not to the
  // nearer limit.
  if (fDuration >= kMinDuration && fDuration <= kMaxDuration) return false;
  fDuration = kMaxDuration;
  // Runs after the correction and before the message, so the callback already finds the corrected
  // duration. An empty function is accepted.
  if (beforeMessage) beforeMessage();
  ShowMessage("Years To Model\n\nThis value was changed to " + GlobalsVy::Int2Str(kMaxDuration) +
              " since it must be in the range " + GlobalsVy::Int2Str(kMinDuration) + " to " +
              GlobalsVy::Int2Str(kMaxDuration));
  return true;
}

std::vector<const CaseField*> RatesInTurn(std::span<const CaseField> fields) {
  std::vector<const CaseField*> rates;
  for (const CaseField& field : fields) {
    // The result points into the caller's fields, which must outlive it. Fields without a range
    // are left out.
    if (field.range) rates.push_back(&field);
  }
  // The stable sort keeps fields with the same turn in their table order, so the messages come in
  // a fixed order.
  std::ranges::stable_sort(rates, {}, [](const CaseField* rate) { return rate->range->turn; });
  return rates;
}

void CorrectRates(std::span<const CaseField> fields) {
  using namespace GlobalModule;
  const bool client2 = !fFirstName2.empty();  // a name of blanks is a name
  for (const CaseField* field : RatesInTurn(fields)) {
    // Without a second client these rates are neither checked nor changed, even when out of range.
    if (field->owner == FieldOwner::Client2 && !client2) continue;
    // A field with a range must hold a double; for another type std::get would throw.
    double& rate = *std::get<double*>(field->Value());
    const RateRange& range = *field->range;
    // The limits themselves pass. A NaN fails both comparisons and is therefore replaced as well.
    if (rate >= range.low && rate <= range.high) continue;
    ShowMessage(std::string(field->title) + " must be a value between " + NumberText::GeneralDecimal(range.low) +
                " and " + NumberText::GeneralDecimal(range.high) + ".");
    rate = range.replacement;
  }
}

}  // namespace CaseFieldControls
