// The choice and option lists of the setup text as the pages show them and
// hand them back. The first byte cuts the input into the two lists. Every
// page shown has each of its visible controls switched on in turn and is
// left with Continue, so the choice must be the caption of the last entry
// shown and the options the captions of all entries shown, in list order.
// Shown again with those answers (as the copy of a split install shows
// them) and left with Continue alone, the pages give the same answers.
#include <QAbstractButton>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/Fields.h"
#include "foundation/Utf8.h"
#include "fuzz/FuzzSupport.h"
#include "installer/SetwellStubWindow.h"

namespace {

class TickingUI : public FuzzSupport::QuietUIServices {
public:
  void RunModal(QWidget& window) override {
    QuietUIServices::RunModal(window);
    for (auto* control : window.findChildren<QAbstractButton*>()) {
      if (control->isCheckable() && !control->isHidden()) control->setChecked(true);
    }
    FakeUI::PressButton(window, "ContinueBtn");
  }
};

class ContinuingUI : public FuzzSupport::QuietUIServices {
public:
  void RunModal(QWidget& window) override {
    QuietUIServices::RunModal(window);
    FakeUI::PressButton(window, "ContinueBtn");
  }
};

// The captions of the entries a page shows: at most ten.
std::vector<std::string> ShownCaptions(const std::string& list) {
  std::vector<std::string> captions;
  for (const std::string& entry : ViewConst::SplitFields(list, "|")) {
    if (captions.size() == 10) break;
    captions.push_back(ViewConst::NthField(entry, ",", 1));
  }
  return captions;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t cut = FuzzSupport::TakeByte(data, size) * size / 256;
  const std::string input = Utf8::FromBytes(std::string(reinterpret_cast<const char*>(data), size));
  const std::size_t at = std::min(cut, input.size());

  auto previous = SetUIServices(std::make_unique<TickingUI>());
  SetwellStubWindow window;
  window.fInstallChoices = input.substr(0, at);
  window.fInstallOptions = input.substr(at);
  std::string choice = "unchanged", options = "unchanged";
  const bool accepted = window.SelectChoiceAndOptions(choice, options);
  SetUIServices(std::move(previous));

  FuzzSupport::Require(accepted, "pages left with Continue accept");
  // The lists refuse nothing: a page shows the first ten entries of any text.
  FuzzSupport::Reached({}, "");
  const std::vector<std::string> choices = ShownCaptions(window.fInstallChoices);
  FuzzSupport::RequireSame(choice, choices.empty() ? "unchanged" : choices.back(), "the last radio button is on");
  std::string expected = "unchanged";
  if (!window.fInstallOptions.empty()) {
    expected.clear();
    for (const std::string& caption : ShownCaptions(window.fInstallOptions)) {
      expected = ViewConst::AddNthField(expected, ",", caption);
    }
  }
  FuzzSupport::RequireSame(options, expected, "every ticked option in list order");

  std::string choiceAgain = choice, optionsAgain = options;
  previous = SetUIServices(std::make_unique<ContinuingUI>());
  FuzzSupport::Require(window.SelectChoiceAndOptions(choiceAgain, optionsAgain), "Continue accepts");
  SetUIServices(std::move(previous));
  // An empty caption names no choice, so the first entry is chosen then.
  if (!choice.empty()) FuzzSupport::RequireSame(choiceAgain, choice, "the choice handed in stays chosen");
  FuzzSupport::RequireSame(optionsAgain, options, "the options handed in stay ticked");
  return 0;
}
