#include "foundation/Translocation.h"

#include <QCoreApplication>
#include <QLineEdit>

#include "foundation/DialogBracket.h"
#include "foundation/TGatekeeperTranslocationDlg.h"
#include "foundation/TextRoutines.h"
#include "foundation/Utf8.h"
#include "foundation/ViewConst.h"
#include "platform/Folders.h"
#include "platform/UIServices.h"

namespace ViewConst {
namespace {

constexpr std::string_view kTranslocated = "AppTranslocation";

// Takes the download quarantine mark off the bundle with an administrator's
// password. Linux starts no program from a translocated copy and keeps no
// such mark, so nothing is run: the layer says so and changes nothing. The
// password is neither kept nor shown.
void RemoveQuarantine(const std::string& bundlePath, const std::string& password) {
  (void)password;
  UI().MessageBox("This system does not translocate applications and keeps no download quarantine "
                  "mark, so nothing was changed for " + bundlePath + ".");
}

void AskToRemoveQuarantine() {
  TGatekeeperTranslocationDlg dialog;
  UI().RunModal(dialog);
  if (Utf8::EqualsIgnoreCase(dialog.fBtnName, "OKBtn")) {
    RemoveQuarantine(dialog.AppPathEdit()->text().toStdString(),
                     dialog.AdminPasswordEdit()->text().toStdString());
  }
}

}  // namespace

std::string GetApplicationPathOf(const std::string& executablePath) {
  const std::string folder = Folders::ApplicationFolderOf(executablePath);
  if (Pos(kTranslocated, folder) > 0 && !gIgnoreTranslocationError) {
    AskToRemoveQuarantine();
    QCoreApplication::exit(0);
    return {};
  }
  return folder;
}

std::string GetApplicationPath() { return GetApplicationPathOf(Folders::ProgramPath()); }

}  // namespace ViewConst
