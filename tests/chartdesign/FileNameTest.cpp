/*
 * Opens the file-name dialog through the fake UI and closes it by key or button. The typed text
 * comes back unchanged, even when it is empty or holds slashes, so a caller has to judge the name
 * itself. A second test checks the texts the dialog opens with and saves its picture.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "ChartDesignSupport.h"
#include "chartdesign/TFileNameDlg.h"
#include "foundation/DialogBracket.h"
#include "tests/fakes/FakeUIServices.h"

namespace {

TEST(FileName, KeysAndButtonsCloseItAndTheTypedNameIsHandedBackUnchecked) {
  struct Case {
    std::string typed;
    FakeUIServices::ModalScript close;
    std::string button;
  };
  const Case cases[] = {
      {"Untitled.chrt", FakeUI::Key(Qt::Key_Return), "OKBtn"},
      {"Untitled.chrt", FakeUI::Key(Qt::Key_Escape), "CancelBtn"},
      {"", FakeUI::Press("OKBtn"), "OKBtn"},
      {"a/b.txt", FakeUI::Press("OKBtn"), "OKBtn"},
      {"../x", FakeUI::Press("CancelBtn"), "CancelBtn"},
  };
  for (const Case& c : cases) {
    ScopedFakeUI fake;
    // Queued before the dialog is shown, because the modal show takes its answer from this list.
    // Capturing c by reference holds since the show ends within the same loop pass.
    fake->fModalScripts.push_back([&c](QWidget& window) {
      // Focus starts in the edit field, so the Return and Escape rows cover keys pressed while
      // typing.
      window.findChild<QLineEdit*>("FileNameEdit")->setFocus();
      c.close(window);
    });
    TFileNameDlg dialog;
    auto* edit = dialog.Control<QLineEdit>("FileNameEdit");
    edit->setText(QString::fromStdString(c.typed));
    ViewConst::ModalScriptShow(dialog);
    EXPECT_EQ(dialog.fBtnName, c.button) << c.typed;
    EXPECT_EQ(edit->text().toStdString(), c.typed);
    EXPECT_FALSE(dialog.isVisible());
  }
}

TEST(FileName, OpensWithItsExplanation) {
  TFileNameDlg dialog;
  EXPECT_EQ(dialog.Control<QLabel>("Memo")->text().toStdString(),
            "Data and chart files are stored as XML formatted text files in the Chart folder.");
  EXPECT_EQ(dialog.windowTitle().toStdString(), "File Name");
  dialog.Control<QLineEdit>("FileNameEdit")->setText("Untitled.chrt");
  ChartDesignSupport::Grab(dialog, "file-name");
}

}  // namespace
