/*
 * Holds the ordered table of pages and walks it to copy their answers between two hand-overs. Each
 * row points to the window method that shows its page and, where there is an answer to carry, to
 * the HandOver field for it, so a new row is carried without a change to CarryAnswers.
 */
#include "installer/PagesBeforeInstall.h"

#include <array>

#include "installer/SetwellStubWindow.h"

namespace {

using W = SetwellStubWindow;

constexpr std::array kPagesBeforeInstall = {
    PageBeforeInstall{.title = "Pre-Installation Notes",
                      .titleLabel = LabelNumber::kPreInstallationNotes,
                      .show = &W::PreInstallNotesPage},
    PageBeforeInstall{.title = "License Agreement", .titleLabel = LabelNumber::kLicenseAgreement, .show = &W::AgreementPage},
    PageBeforeInstall{.title = "Pick One Choice",
                      .titleLabel = LabelNumber::kPickOneChoice,
                      .show = &W::ChoicePage,
                      .shownAgain = true,
                      .answer = &HandOver::choice},
    PageBeforeInstall{.title = "Select Options",
                      .titleLabel = LabelNumber::kSelectOptions,
                      .show = &W::OptionPage,
                      .shownAgain = true,
                      .answer = &HandOver::options},
};

}  // namespace

std::span<const PageBeforeInstall> PagesBeforeInstall() { return kPagesBeforeInstall; }

void CarryAnswers(const HandOver& from, HandOver& to) {
  for (const PageBeforeInstall& page : kPagesBeforeInstall) {
    // Rows without a field are skipped; of the present rows only choice and options are copied,
    // and the rest of the target stays as it was.
    if (page.answer) to.*page.answer = from.*page.answer;
  }
}
