/*
 * Tests how the application's folder is worked out from the program's path, and what happens when
 * macOS has started the program from a translocated place. For such a path GetApplicationPathOf
 * shows a TGatekeeperTranslocationDlg and returns an empty string, unless
 * gIgnoreTranslocationError is set. Scripts queued on the fake user interface before the call work
 * the window, and fShown lists what was shown in order, which tells whether anything ran after it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "foundation/TGatekeeperTranslocationDlg.h"
#include "foundation/Translocation.h"
#include "foundation/ViewConst.h"
#include "platform/Folders.h"
#include "tests/fakes/FakeUIServices.h"

using namespace ViewConst;

TEST(GetApplicationPath, TheFolderThatHoldsTheBundleOrTheProgram) {
  ScopedFakeUI ui;
  // In a bundle the path is cut before Example.app; without one, only the program's name goes.
  // Both results keep the slash at the end.
  EXPECT_EQ(GetApplicationPathOf("/Applications/Example.app/Contents/MacOS/Example"), "/Applications/");
  EXPECT_EQ(GetApplicationPathOf("/opt/tolv/bin/tolv"), "/opt/tolv/bin/");
  EXPECT_EQ(GetApplicationPath(), Folders::ApplicationFolder());
  EXPECT_EQ(GetApplicationPath().back(), '/');
  EXPECT_TRUE(ui->fShown.empty());
}

TEST(GetApplicationPath, ATranslocatedStartShowsTheWindowAndNeverReturnsAFolder) {
  const std::string translocated = "/private/var/folders/x/T/AppTranslocation/ABC/d/Example.app/Contents/MacOS/Example";
  const std::string lowerCase = "/x/apptranslocation/d/Example.app/Contents/MacOS/Example";
  for (const std::string& path : {translocated, lowerCase}) {
    // A new fake for each path lets the count below cover that path's windows alone.
    ScopedFakeUI ui;
    ui->fModalScripts.push_back(FakeUI::Press("CancelBtn"));
    EXPECT_EQ(GetApplicationPathOf(path), "");
    ASSERT_EQ(ui->fShown.size(), 1u) << "the window only: Cancel runs nothing";
    EXPECT_EQ(ui->fShown[0].text, "Gatekeeper Translocation Issue");
  }
}

TEST(GetApplicationPath, OKAsksTheLayerOnceAndItSaysLinuxHasNoTranslocation) {
  ScopedFakeUI ui;
  // The script runs inside the modal call and gets the open window. The cast relies on the first
  // modal window being this dialog.
  ui->fModalScripts.push_back([](QWidget& window) {
    auto& dialog = static_cast<TGatekeeperTranslocationDlg&>(window);
    dialog.AppPathEdit()->setText("/Applications/My App.app");
    dialog.AdminPasswordEdit()->setText("pass word \"$`\\");
    FakeUI::PressKey(window, Qt::Key_Return);
  });
  // The result is empty after OK too, so a caller gets no folder from this start either way.
  EXPECT_EQ(GetApplicationPathOf("/x/AppTranslocation/d/Example.app/Contents/MacOS/Example"), "");
  // Entry 0 is the dialog and entry 1 the message that gives the outcome.
  ASSERT_EQ(ui->fShown.size(), 2u);
  EXPECT_EQ(ui->fShown[1].what, "message");
  EXPECT_NE(ui->fShown[1].text.find("nothing was changed for /Applications/My App.app"), std::string::npos);
  EXPECT_EQ(ui->fShown[1].text.find("pass word"), std::string::npos) << "the password is never shown";
}

TEST(GetApplicationPath, TheInstallerSwitchesTheCheckOff) {
  ScopedFakeUI ui;
  // The flag is global, so it is set back below. While it is set, the translocated path is cut
  // before the bundle like an ordinary one, and no window appears.
  gIgnoreTranslocationError = true;
  EXPECT_EQ(GetApplicationPathOf("/x/AppTranslocation/d/Example.app/Contents/MacOS/Example"),
            "/x/AppTranslocation/d/");
  gIgnoreTranslocationError = false;
  EXPECT_TRUE(ui->fShown.empty());
}

TEST(TGatekeeperTranslocationDlg, FormAndButtons) {
  TGatekeeperTranslocationDlg dialog;
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Gatekeeper Translocation Issue");
  EXPECT_EQ(dialog.size(), QSize(600, 237));
  EXPECT_EQ(dialog.Bounds(dialog.AppPathEdit()), QRect(139, 163, 441, 22));
  EXPECT_EQ(dialog.AppPathEdit()->placeholderText().toStdString(), "/Applications/AppFolder/AppName.app");
  EXPECT_EQ(dialog.AdminPasswordEdit()->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(dialog.Label2()->text().toStdString(), "Application Path:");
  EXPECT_EQ(dialog.Label3()->text().toStdString(), "Admin Password:");
  EXPECT_EQ(dialog.Label1()->text().toStdString().substr(0, 37), "Gatekeeper is blocking this applicati");

  ScopedFakeUI ui;
  // Escape has the same effect as the Cancel button.
  ui->fModalScripts.push_back(FakeUI::Key(Qt::Key_Escape));
  ui->RunModal(dialog);
  EXPECT_EQ(dialog.fBtnName, "CancelBtn");
  // The same dialog runs a second time, so the button name left by the first run has to be
  // replaced.
  ui->fModalScripts.push_back(FakeUI::Press("OK"));
  ui->RunModal(dialog);
  EXPECT_EQ(dialog.fBtnName, "OKBtn");
}
