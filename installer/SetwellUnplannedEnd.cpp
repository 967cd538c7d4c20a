// What a run that ends otherwise than it planned (a crash, a display that
// dropped it, a signal) says of its install: what stands follows how far
// the install had come, and so does the status it ends with where it still
// can choose one.
#include <QCheckBox>

#include <string>
#include <utility>
#include <vector>

#include "foundation/Paths.h"
#include "installer/SetwellStubWindow.h"

namespace {

const char* const kEnded = "The installer ended before it could finish";

std::string QuotedPath(const std::string& text) { return "\"" + text + "\""; }

std::string JoinedSteps(const std::vector<std::string>& steps) {
  std::string joined;
  for (std::size_t i = 0; i < steps.size(); ++i)
    joined += (i == 0 ? "" : i + 1 == steps.size() ? " and " : ", ") + steps[i];
  return joined;
}

}  // namespace

void SetwellStubWindow::ArchiveCopyAt(std::string path) {
  fArchiveCopy = std::move(path);
  UnplannedEnd::Tell(UnplannedEndSaying());
}

void SetwellStubWindow::Reached(InstallStage stage) {
  fStage = stage;
  if (stage < InstallStage::kEarlierSetAside || stage >= InstallStage::kEarlierRemoved) fEarlierKeptAt.clear();
  UnplannedEnd::Tell(UnplannedEndSaying());
}

UnplannedEnd::Saying SetwellStubWindow::UnplannedEndSaying() const {
  const std::string installed = InstalledFolder();
  // The copy (whole, in part, or not yet begun) stays behind until a run
  // into the same folder replaces it.
  const std::string copyStays =
      fArchiveCopy.empty() ? ""
                           : " The installer's copy of its archive may be left as " + QuotedPath(fArchiveCopy) +
                                 ": the next run of the installer into the same folder removes it, or remove it "
                                 "yourself.";
  switch (fStage) {
    case InstallStage::kNotBegun:
      return {FailureText(kEnded), ". Nothing was installed." + copyStays, 1};
    case InstallStage::kEarlierSetAside:
      return {FailureText(kEnded),
              ". Nothing was installed. The earlier install was set aside as " + QuotedPath(fEarlierKeptAt) +
                  ": the next run of the installer into the same folder puts it back first (or rename it back to " +
                  QuotedPath(installed) + " yourself)." + copyStays,
              1};
    case InstallStage::kPatchMerging:
      return {FailureText(kEnded),
              ". It was merging the patch into " + QuotedPath(installed) +
                  ": the patch may be merged only in part, and a merge cannot be undone. Run the installer again to "
                  "merge the patch whole." + copyStays,
              1};
    case InstallStage::kHandedOver:
      return {"", "", 2};
    default:
      break;
  }
  // The folder stands: it is installed, and what was not done after it is
  // named.
  std::vector<std::string> notDone;
  if (fStage < InstallStage::kCopiesMade && !fPostCopy.empty())
    notDone.push_back("the copies the setup makes of its files");
  if (!fEarlierKeptAt.empty()) {
    notDone.push_back("the removal of the earlier install, kept as " + QuotedPath(fEarlierKeptAt) +
                      " (the next run of the installer into the same folder removes it)");
  }
  if (!fArchiveCopy.empty()) {
    notDone.push_back("the removal of the installer's copy of its archive, " + QuotedPath(fArchiveCopy) +
                      " (the next run of the installer into the same folder removes it)");
  }
  const bool aliasWanted = fDesktopAlias == 2 || (fDesktopAlias == 1 && AliasCheckBox()->isChecked());
  if (fStage < InstallStage::kInstalled && aliasWanted) notDone.push_back("the desktop alias");
  if (fStage < InstallStage::kInstalled && !fExecuteAfterName.empty())
    notDone.push_back("the program run after the install, " + QuotedPath(fExecuteAfterName));
  if (!fAnswers.choice.empty() || !fAnswers.options.empty()) notDone.push_back("the chosen part and options");
  const std::string what =
      fInstallationPatch ? "The patch was merged into " + QuotedPath(installed)
                         : QuotedPath(ViewConst::ExtractFileName(installed)) + " was installed at " + QuotedPath(installed);
  const std::string after =
      notDone.empty() ? "." : ", but these steps after it were not done: " + JoinedSteps(notDone) + ".";
  return {kEnded, ". " + what + after, 0};
}
