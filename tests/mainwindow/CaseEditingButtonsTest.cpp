// The main window's case editing buttons: each opens its dialog once; OK in
// the advisor dialog writes the case, OK in quick edit only marks it changed,
// Cancel changes nothing, and the modeler's Quick Edit repaints its charts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/GlobalModule.h"
#include "retirementcharts/GlobalChart.h"
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "tests/fakes/FakeUIServices.h"

namespace {

namespace fs = std::filesystem;

std::string CaseFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts the paints of the modeler's two chart canvases.
class PaintCountingWindow : public TolvWindow {
public:
  void CashFlowCanvas_Paint(EventArgs&) override { fPainted.push_back("CashFlow"); }
  void AssetsCanvas_Paint(EventArgs&) override { fPainted.push_back("Assets"); }
  std::vector<std::string> fPainted;
};

class CaseEditingButtons : public ::testing::Test {
protected:
  void SetUp() override {
    using namespace GlobalModule;
    SetNewCaseValues();
    fFirstName1 = "Ann";
    fClient1Age = 60;
    fClient1StartIncomeAge = 65;
    fIRA1 = 300000;
    fDuration = 20;
    fClientDataPath = (fs::path(fFolder.path().toStdString()) / "CaseEditingButtons.tolv").string();
    w = std::make_unique<PaintCountingWindow>();
    w->InitYearsToModel(true);
    fs::remove(fClientDataPath);  // the new returns were written with the case
    fChanged = false;
  }
  void TearDown() override {
    w.reset();
  }

  QTemporaryDir fFolder;  // of its own: tests run side by side
  ScopedFakeUI fUI;
  std::unique_ptr<PaintCountingWindow> w;
};

}  // namespace

TEST_F(CaseEditingButtons, CancelInAnyDialogChangesNothing) {
  for (QPushButton* button : {w->ClientInfoBtn(), w->AdvisorInfoBtn(), w->QuickEditBtn(), w->QuickEditBtn1()}) {
    SCOPED_TRACE(button->objectName().toStdString());
    const std::size_t shown = fUI->fShown.size();
    fUI->fModalScripts.push_back(FakeUI::Press("CancelBtn"));
    button->click();
    EXPECT_EQ(fUI->fShown.size(), shown + 1) << "one dialog per click";
    EXPECT_FALSE(fs::exists(GlobalModule::fClientDataPath));
    EXPECT_FALSE(GlobalModule::fChanged);
  }
}

TEST_F(CaseEditingButtons, AdvisorOkWritesTheCaseAndQuickEditOkOnlyMarksItChanged) {
  fUI->fModalScripts.push_back(FakeUI::Press("OKBtn"));
  w->AdvisorInfoBtn()->click();
  ASSERT_TRUE(fs::exists(GlobalModule::fClientDataPath));
  const std::string written = CaseFileBytes(GlobalModule::fClientDataPath);
  GlobalModule::fChanged = false;

  fUI->fModalScripts.push_back(FakeUI::Press("OKBtn"));
  w->QuickEditBtn1()->click();
  EXPECT_TRUE(GlobalModule::fChanged);
  EXPECT_EQ(CaseFileBytes(GlobalModule::fClientDataPath), written);
}

TEST_F(CaseEditingButtons, ModelerQuickEditRepaintsItsTwoChartsWhicheverButtonCloses) {
  w->resize(1280, 800);
  w->show();
  w->TabPanel1()->SetValue(TolvWindowForm::PanelValue(TolvWindowForm::kTolvModelerPage));
  QApplication::processEvents();
  w->fPainted.clear();
  fUI->fModalScripts.push_back(FakeUI::Press("CancelBtn"));
  w->QuickEditBtn()->click();
  EXPECT_EQ(w->fPainted, (std::vector<std::string>{"CashFlow", "Assets"}));

  // After OK the model run's chart rebuild paints as well.
  w->fPainted.clear();
  fUI->fModalScripts.push_back(FakeUI::Press("OKBtn"));
  w->QuickEditBtn()->click();
  EXPECT_GE(std::count(w->fPainted.begin(), w->fPainted.end(), "CashFlow"), 1);
  EXPECT_GE(std::count(w->fPainted.begin(), w->fPainted.end(), "Assets"), 1);

  w->fPainted.clear();
  fUI->fModalScripts.push_back(FakeUI::Press("CancelBtn"));
  w->QuickEditBtn1()->click();
  EXPECT_TRUE(w->fPainted.empty()) << "the Detail page's button repaints nothing itself";
}
