// The choice and option pages shown before the payload is installed.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "foundation/Fields.h"
#include "foundation/Utf8.h"
#include "installer/LabelNumbers.h"
#include "installer/SetwellStubWindow.h"
#include "installer/TChoiceDlg.h"
#include "installer/TOptionsDlg.h"
#include "platform/QtText.h"
#include "platform/UIServices.h"

namespace {

constexpr int kPageBottomMargin = 40;

// The entries of a list, at most one per control of a page: every "|"
// starts one, so "a|" holds "a" and "". Later entries have no control.
std::vector<std::string> PageEntries(const std::string& list, int controls) {
  std::vector<std::string> entries = ViewConst::SplitFields(list, "|");
  entries.resize(std::min<std::size_t>(entries.size(), static_cast<std::size_t>(controls)));
  return entries;
}

// Fields of an entry are taken as written: no trimming, "" when missing.
std::string EntryCaption(const std::string& entry) { return ViewConst::NthField(entry, ",", 1); }
std::string EntryHelpTag(const std::string& entry) { return ViewConst::NthField(entry, ",", 4); }

// Control k shows entry k; the controls without an entry are hidden and,
// below ten entries, both buttons move up to the first of them and the
// page ends 40 pixels below that.
template <class Page, class Element>
void FillPage(Page& page, Element* (Page::*element)(int) const, const std::vector<std::string>& entries) {
  const int n = static_cast<int>(entries.size());
  for (int k = 0; k < Page::kControls; ++k) {
    Element* control = (page.*element)(k);
    if (k < n) {
      control->setText(ToLiteralCaption(EntryCaption(entries[k])));
      control->setToolTip(QString::fromStdString(EntryHelpTag(entries[k])));
    } else {
      control->hide();
    }
  }
  if (n >= Page::kControls) return;
  const int top = page.Bounds((page.*element)(n)).top();
  for (QPushButton* button : {page.QuitBtn(), page.ContinueBtn()}) {
    QRect bounds = page.Bounds(button);
    bounds.moveTop(top);
    page.SetBounds(button, bounds);
  }
  page.SetSize(page.AreaSize().width(), top + kPageBottomMargin);
}

bool Continued(const FormWindow& page) { return Utf8::EqualsIgnoreCase(page.fBtnName, "OKBtn"); }

}  // namespace

bool SetwellStubWindow::SelectChoiceAndOptions(std::string& choice, std::string& options) {
  return SelectChoice(choice) && SelectOptions(options);
}

// A page the setup does not have leaves no answer, whatever a hand-over named.
bool SetwellStubWindow::ChoicePage() {
  if (fInstallChoices.empty()) fAnswers.choice.clear();
  return SelectChoice(fAnswers.choice);
}

bool SetwellStubWindow::OptionPage() {
  if (fInstallOptions.empty()) fAnswers.options.clear();
  return SelectOptions(fAnswers.options);
}

bool SetwellStubWindow::SelectChoice(std::string& choice) {
  if (fInstallChoices.empty()) return true;
  TChoiceDlg page;
  page.setWindowTitle(QString::fromStdString(CustomLabel("Pick One Choice", Label(LabelNumber::kPickOneChoice))));
  const std::vector<std::string> entries = PageEntries(fInstallChoices, TChoiceDlg::kControls);
  FillPage(page, &TChoiceDlg::ChoiceRadio, entries);
  // An empty caption names no choice: it installs nothing.
  const auto given = std::find_if(entries.begin(), entries.end(), [&choice](const std::string& entry) {
    return !choice.empty() && EntryCaption(entry) == choice;
  });
  page.ChoiceRadio(given == entries.end() ? 0 : static_cast<int>(given - entries.begin()))->setChecked(true);
  UI().RunModal(page);
  // Read after Quit too, as the page left it.
  for (std::size_t k = 0; k < entries.size(); ++k) {
    if (page.ChoiceRadio(static_cast<int>(k))->isChecked()) choice = EntryCaption(entries[k]);
  }
  return Continued(page);
}

bool SetwellStubWindow::SelectOptions(std::string& options) {
  if (fInstallOptions.empty()) return true;
  TOptionsDlg page;
  page.setWindowTitle(QString::fromStdString(CustomLabel("Select Options", Label(LabelNumber::kSelectOptions))));
  const std::vector<std::string> entries = PageEntries(fInstallOptions, TOptionsDlg::kControls);
  FillPage(page, &TOptionsDlg::OptionCheckBox, entries);
  const std::vector<std::string> ticked =
      options.empty() ? std::vector<std::string>() : ViewConst::SplitFields(options, ",");
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const bool given = std::find(ticked.begin(), ticked.end(), EntryCaption(entries[k])) != ticked.end();
    page.OptionCheckBox(static_cast<int>(k))->setChecked(given);
  }
  UI().RunModal(page);
  options.clear();
  for (std::size_t k = 0; k < entries.size(); ++k) {
    if (!page.OptionCheckBox(static_cast<int>(k))->isChecked()) continue;
    if (!options.empty()) options += ",";
    options += EntryCaption(entries[k]);
  }
  return Continued(page);
}
