#include "dialogs/CaseFieldControls.h"

#include <algorithm>
#include <stdexcept>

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

template <class T>
T& ControlOf(const FormWindow& dialog, const CaseField& field) {
  auto* control = dialog.Control<T>(field.control);
  if (!control) throw std::logic_error(std::string("The dialog has no control ") + field.control);
  return *control;
}

std::string TextOf(const FormWindow& dialog, const CaseField& field) {
  return ControlOf<QLineEdit>(dialog, field).text().toStdString();
}

void SetTextOf(const FormWindow& dialog, const CaseField& field, const std::string& text) {
  ControlOf<QLineEdit>(dialog, field).setText(ToQString(text));
}

void SetFlagOf(const FormWindow& dialog, const CaseField& field, bool on) {
  auto* radio = dialog.Control<QRadioButton>(field.control);
  if (!radio) {
    ControlOf<QAbstractButton>(dialog, field).setChecked(on);
    return;
  }
  RadioButtons::SetValue(*radio, on);
  // The set's other button shows the opposite, also where both were off.
  for (auto* other : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
    if (other != radio) RadioButtons::SetValue(*other, !radio->isChecked());
  }
}

}  // namespace

namespace CaseFieldControls {

void Load(FormWindow& dialog, CaseDialogs which, const NumberForm& numberForm) {
  for (const CaseField& field : GlobalModule::CaseFields()) {
    if (!field.ShownIn(which)) continue;
    GlobalModule::VisitValue(
        field, [&](const std::string& v) { SetTextOf(dialog, field, v); },
        [&](std::int64_t v) { SetTextOf(dialog, field, GlobalsVy::Int2Str(v)); },
        [&](double v) { SetTextOf(dialog, field, numberForm(field, v)); },
        [&](bool v) { SetFlagOf(dialog, field, v); });
  }
}

std::optional<double> TypedValue(const CaseField& field, const QLineEdit& control) {
  const std::string text = control.text().toStdString();
  if (field.kind == GlobalModule::FieldKind::Amount && control.isModified()) return TypedNumber::ReadAmount(text);
  return TypedNumber::Read(text);
}

void Save(FormWindow& dialog, CaseDialogs which) {
  for (const CaseField& field : GlobalModule::CaseFields()) {
    if (!field.ShownIn(which)) continue;
    GlobalModule::VisitValue(
        field, [&](std::string& v) { v = TextOf(dialog, field); },
        [&](std::int64_t& v) { v = TypedNumber::ReadInteger(TextOf(dialog, field)).value_or(v); },
        [&](double& v) { v = TypedValue(field, ControlOf<QLineEdit>(dialog, field)).value_or(v); },
        [&](bool& v) { v = ControlOf<QAbstractButton>(dialog, field).isChecked(); });
  }
}

void ShowInTextArea(QTextEdit& area, const std::string& text) {
  area.setPlainText(ToQString(text));
  area.document()->setModified(false);
}

std::optional<std::string> EditedText(const QTextEdit& area) {
  const QTextDocument& document = *area.document();
  if (!document.isModified()) return std::nullopt;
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
  if (fDuration >= kMinDuration && fDuration <= kMaxDuration) return false;
  fDuration = kMaxDuration;
  if (beforeMessage) beforeMessage();
  ShowMessage("Years To Model\n\nThis value was changed to " + GlobalsVy::Int2Str(kMaxDuration) +
              " since it must be in the range " + GlobalsVy::Int2Str(kMinDuration) + " to " +
              GlobalsVy::Int2Str(kMaxDuration));
  return true;
}

std::vector<const CaseField*> RatesInTurn(std::span<const CaseField> fields) {
  std::vector<const CaseField*> rates;
  for (const CaseField& field : fields) {
    if (field.range) rates.push_back(&field);
  }
  std::ranges::stable_sort(rates, {}, [](const CaseField* rate) { return rate->range->turn; });
  return rates;
}

void CorrectRates(std::span<const CaseField> fields) {
  using namespace GlobalModule;
  const bool client2 = !fFirstName2.empty();  // a name of blanks is a name
  for (const CaseField* field : RatesInTurn(fields)) {
    if (field->owner == FieldOwner::Client2 && !client2) continue;
    double& rate = *std::get<double*>(field->Value());
    const RateRange& range = *field->range;
    if (rate >= range.low && rate <= range.high) continue;
    ShowMessage(std::string(field->title) + " must be a value between " + NumberText::GeneralDecimal(range.low) +
                " and " + NumberText::GeneralDecimal(range.high) + ".");
    rate = range.replacement;
  }
}

}  // namespace CaseFieldControls
