// The main window's Client Info command: the dialog filled from the case,
// and on OK the case stored, modelled once and written; on Cancel nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <QScrollBar>

#include "../app/CaseFixture.h"
#include "ClientDataSupport.h"
#include "app/CaseFile.h"
#include "model/ReturnSequences.h"
#include "platform/FormListBox.h"
#include "tests/common/SampleCases.h"

namespace {

using namespace GlobalModule;

// Runs doClientInfo on the shared main window with a scripted person at the dialog. SetUp builds a
// case, its file path and a list of recognisable returns; Answer queues the entries and the
// button, and must be called before doClientInfo, which shows the dialog and runs the script. The
// tests then compare the case globals, the window's returns and run count, and the bytes or
// contents of the case file. Window and globals outlive each test, so TearDown clears what was
// set.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ClientInfoCommand : public ::testing::Test {
protected:
  void SetUp() override {
    ClearCase();
    SampleCases::Ann(30);
    fIRA1 = 500000;
    fLivingBenefitPurchaseAmount = 100000;
    fIncomeInflationRate = 3;
    fLivingBenefitGrowthRate = 5;
    fLivingBenefitWithdrawalRate = 5;
    // XDG_CONFIG_HOME must be set when the tests run, because a path cannot be built from the null
    // pointer getenv returns otherwise.
    fClientDataFolder = std::filesystem::path(getenv("XDG_CONFIG_HOME")).string();
    fClientDataPath = fClientDataFolder + "/ClientInfo.tolv";
    // A file left from an earlier run would let the check that OK writes one pass by itself.
    // Removing a file that does not exist is no error here.
    std::filesystem::remove(fClientDataPath);
    TolvWindow& window = TheTolvWindow();
    FillReturns(30);
    window.fCtrlEnabled = true;
    window.InitControls();
  }
  void TearDown() override {
    std::filesystem::remove(fClientDataPath);
    TheTolvWindow().fCtrlEnabled = false;
    ClearCase();
  }

  // Returns of 99 for the years, which no draw gives.
  static void FillReturns(int years) {
    TolvWindow& window = TheTolvWindow();
    // Emptied first, so that years past the given count hold no 99 from an earlier fill. Years
    // count from 1.
    window.fReturnValues = {};
    for (int year = 1; year <= years; ++year) window.fReturnValues[year] = 99;
  }

  // Queues the person's part: the entries typed, then the button pressed.
  void Answer(std::vector<std::pair<std::string, std::string>> entries, std::string button) {
    // Entries and button are captured by copy, since the script runs only after Answer has
    // returned. If a window other than the client data dialog comes up, the cast throws.
    fUI->fModalScripts.push_back([entries, button](QWidget& window) {
      auto& dialog = dynamic_cast<ClientDataDlg&>(window);
      for (const auto& [field, text] : entries) Type(dialog, field, text);
      FakeUI::PressButton(dialog, button);
    });
  }

  ScopedFakeUI fUI;
};

TEST_F(ClientInfoCommand, OkKeepsTheEntriesRunsTheModelOnceAndWritesTheCase) {
  TolvWindow& window = TheTolvWindow();
  // The window is shared and its count goes on from test to test, so only the difference is
  // meaningful.
  const int runs = window.fModelRunCount;
  Answer({{"LivingBenefitAmountEdit", "123456"}, {"IncomeInflationRateEdit", "3.3"}}, "OKBtn");
  window.doClientInfo();
  ASSERT_EQ(fUI->fShown.size(), 1u);
  EXPECT_EQ(fUI->fShown[0].text, "Client Data");
  EXPECT_EQ(fLivingBenefitPurchaseAmount, 123456);
  EXPECT_EQ(fIncomeInflationRate, 3.3);
  EXPECT_EQ(window.fModelRunCount, runs + 1);
  EXPECT_EQ(window.PurchaseSlider()->value(), 123456);
  // A slider holds whole steps, so 3.3 cannot be set on it exactly. The stored rate checked above
  // must still be 3.3: setting the slider must not write its rounded position back into the case.
  EXPECT_EQ(window.IncomeInflationRateSlider()->value(), 13);
  EXPECT_TRUE(window.fCtrlEnabled);
  EXPECT_TRUE(std::filesystem::exists(fClientDataPath));
  EXPECT_FALSE(fChanged);  // written

  // The file holds the case as stored.
  const CaseSnapshot stored = CaseSnapshot::Take();
  // Kept aside because the case is cleared next, so that every value compared afterwards must have
  // come from the file.
  const std::string folder = fClientDataFolder, path = fClientDataPath;
  ClearCase();
  fClientDataFolder = folder;
  fClientDataPath = path;
  ASSERT_TRUE(ClientDataRead());
  EXPECT_TRUE(SameCase(CaseSnapshot::Take(), stored));
}

TEST_F(ClientInfoCommand, ChangedYearsDrawNewReturnsCorrectedBackKeepsThem) {
  TolvWindow& window = TheTolvWindow();
  FormListBox& list = *window.ReturnListbox();
  Answer({{"DurationEdit", "50"}}, "OKBtn");
  window.doClientInfo();
  EXPECT_EQ(fDuration, 40);
  for (int year = 1; year <= 40; ++year) {
    // The first 30 years held 99, so a year that was not drawn again would break the upper limit.
    EXPECT_GE(window.fReturnValues[year], -10) << year;
    EXPECT_LE(window.fReturnValues[year], 20) << year;
  }
  ASSERT_EQ(list.ListCount(), 40);
  // List rows count from 0 and years from 1, so row 39 shows year 40.
  EXPECT_EQ(list.Cell(39, 1), ReturnSequences::ReturnText(window.fReturnValues[40]));

  // Corrected back to the 40 years there were: no new draw, and the
  // renumbered list shows the stored returns again.
  FillReturns(40);
  window.RandomListBoxInit();
  // The first half left the case at 40 years, so 50 is now corrected to the number already there.
  Answer({{"DurationEdit", "50"}}, "OKBtn");
  window.doClientInfo();
  EXPECT_EQ(fDuration, 40);
  EXPECT_EQ(window.fReturnValues[1], 99);
  EXPECT_EQ(window.fReturnValues[40], 99);
  ASSERT_EQ(list.ListCount(), 40);
  EXPECT_EQ(list.Cell(0, 0), "1");
  EXPECT_EQ(list.Cell(0, 1), "99.00%");
  EXPECT_EQ(list.Cell(39, 2), "99.00%");
}

TEST_F(ClientInfoCommand, CancelAfterEditsLeavesCaseAndFileAsTheyWere) {
  TolvWindow& window = TheTolvWindow();
  // Written first, so that there is a file whose bytes can be compared after Cancel.
  ASSERT_TRUE(ClientDataWrite());
  const std::string bytes = FileBytes(fClientDataPath);
  const CaseSnapshot before = CaseSnapshot::Take();
  const int runs = window.fModelRunCount;
  // 5 years and a low range of -99 would each raise a message in Save. That only the dialog is
  // shown therefore also proves that Cancel does not go through Save.
  Answer({{"FirstName1Edit", "Bo"}, {"DurationEdit", "5"}, {"IRA1Edit", "1"}, {"LowRangeEdit", "-99"}},
         "CancelBtn");
  window.doClientInfo();
  EXPECT_TRUE(SameCase(CaseSnapshot::Take(), before));
  EXPECT_EQ(FileBytes(fClientDataPath), bytes);
  EXPECT_EQ(window.fModelRunCount, runs);
  EXPECT_FALSE(fChanged);
  EXPECT_EQ(fUI->fShown.size(), 1u);  // the dialog, no message
}

}  // namespace
