// The advisor dialog: its form, the way between its fields and the case's or
// the default advisor details, and its two openers.
#include <gtest/gtest.h>

#include <filesystem>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextEdit>

#include "../app/CaseFixture.h"
#include "app/CaseFile.h"
#include "app/Disclosure.h"
#include "app/Preferences.h"
#include "dialogs/AdvisorInfoDlg.h"

namespace {

using namespace GlobalModule;

// A model that counts the window's refreshes after an advisor edit.
class AdvisorRecordingModel : public TolvModel {
public:
  void AdvisorDetailsChanged() override { ++fRefreshes; }
  int fRefreshes = 0;
};

// The dereference needs a control of that name in the form; the tests reach the text area through
// here.
QTextEdit& Disclosure(AdvisorInfoDlg& dialog) { return *dialog.Control<QTextEdit>("DisclosureEdit"); }

// Each test starts with an empty case and with neither the preferences file nor the case file on
// disk, so a file that exists afterwards was written by that test. XDG_CONFIG_HOME must be set,
// because the path is built straight from what getenv returns.
class AdvisorInfo : public ::testing::Test {
protected:
  void SetUp() override {
    ClearCase();
    const std::string folder = std::filesystem::path(getenv("XDG_CONFIG_HOME")).string();
    fPreferencePath = folder + "/Tolv.ini";
    fClientDataFolder = folder;
    fClientDataPath = folder + "/Advisor.tolv";
    std::filesystem::remove(fPreferencePath);
    std::filesystem::remove(fClientDataPath);
  }
  void TearDown() override {
    std::filesystem::remove(fPreferencePath);
    std::filesystem::remove(fClientDataPath);
    ClearCase();
  }

  // Queues the person's part: tick "Edit Disclosure", replace the text
  // area's text by typing the lines with Return between them, then press the
  // button.
  void EditDisclosureThenPress(const std::vector<std::string>& lines, const std::string& button) {
    // The script runs only when the dialog opens, after this method has returned, so it holds
    // copies of the lines and the button name; references to the caller's temporaries would dangle
    // by then.
    fUI->fModalScripts.push_back([lines, button](QWidget& window) {
      auto& dialog = dynamic_cast<AdvisorInfoDlg&>(window);
      EXPECT_FALSE(Disclosure(dialog).isEnabled());
      dialog.Control<QCheckBox>("EditDisclosureCheckBox")->click();
      EXPECT_TRUE(Disclosure(dialog).isEnabled());
      Disclosure(dialog).setFocus();
      // With everything selected, the first insert replaces the loaded text instead of adding to
      // it.
      Disclosure(dialog).selectAll();
      for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k > 0) {
          // Return goes in as a key event, so the text area's own key handling makes the line
          // break. For the lines "a" and "b" the order is: insert "a", send Return, insert "b",
          // which reads back as "a\nb".
          QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
          QCoreApplication::sendEvent(&Disclosure(dialog), &press);
        }
        Disclosure(dialog).insertPlainText(QString::fromStdString(lines[k]));
      }
      FakeUI::PressButton(dialog, button);
    });
  }

  // GoogleTest builds a new fixture for each test, so this is in place before SetUp and goes only
  // after TearDown.
  ScopedFakeUI fUI;
};

TEST_F(AdvisorInfo, FormAsDesigned) {
  AdvisorRecordingModel model;
  AdvisorInfoDlg dialog(model);
  EXPECT_EQ(dialog.windowTitle(), "Advisor Information");
  EXPECT_EQ(dialog.AreaSize(), QSize(722, 339));
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(dialog.DefaultButton(), dialog.Control<QPushButton>("OKBtn"));
  // The form has a CancelBtn, but it is not registered as the dialog's cancel button, so Escape
  // has no button to press.
  EXPECT_EQ(dialog.CancelButton(), nullptr);
  struct Place {
    const char* name;
    QRect rect;
  };
  const Place places[] = {
      {"OKBtn", {632, 299, 70, 20}},          {"CancelBtn", {550, 299, 70, 20}},
      {"Label1", {20, 14, 107, 20}},          {"AdvisorNameEdit", {139, 13, 216, 22}},
      {"Label2", {20, 47, 107, 20}},          {"BusinessNameEdit", {139, 46, 216, 22}},
      {"Label3", {20, 79, 107, 20}},          {"StreetAddressEdit", {139, 79, 216, 22}},
      {"Label4", {367, 14, 107, 20}},         {"CityStateZipEdit", {486, 13, 216, 22}},
      {"Label5", {367, 47, 107, 20}},         {"PhoneNumberEdit", {486, 46, 216, 22}},
      {"Label6", {367, 80, 107, 20}},         {"EmailAddressEdit", {486, 79, 216, 22}},
      {"DisclosureLabel", {20, 111, 203, 20}}, {"DisclosureEdit", {20, 143, 682, 144}},
      {"EditDisclosureCheckBox", {214, 111, 155, 20}},
  };
  // The table lists 17 controls. Comparing the counts makes a control added to the form fail here
  // until its place is listed too, which the loop over the table alone would not notice.
  ASSERT_EQ(AdvisorInfoDlg::FormRows().size(), std::size(places));
  for (const Place& place : places) {
    auto* control = dialog.Control<QWidget>(place.name);
    // Stops the test at a missing name, before Bounds is asked about a null control.
    ASSERT_NE(control, nullptr) << place.name;
    EXPECT_EQ(dialog.Bounds(control), place.rect) << place.name;
  }
  EXPECT_EQ(dialog.Control<QLabel>("Label4")->text(), "City, State Zip:");
  // The text area is locked by being disabled, not by being read-only, so enabling it is all the
  // check box has to do.
  EXPECT_FALSE(Disclosure(dialog).isReadOnly());
  EXPECT_FALSE(Disclosure(dialog).isEnabled());
  EXPECT_FALSE(dialog.Control<QCheckBox>("EditDisclosureCheckBox")->isChecked());
}

TEST_F(AdvisorInfo, EscapeDoesNothingAndTheBoxTogglesTheTextArea) {
  AdvisorRecordingModel model;
  AdvisorInfoDlg dialog(model);
  dialog.show();
  FakeUI::PressKey(dialog, Qt::Key_Escape);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.fBtnName.empty());
  auto* box = dialog.Control<QCheckBox>("EditDisclosureCheckBox");
  box->click();
  EXPECT_TRUE(Disclosure(dialog).isEnabled());
  box->click();
  EXPECT_FALSE(Disclosure(dialog).isEnabled());
}

TEST_F(AdvisorInfo, TemplateIsTheWholeText) {
  const std::string& text = AdvisorInfoDlg::DisclosureTemplate();
  // The stored form uses "|" for a line break, so the two closing breaks count as two of the 289
  // bytes.
  EXPECT_EQ(text.size(), 289u);
  EXPECT_EQ(text.substr(text.size() - 5), ".  ||");
}

TEST_F(AdvisorInfo, LineBreaksAndUnicodeSurviveAndReopen) {
  fAdvisorName = "Old";
  EditDisclosureThenPress({"a", "b Zoë ✓"}, "OKBtn");
  TheTolvWindow().doAdvisorInfo();
  // The typed line break is stored as "|", while the name, which the script left alone, is saved
  // back as it was loaded.
  EXPECT_EQ(fAdvisorDisclosure, "a|b Zoë ✓");
  EXPECT_EQ(fAdvisorName, "Old");
  // Written at once, so the case counts as saved.
  EXPECT_TRUE(std::filesystem::exists(fClientDataPath));
  EXPECT_FALSE(fChanged);
  EXPECT_EQ(TheTolvWindow().DisclosureEdit()->toPlainText().toStdString(), DefaultDisclosure());
  // The main window's disclosure text has the stored "|" turned back into a line feed.
  EXPECT_NE(DefaultDisclosure().find("a\nb Zoë ✓"), std::string::npos);

  // A second dialog, loaded from the globals, shows the way back from "|" to a line break, and
  // that the text area starts disabled again whatever the last dialog's box was.
  AdvisorRecordingModel model;
  AdvisorInfoDlg again(model);
  again.Load();
  EXPECT_EQ(Disclosure(again).toPlainText().toStdString(), "a\nb Zoë ✓");
  EXPECT_FALSE(Disclosure(again).isEnabled());
}

TEST_F(AdvisorInfo, OkStoresTheSixFieldsAndTheUntouchedDisclosure) {
  fAdvisorDisclosure = "One|Two";
  fUI->fModalScripts.push_back([](QWidget& window) {
    auto& dialog = dynamic_cast<AdvisorInfoDlg&>(window);
    const char* fields[] = {"AdvisorNameEdit",  "BusinessNameEdit", "StreetAddressEdit",
                            "CityStateZipEdit", "PhoneNumberEdit",  "EmailAddressEdit"};
    int k = 0;
    // The numbers follow the order of the field names, "v1" for the name up to "v6" for the email,
    // so two fields swapped on the way to the globals would show in the comparison.
    for (const char* field : fields) dialog.Control<QLineEdit>(field)->setText("v" + QString::number(++k));
    FakeUI::PressButton(dialog, "OKBtn");
  });
  TheTolvWindow().doAdvisorInfo();
  // Reads the globals anew at each call, so the same list serves after the dialog and again after
  // the file is read.
  const auto stored = [] {
    return std::vector<std::string>{fAdvisorName,         fAdvisorBusinessName, fAdvisorStreetAddress,
                                    fAdvisorCityStateZip, fAdvisorPhone,        fAdvisorEmail,
                                    fAdvisorDisclosure};
  };
  const std::vector<std::string> expected = {"v1", "v2", "v3", "v4", "v5", "v6", "One|Two"};
  EXPECT_EQ(stored(), expected);
  EXPECT_EQ(TheTolvWindow().AdvisorCityLabel()->text(), "v4");

  // Read back from the written file with the values cleared by hand: a field
  // the file does not keep, whose global no reader touches, comes back empty.
  for (std::string* field : {&fAdvisorName, &fAdvisorBusinessName, &fAdvisorStreetAddress, &fAdvisorCityStateZip,
                             &fAdvisorPhone, &fAdvisorEmail, &fAdvisorDisclosure}) {
    field->clear();
  }
  ASSERT_TRUE(ClientDataRead());
  EXPECT_EQ(stored(), expected);
}

// Save by itself only updates the globals, refreshes the window once and marks the case changed.
// The file is written by the window's doAdvisorInfo, after which fChanged is false again.
TEST_F(AdvisorInfo, SaveRefreshesTheWindowAndMarksTheCaseChanged) {
  AdvisorRecordingModel model;
  AdvisorInfoDlg dialog(model);
  dialog.Load();
  dialog.Save();
  EXPECT_EQ(model.fRefreshes, 1);
  EXPECT_TRUE(fChanged);
  EXPECT_FALSE(std::filesystem::exists(fClientDataPath));
}

// Only the line feed stands for "|": a carriage return, a line separator
// and a no-break space, which the text area shows otherwise, come back as
// they were stored when the disclosure is not edited; typed after them, a
// no-break space stays one.
TEST_F(AdvisorInfo, UntouchedDisclosureComesBackUnchanged) {
  // Holds an empty line ("||") and characters that a text area may turn into a line break or a
  // plain space.
  fAdvisorDisclosure = "a\rb\tc||d \u00A0e \u2028f";
  const std::string stored = fAdvisorDisclosure;
  AdvisorRecordingModel model;
  AdvisorInfoDlg dialog(model);
  dialog.Load();
  dialog.Save();
  EXPECT_EQ(fAdvisorDisclosure, stored);

  fAdvisorDisclosure = "x";
  // Loading again into the same dialog replaces the earlier text, so only "x" stands before the
  // typed part.
  dialog.Load();
  Disclosure(dialog).moveCursor(QTextCursor::End);
  // QTextEdit's toPlainText gives a plain space for a no-break space, so text taken from it alone
  // would fail the comparison below.
  Disclosure(dialog).insertPlainText("\u00A0y");
  dialog.Save();
  EXPECT_EQ(fAdvisorDisclosure, "x\u00A0y");
}

TEST_F(AdvisorInfo, CancelFromTheWindowChangesNothing) {
  fAdvisorDisclosure = "Kept";
  // Set beforehand so that a Cancel that cleared the mark would be noticed; the case's earlier
  // unsaved changes must stay marked.
  fChanged = true;
  EditDisclosureThenPress({"typed"}, "CancelBtn");
  TheTolvWindow().doAdvisorInfo();
  EXPECT_EQ(fAdvisorDisclosure, "Kept");
  EXPECT_TRUE(fChanged);
  EXPECT_FALSE(std::filesystem::exists(fClientDataPath));
}

// The defaults' side, as the case file manager's Advisor command opens it.
TEST_F(AdvisorInfo, EmptyDefaultBecomesTheTemplate) {
  AdvisorRecordingModel model;
  AdvisorInfoDlg dialog(model);
  dialog.LoadPreference();
  const std::string shown = Disclosure(dialog).toPlainText().toStdString();
  EXPECT_EQ(shown.substr(shown.size() - 5), ".  \n\n");
  // Loading fills the empty global itself, not just the text area, and keeps the "|" form there
  // while the dialog shows line feeds.
  EXPECT_EQ(fDefaultAdvisorDisclosure, AdvisorInfoDlg::DisclosureTemplate());
  EXPECT_EQ(model.fRefreshes, 0);
}

TEST_F(AdvisorInfo, BlankDefaultStaysAndSavePreferenceTouchesNoCase) {
  // Two spaces are not an empty text, so the template does not replace them; only a default of
  // length zero gets it.
  fDefaultAdvisorDisclosure = "  ";
  AdvisorRecordingModel model;
  AdvisorInfoDlg dialog(model);
  dialog.LoadPreference();
  EXPECT_EQ(Disclosure(dialog).toPlainText(), "  ");
  dialog.Control<QLineEdit>("PhoneNumberEdit")->setText("555");
  dialog.SavePreference();
  EXPECT_EQ(fDefaultAdvisorDisclosure, "  ");
  EXPECT_EQ(fDefaultAdvisorPhone, "555");
  // The case's phone and the default phone are separate globals filled from the same edit field;
  // which one is written depends on whether Save or SavePreference is called.
  EXPECT_TRUE(fAdvisorPhone.empty());
  EXPECT_FALSE(fChanged);
  EXPECT_EQ(model.fRefreshes, 0);
}

// Leaves a picture of the dialog for a person to look at.
TEST_F(AdvisorInfo, GrabsTheDialog) {
  fDefaultAdvisorName = "Ann Berg";
  fDefaultAdvisorEmail = "ann@example.com";
  AdvisorRecordingModel model;
  AdvisorInfoDlg dialog(model);
  dialog.LoadPreference();
  dialog.show();
  const std::filesystem::path folder = std::filesystem::path(TOLV_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(folder);
  // Checks only that the picture could be written; its look is not compared with anything.
  EXPECT_TRUE(dialog.grab().save(QString::fromStdString((folder / "advisor-dialog.png").string())));
}

}  // namespace
