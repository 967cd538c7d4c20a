// The case file manager's Advisor command: the default advisor details in
// the advisor dialog, written to the preferences file after OK only.
#include <gtest/gtest.h>

#include <QTextEdit>

#include "SelectDataFileSupport.h"
#include "dialogs/AdvisorInfoDlg.h"

namespace {

using namespace GlobalModule;

// Presses the case file manager's Advisor button and checks where the dialog's answer ends up. A
// test gives PressAdvisor a function that plays the person; it is queued first, and the click
// inside the manager then opens the dialog it answers. The default advisor globals and the
// preferences file, whose path SetUp puts in the test's own folder, show the outcome.
class AdvisorCommand : public SelectDataFileTest {
protected:
  void SetUp() override {
    SelectDataFileTest::SetUp();
    fPreferencePath = (fFolder / "Tolv.ini").string();
  }

  // The manager's Advisor button, the dialog answered by the script.
  void PressAdvisor(std::function<void(AdvisorInfoDlg&)> person) {
    Then([person](QWidget& w) { person(dynamic_cast<AdvisorInfoDlg&>(w)); });
    ShowManager([](TSelectDataFile& manager) { Button(manager, "AdvisorBtn").click(); });
  }
};

TEST_F(AdvisorCommand, EmptyDefaultShowsTheTemplateAndCancelKeepsItUnwritten) {
  std::string shown;
  PressAdvisor([&shown](AdvisorInfoDlg& dialog) {
    shown = dialog.Control<QTextEdit>("DisclosureEdit")->toPlainText().toStdString();
    dialog.Control<QLineEdit>("AdvisorNameEdit")->setText("Typed");
    FakeUI::PressButton(dialog, "CancelBtn");
  });
  // Each "|" of the template shows as one line feed, so both texts have the same length.
  EXPECT_EQ(shown.size(), AdvisorInfoDlg::DisclosureTemplate().size());
  EXPECT_EQ(shown.substr(shown.size() - 5), ".  \n\n");
  // The template stays in the global after Cancel; only the file is left unwritten.
  EXPECT_EQ(fDefaultAdvisorDisclosure, AdvisorInfoDlg::DisclosureTemplate());
  EXPECT_TRUE(fDefaultAdvisorName.empty());
  EXPECT_FALSE(std::filesystem::exists(fPreferencePath));
}

TEST_F(AdvisorCommand, OkStoresTheDefaultsAndWritesThePreferences) {
  fAdvisorName = "Case's own";
  PressAdvisor([](AdvisorInfoDlg& dialog) {
    dialog.Control<QLineEdit>("AdvisorNameEdit")->setText("Ann Berg");
    FakeUI::PressButton(dialog, "OKBtn");
  });
  EXPECT_EQ(fDefaultAdvisorName, "Ann Berg");
  EXPECT_EQ(fAdvisorName, "Case's own");
  // Defaults belong to no case, so storing them leaves the open case unchanged.
  EXPECT_FALSE(fChanged);
  std::ifstream in(fPreferencePath, std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(file.find("Ann Berg"), std::string::npos);
  EXPECT_NE(file.find("Insurance products are issued"), std::string::npos);
}

}  // namespace
